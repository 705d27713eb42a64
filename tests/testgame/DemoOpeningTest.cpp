// The demo's opening as a returning player meets it: the splash, then the
// start menu. However a run ends while either shows, the player's evening
// keeps its place, and "Play" in the next run goes on there.
#include "tests/testgame/DemoStart.h"
#include "tests/testgame/EndedRun.h"
#include "tests/testgame/TestGame.h"

#include <string>
#include <tuple>

namespace {

using testgame::RunEnd;

constexpr const char* kAtTheBoathouse = "<Evening action=\"showBoathouse\" nextAction=\"showLaboratory\"";

void givePlayerAtTheBoathouse(const testsupport::GameHarness& harness)
{
    testgame::givePlayer(
        harness,
        "    <State name=\"Stories\" currentStory=\"1\">\n"
        "        <NONE action=\"\" nextAction=\"\" diffLevel=\"0\" tutorialLevel=\"1\" />\n"
        "        <Evening action=\"showBoathouse\" nextAction=\"showLaboratory\" diffLevel=\"0\""
        " tutorialLevel=\"1\" />\n"
        "    </State>\n");
}

// The scene on screen when the run ends, and how it ends.
class DemoOpeningTest : public ::testing::TestWithParam<std::tuple<std::string, RunEnd>> {};

TEST_P(DemoOpeningTest, TheEveningKeepsItsPlaceAndPlayGoesOnThere)
{
    const std::string scene = std::get<0>(GetParam());
    const auto endsOn = [&scene](testsupport::GameHarness& harness) -> std::string {
        SceneManager* scenes = harness.game().getSceneManager();
        const bool settled = harness.stepUntil(
            [&] {
                const Scene* top = scenes->getActiveScene();
                return top && top->getName() == scene && !scenes->isChangeRunning();
            },
            3000);
        return settled ? "" : scene + " did not come";
    };
    const testgame::LeftProfiles left =
        testgame::runThatEnds(DEMO_DIR, givePlayerAtTheBoathouse, endsOn, std::get<1>(GetParam()));
    ASSERT_EQ(left.failure, "");
    EXPECT_NE(left.state.find(kAtTheBoathouse), std::string::npos) << left.state;

    testsupport::GameHarness harness(DEMO_DIR);
    left.carryInto(harness);
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(demostart::playFromTheStartMenu(harness));
    ASSERT_TRUE(harness.stepUntilLogged("story: Evening resumes with", 100)) << harness.log();
    ASSERT_TRUE(harness.logHas("story: Evening resumes with showBoathouse")) << harness.log();
    ASSERT_TRUE(demostart::waitForLoadedLine(harness, "Scene::startComing - scene <Boathouse>"))
        << harness.log();
    harness.finish();
    const std::string saved = harness.readSavedFile("profiles/profile0.xml");
    EXPECT_NE(saved.find(kAtTheBoathouse), std::string::npos) << saved;
}

INSTANTIATE_TEST_SUITE_P(EndedRuns, DemoOpeningTest,
                         ::testing::Combine(::testing::Values(std::string("Splash"),
                                                              std::string("StartMenu")),
                                            ::testing::Values(RunEnd::Quit, RunEnd::Killed)),
                         [](const auto& info) {
                             return std::get<0>(info.param) +
                                    (std::get<1>(info.param) == RunEnd::Quit ? "Quit" : "Killed");
                         });

}  // namespace
