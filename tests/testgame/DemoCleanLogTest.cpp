// A new player's first start of the demo, from the splash through the start
// menu and the name window to the lake, leaves a log without an error or a
// warning: what a first start meets (no profiles yet, scripts the demo does
// not have, expressions tried before they have nodes) is expected.
#include "tests/testgame/DemoStart.h"
#include "tests/testgame/TestGame.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

// The log's lines that would alarm a reader: the ERROR and WARNING
// channels, Lua errors on any channel, and the low-level "ERROR: " lines.
std::vector<std::string> alarmingLines(const std::string& log)
{
    std::vector<std::string> found;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("[ERROR]", 0) == 0 || line.rfind("[WARNING]", 0) == 0 ||
            line.rfind("ERROR: ", 0) == 0 || line.find("LUA ERROR") != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}

TEST(DemoCleanLogTest, AFirstStartLogsNoErrorAndNoWarning)
{
    testsupport::GameHarness harness(DEMO_DIR);
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(demostart::playAsNewPlayer(harness, "Ada"));
    harness.stepSeconds(1.0f);
    harness.finish();

    EXPECT_EQ(alarmingLines(harness.log()), std::vector<std::string>{}) << harness.log();
}

}  // namespace
