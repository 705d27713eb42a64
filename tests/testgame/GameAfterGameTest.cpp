// Games one after another in one test program, as its cases play them: what
// a game leaves behind (its player, the rules of its log, its environment)
// must not reach the next one.
#include "tests/testgame/TestGame.h"

#include <cstdlib>
#include <string>

namespace {

using testgame::onScreenLine;

constexpr int kMiddleX = 400, kMiddleY = 200;

std::string environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "(unset)";
}

int occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size()))
        ++count;
    return count;
}

TEST(GameAfterGameTest, TheNextGameBeginsAfreshAndLogsEachLineOnce)
{
    const std::string temporaryFolder = environmentValue("TMPDIR");
    {
        testsupport::GameHarness first(TESTGAME_DIR);
        testgame::givePlayerAtTheArrival(first);
        ASSERT_TRUE(first.start());
        ASSERT_TRUE(first.stepUntilLogged(onScreenLine("Arrival"), 100)) << first.log();
    }
    EXPECT_EQ(environmentValue("TMPDIR"), temporaryFolder);

    // No player yet: a new game, at the departure.
    testsupport::GameHarness second(TESTGAME_DIR);
    ASSERT_TRUE(second.start());
    ASSERT_TRUE(second.stepUntilLogged(onScreenLine("Departure"), 100)) << second.log();
    EXPECT_TRUE(testgame::isColour(second.drawPicture().at(kMiddleX, kMiddleY),
                                   testgame::kDepartureColour));
    second.finish();

    const std::string log = second.log();
    EXPECT_EQ(occurrences(log, onScreenLine("Departure")), 1) << log;
    EXPECT_EQ(occurrences(log, "[DEBUG] [DEBUG]"), 0) << log;
}

}  // namespace
