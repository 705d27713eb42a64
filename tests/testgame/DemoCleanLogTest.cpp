// A new player's first start of the demo, from the splash through the start
// menu and the name window to the lake, leaves a log without an error or a
// warning: what a first start meets (no profiles yet, scripts the demo does
// not have, expressions tried before they have nodes) is expected.
#include "tests/testgame/DemoStart.h"
#include "tests/testgame/TestGame.h"

#include <string>
#include <vector>

namespace {

TEST(DemoCleanLogTest, AFirstStartLogsNoErrorAndNoWarning)
{
    testsupport::GameHarness harness(DEMO_DIR);
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(demostart::playAsNewPlayer(harness, "Ada"));
    harness.stepSeconds(1.0f);
    harness.finish();

    EXPECT_EQ(demostart::alarmingLines(harness.log()), std::vector<std::string>{}) << harness.log();
}

}  // namespace
