// Scene changes fade: the departure fades in from black over its fade-in
// time, out to black over its fade-out time, and the arrival then fades in
// over its own; each frame of a fade is brighter, or darker, than the one
// before.
#include "tests/testgame/TestGame.h"

#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kX = 400, kY = 200;

// The backdrop's pixel in every frame until the log holds until, at most
// maxFrames frames.
std::vector<testsupport::Rgb> framesUntil(testsupport::GameHarness& harness, const std::string& until,
                                          int maxFrames)
{
    std::vector<testsupport::Rgb> frames;
    while (!harness.logHas(until) && static_cast<int>(frames.size()) < maxFrames) {
        frames.push_back(harness.drawPicture().at(kX, kY));
    }
    return frames;
}

std::string describe(const std::vector<int>& values)
{
    std::ostringstream text;
    for (int value : values) text << value << " ";
    return text.str();
}

// values go from about from to to, one way only, changing in frames frames.
::testing::AssertionResult fades(const std::vector<int>& values, int from, int to, int frames)
{
    if (values.empty()) return ::testing::AssertionFailure() << "no frames";
    int changing = 0;
    for (std::size_t i = 1; i < values.size(); ++i) {
        if (values[i] == values[i - 1]) continue;
        if ((to > from) != (values[i] > values[i - 1])) {
            return ::testing::AssertionFailure() << "frame " << i << " goes back: " << describe(values);
        }
        ++changing;
    }
    // The first frame of a fade-in may already have a step of light.
    const int slack = std::max(from, to) / frames + 1;
    if (std::abs(values.front() - from) > slack || std::abs(values.back() - to) > 3) {
        return ::testing::AssertionFailure() << "not from " << from << " to " << to << ": " << describe(values);
    }
    if (std::abs(changing - frames) > 1) {
        return ::testing::AssertionFailure() << changing << " frames, not " << frames << ": " << describe(values);
    }
    return ::testing::AssertionSuccess();
}

std::vector<int> channel(const std::vector<testsupport::Rgb>& frames, int testsupport::Rgb::*member)
{
    std::vector<int> values;
    for (const testsupport::Rgb& frame : frames) values.push_back(frame.*member);
    return values;
}

TEST(SceneFadeTest, ScenesFadeInAndOutOverTheirFadeTimes)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    ASSERT_TRUE(harness.start());
    const int fps = testgame::kFramesPerSecond;

    // Departure: fade-in 0.5 s, fade-out 0.5 s; arrival: fade-in 1 s.
    const std::vector<testsupport::Rgb> comes = framesUntil(harness, testgame::onScreenLine("Departure"), 100);
    const auto lit = std::find_if(comes.begin(), comes.end(), [](const testsupport::Rgb& c) {
        return c.r == testgame::kDepartureColour.r;
    });
    EXPECT_TRUE(fades(channel({comes.begin(), std::next(lit, lit == comes.end() ? 0 : 1)}, &testsupport::Rgb::r), 0,
                      testgame::kDepartureColour.r, fps / 2));

    const std::vector<testsupport::Rgb> change = framesUntil(harness, testgame::onScreenLine("Arrival"), 250);
    ASSERT_TRUE(harness.logHas(testgame::leavingLine("Departure"))) << harness.log();
    // The change is black for a moment between the two scenes.
    const auto black = std::find_if(change.begin(), change.end(), [](const testsupport::Rgb& c) {
        return c.r + c.g + c.b == 0;
    });
    ASSERT_NE(black, change.end());
    const auto leaving = std::find_if(std::make_reverse_iterator(black), change.rend(), [](const testsupport::Rgb& c) {
        return c.r == testgame::kDepartureColour.r;
    }).base();
    ASSERT_NE(leaving, change.begin());
    EXPECT_TRUE(fades(channel({std::prev(leaving), std::next(black)}, &testsupport::Rgb::r),
                      testgame::kDepartureColour.r, 0, fps / 2));
    const auto full = std::find_if(black, change.end(), [](const testsupport::Rgb& c) {
        return c.b == testgame::kArrivalColour.b;
    });
    EXPECT_TRUE(fades(channel({black, std::next(full, full == change.end() ? 0 : 1)}, &testsupport::Rgb::b), 0,
                      testgame::kArrivalColour.b, fps));
}

// A fade of 1e20 s would never end, and every later scene change would wait
// for it: the departure's fades are taken as the longest there is, 10 s,
// with a line in the log, and the trip goes on.
TEST(SceneFadeTest, AFadeTooLongToEverEndIsBoundedAndTheChangeEnds)
{
    testsupport::TempDir copy;
    const std::string game = copy.file("game");
    std::filesystem::copy(TESTGAME_DIR, game, std::filesystem::copy_options::recursive);
    const std::string listPath = game + "/data/scenes/scenes.xml";
    std::string list = testsupport::fileText(listPath);
    const std::string fades =
        "id=\"Departure\" type=\"GameScene\" dataFolder=\"departure/\" luaInit=\"1\""
        " fadeInTime=\"0.5\" fadeOutTime=\"0.5\"";
    const std::string::size_type at = list.find(fades);
    ASSERT_NE(at, std::string::npos) << list;
    list.replace(at, fades.size(),
                 "id=\"Departure\" type=\"GameScene\" dataFolder=\"departure/\" luaInit=\"1\""
                 " fadeInTime=\"1e20\" fadeOutTime=\"1e20\"");
    testsupport::putFileText(listPath, list);

    testsupport::GameHarness harness(game);
    ASSERT_TRUE(harness.start());
    const int fps = testgame::kFramesPerSecond;
    harness.step(5 * fps);
    const int halfway = harness.drawPicture().at(kX, kY).r;
    EXPECT_NEAR(halfway, testgame::kDepartureColour.r / 2, 8) << "half way through a fade of 10 s";
    ASSERT_TRUE(harness.stepUntilLogged(testgame::onScreenLine("Departure"), 5 * fps + 5))
        << harness.log();
    EXPECT_TRUE(testgame::isColour(harness.drawPicture().at(kX, kY), testgame::kDepartureColour));

    ASSERT_TRUE(harness.stepUntilLogged(testgame::leavingLine("Departure"), 2 * fps))
        << harness.log();
    ASSERT_TRUE(harness.stepUntilLogged(testgame::onScreenLine("Arrival"), 12 * fps))
        << harness.log();
    EXPECT_TRUE(testgame::isColour(harness.drawPicture().at(kX, kY), testgame::kArrivalColour));
    harness.finish();
    const std::string log = harness.log();
    for (const char* attribute : {"fadeInTime", "fadeOutTime"}) {
        EXPECT_NE(log.find(std::string("element <Scene> attribute <") + attribute +
                           "> = <1e20> is outside 0 to 10, 10 taken"),
                  std::string::npos)
            << log;
    }
}

}  // namespace
