// The whole demo as a new player plays it, with the mouse and the keyboard
// only: the splash, the start menu and the name window; the lake with its
// diary, its volume window and its row of puzzles, each solved by sight,
// left once for the lake by its sign and quit once in the middle;
// nightfall, the talk on the jetty and the night; the boathouse with every
// thing in it, the inventory, a hint and a penalty; the laboratory and the
// dawn; and through the start menu round again, where the boathouse already
// played hands the story on. In the middle of each scene the game ends and
// starts again on what it saved, and the player goes on where they were.
// Each step is checked on the window's pixels, and no game of the run logs
// an error or a warning.
#include "tests/testgame/DemoStart.h"
#include "tests/testgame/PuzzleMouse.h"
#include "tests/testgame/TestGame.h"

#include "app/Game.h"
#include "app/SoundManager.h"
#include "engine/nodes/KrTextBox.h"
#include "hiddenobject/HiddenObject.h"
#include "hiddenobject/HiddenObjectScene.h"
#include "hiddenobject/HiddenObjectState.h"
#include "hiddenobject/Laboratory.h"
#include "hiddenobject/TaskBar.h"
#include "scenes/Diary.h"
#include "scenes/SceneDialog.h"
#include "scenes/SceneManager.h"
#include "scenes/Tooltip.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using demostart::Area;
using testsupport::GameHarness;
using testsupport::GamePicture;
using testsupport::Rgb;

// Points inside each thing of the boathouse (its sprites.xml), a point of
// its bare backdrop, its inventory's first slot and its hint sign.
constexpr int kOarX = 140, kOarY = 395;
constexpr int kPieceAX = 230, kPieceAY = 310;
constexpr int kPieceBX = 470, kPieceBY = 450;
constexpr int kPieceCX = 690, kPieceCY = 370;
constexpr int kKeyX = 520, kKeyY = 258;
constexpr int kChestX = 378, kChestY = 420;
constexpr int kChartX = 378, kChartY = 350;
constexpr int kBuoyX = 740, kBuoyY = 230;
constexpr int kBareX = 600, kBareY = 150;
constexpr int kSlotX = 692, kSlotY = 552;
constexpr int kHintX = 700, kHintY = 36;
// The key's colour and a point of its shaft on the first slot.
constexpr Rgb kKeyColour{216, 176, 64};
constexpr int kKeyShaftX = 700, kKeyShaftY = 551;
// The sand of the penalty's hourglass.
constexpr Rgb kPenaltySandColour{232, 168, 56};
// The laboratory's lamp, and a point of the panel of its name below it.
constexpr int kLampX = 170, kLampY = 460;
constexpr int kLampNameX = 70, kLampNameY = 524;
// The puzzles' sign back to the lake, in the bottom left corner.
constexpr int kBackX = 40, kBackY = 550;

// The dusk-blue panels of the demo's names and messages over wood.
bool isPanel(const Rgb& rgb)
{
    return rgb.r < 80 && rgb.b > rgb.r;
}

std::string stateOf(HiddenObjectScene* scene, const std::string& name)
{
    HiddenObject* object = scene->getHiddenObject(name);
    return object ? object->getCurrentStateName() : "absent";
}

// The name of the thing the hint last pointed at, from the log.
std::string lastHinted(const std::string& log)
{
    const std::string mark = "Object to Hint: name = <";
    const std::size_t at = log.rfind(mark);
    if (at == std::string::npos) return "";
    const std::size_t start = at + mark.size();
    return log.substr(start, log.find('>', start) - start);
}

// Pixels of area whose colour differs between two pictures.
int changedPixels(const GamePicture& a, const GamePicture& b, const Area& area)
{
    int count = 0;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            const Rgb p = a.at(x, y);
            const Rgb q = b.at(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) ++count;
        }
    }
    return count;
}

// The files of the save folder that carry a player from one game to the
// next.
const char* const kSavedFiles[] = {"settings.ini", "profiles/profiles.xml",
                                   "profiles/profile0.xml"};

// The player's games one after another: each restart ends the game as a
// player's quit does and starts the next on what it saved. It keeps the
// test time the games have taken, but for the frames of loading (their
// number follows the machine's speed), and the alarming lines of their logs.
class Playthrough {
public:
    GameHarness& game() { return *m_game; }

    ::testing::AssertionResult start()
    {
        m_game = std::make_unique<GameHarness>(DEMO_DIR);
        if (!m_game->start()) return ::testing::AssertionFailure() << "the game did not start";
        return ::testing::AssertionSuccess();
    }

    // Ends the game and starts the next, whose start menu's "Play" goes on
    // with the story.
    ::testing::AssertionResult restart()
    {
        std::vector<std::pair<std::string, std::string>> saved;
        end();
        for (const char* file : kSavedFiles) saved.emplace_back(file, m_game->readSavedFile(file));
        m_game.reset();
        m_game = std::make_unique<GameHarness>(DEMO_DIR);
        for (const auto& [file, contents] : saved)
            if (!contents.empty()) m_game->writeSavedFile(file, contents);
        if (!m_game->start())
            return ::testing::AssertionFailure() << "the game did not start again";
        ++m_restarts;
        const ::testing::AssertionResult menu = demostart::clickThroughTheSplash(*m_game);
        if (!menu) return menu;
        return demostart::playFromTheStartMenu(*m_game);
    }

    void end()
    {
        m_testMs += m_game->clockMs() - m_startMs - m_game->loadingMs();
        m_game->finish();
        for (const std::string& line : demostart::alarmingLines(m_game->log()))
            m_alarms.push_back(line);
    }

    Uint32 testMs() const { return m_testMs; }
    int restarts() const { return m_restarts; }
    const std::vector<std::string>& alarms() const { return m_alarms; }

private:
    std::unique_ptr<GameHarness> m_game;
    // The stepped clock's start.
    const Uint32 m_startMs = 1000;
    Uint32 m_testMs = 0;
    int m_restarts = 0;
    std::vector<std::string> m_alarms;
};

// Steps until the scene is on screen, its pictures loaded.
::testing::AssertionResult settle(GameHarness& harness, const std::string& name)
{
    return demostart::waitForScene(harness, name);
}

SceneManager* scenesOf(GameHarness& harness)
{
    return harness.game().getSceneManager();
}

template <class T>
T* activeScene(GameHarness& harness)
{
    return dynamic_cast<T*>(scenesOf(harness)->getActiveScene());
}

bool onTop(GameHarness& harness, const std::string& name)
{
    const Scene* top = scenesOf(harness)->getActiveScene();
    return top && top->getName() == name && !scenesOf(harness)->isChangeRunning();
}

// The splash, the start menu, and a name typed into the name window: the
// lake comes.
void meetTheGame(Playthrough& play)
{
    GameHarness& harness = play.game();
    ASSERT_TRUE(demostart::waitForLoaded(harness, [&] {
        return scenesOf(harness)->getActiveScene() &&
               scenesOf(harness)->getActiveScene()->getName() == "Splash";
    }));
    harness.stepSeconds(0.5f);
    const GamePicture splash = harness.drawPicture();
    ASSERT_TRUE(demostart::clickThroughTheSplash(harness));
    ASSERT_TRUE(harness.stepUntil([&] { return onTop(harness, "InputWindow"); }, 3000))
        << harness.log();
    const GamePicture window = harness.drawPicture();
    EXPECT_GT(changedPixels(splash, window, Area{0, 0, 799, 599}), 10000)
        << "the start menu and its name window replace the splash";
    harness.typeText("Ada");
    harness.pressKey(SDLK_RETURN, '\r');
    harness.releaseKey(SDLK_RETURN);
    ASSERT_TRUE(demostart::playFromTheStartMenu(harness));
    ASSERT_TRUE(settle(harness, "Lake"));
}

// The diary by its sign: it opens on the day the story has reached, a page
// turned back shows the day before, and it closes.
void readTheDiary(GameHarness& harness, int day)
{
    SCOPED_TRACE("the diary on day " + std::to_string(day));
    const GamePicture scene = harness.drawPicture();
    demostart::click(harness, demostart::kDiaryX, demostart::kDiaryY);
    Diary* diary = scenesOf(harness)->getDiary();
    ASSERT_NE(diary, nullptr) << harness.log();
    ASSERT_TRUE(harness.stepUntil(
        [&] { return diary->isActive() && !scenesOf(harness)->isChangeRunning(); }, 200));
    const GamePicture page = harness.drawPicture();
    EXPECT_GT(changedPixels(scene, page, Area{100, 100, 700, 500}), 50000) << "the diary is open";
    EXPECT_EQ(diary->getCurrentPage(), day);
    demostart::click(harness, 245, 460);
    EXPECT_EQ(diary->getCurrentPage(), day > 1 ? day - 1 : day);
    if (day > 1) {
        EXPECT_GT(changedPixels(page, harness.drawPicture(), Area{100, 100, 700, 500}), 100)
            << "the day before shows";
    }
    demostart::click(harness, 400, 510);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return !diary->isActive() && !scenesOf(harness)->isChangeRunning(); }, 200));
}

void lookRoundTheLake(GameHarness& harness)
{
    GamePicture lake = harness.drawPicture();
    EXPECT_TRUE(demostart::isDuskSkyInFullLight(lake.at(400, 200)));
    EXPECT_TRUE(demostart::isWood(lake.at(demostart::kGoOnX + 68, demostart::kGoOnY + 12)));
    Scene* lakeScene = scenesOf(harness)->getActiveScene();

    // The diary, on the first day, the only one the story has reached.
    readTheDiary(harness, 1);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(scenesOf(harness)->getActiveScene(), lakeScene);

    // The volume window: its panel and bar, a drag that sets the music
    // volume, and the bar gone with the window.
    demostart::click(harness, demostart::kVolumeX, demostart::kVolumeY);
    ASSERT_TRUE(harness.stepUntil(
        [&] {
            return scenesOf(harness)->getActiveScene() != lakeScene &&
                   !scenesOf(harness)->isChangeRunning();
        },
        200))
        << harness.log();
    const GamePicture volume = harness.drawPicture();
    const Rgb panel = volume.at(demostart::kVolumePanelX, demostart::kVolumePanelY);
    EXPECT_GT(panel.b, panel.r + 15) << "the volume window's panel is drawn";
    EXPECT_TRUE(testgame::isColour(volume.at(demostart::kBarLeftX, demostart::kBarY),
                                   demostart::kBarLeftColour, 8));
    EXPECT_TRUE(testgame::isColour(volume.at(demostart::kBarMiddleX, demostart::kBarY),
                                   demostart::kBarMiddleColour, 8));
    puzzlemouse::Points points{{280, demostart::kBarY}};
    puzzlemouse::line(points, 280, demostart::kBarY, 336, demostart::kBarY);
    puzzlemouse::drag(harness, points);
    EXPECT_EQ(harness.game().getSoundManager()->getVolumeMusic(), 64.0f / 255.0f);
    EXPECT_FALSE(
        testgame::isColour(harness.drawPicture().at(demostart::kBarMiddleX, demostart::kBarY),
                           demostart::kBarMiddleColour, 8))
        << "the bar is shorter";
    demostart::click(harness, demostart::kVolumeCloseX, demostart::kVolumeCloseY);
    ASSERT_TRUE(harness.stepUntil(
        [&] {
            return scenesOf(harness)->getActiveScene() == lakeScene &&
                   !scenesOf(harness)->isChangeRunning();
        },
        200));
    harness.step();
    EXPECT_FALSE(
        testgame::isColour(harness.drawPicture().at(demostart::kBarLeftX, demostart::kBarY),
                           demostart::kBarLeftColour, 20))
        << "the bar went with its window";
}

// Takes the lake's "Puzzles" sign; the puzzle comes on screen.
::testing::AssertionResult openThePuzzles(GameHarness& harness, const std::string& puzzle)
{
    puzzlemouse::click(harness, 1, puzzlemouse::kSignX, puzzlemouse::kSignY);
    if (!settle(harness, puzzle))
        return ::testing::AssertionFailure() << puzzle << " did not come\n" << harness.log();
    return ::testing::AssertionSuccess();
}

// Solves the puzzle on screen by sight; the next scene comes.
void solve(GameHarness& harness, const std::string& puzzle, puzzlemouse::PuzzlePlayer& player,
           const std::string& next)
{
    ASSERT_TRUE(player.solve(harness));
    harness.moveMouse(790, 590);
    ASSERT_TRUE(harness.stepUntilLogged("puzzle " + puzzle + ": Solved", 50)) << harness.log();
    EXPECT_TRUE(player.showsSolved(harness.drawPicture()));
    ASSERT_TRUE(settle(harness, next));
}

// A click on a thing of the boathouse, then the frames until it has gone
// where it goes.
void take(GameHarness& harness, HiddenObjectScene* scene, const std::string& name, int x, int y)
{
    SCOPED_TRACE(name);
    demostart::click(harness, x, y);
    EXPECT_TRUE(harness.stepUntil([&] { return stateOf(scene, name) != "lying"; }, 10));
    harness.stepSeconds(1.0f);
}

// The talk on the jetty, clicked through line by line: each line shows on
// a speech panel of its own, every letter of it on the panel.
void talkOnTheJetty(GameHarness& harness)
{
    ASSERT_TRUE(settle(harness, "SceneDialog"));
    auto* dialog = activeScene<SceneDialog>(harness);
    ASSERT_NE(dialog, nullptr);
    for (int line = 0; line < 4; ++line) {
        SCOPED_TRACE("line " + std::to_string(line));
        const GamePicture picture = harness.drawPicture();
        int shown = 0;
        for (const char* side : {"tooltipLeft", "tooltipRight"}) {
            auto* bubble = dynamic_cast<Tooltip*>(dialog->getNodeByName(side));
            if (!bubble || !bubble->IsVisible(0) || !bubble->getTextBox()) continue;
            ++shown;
            EXPECT_NE(bubble->getTextBox()->GetLineText(0), "");
            const Area panel = demostart::drawnArea(bubble->getBackground());
            EXPECT_GT(panel.right - panel.left, 40) << panel;
            // The speech's dark letters on the light panel.
            int letters = 0;
            for (int y = panel.top; y <= panel.bottom; ++y) {
                for (int x = panel.left; x <= panel.right; ++x) {
                    const Rgb c = picture.at(x, y);
                    if (c.r < 90 && c.g < 90 && c.b < 90) ++letters;
                }
            }
            EXPECT_GT(letters, 20) << panel;
        }
        EXPECT_EQ(shown, 1);
        harness.stepSeconds(0.8f);
        demostart::click(harness, 400, 300);
    }
    ASSERT_TRUE(harness.stepUntilLogged("scene Night: the talk on the jetty is over", 200))
        << harness.log();
}

// The puzzles' place in the row, from the saved profile.
std::string puzzlesPlace(GameHarness& harness)
{
    const std::string saved = harness.readSavedFile("profiles/profile0.xml");
    const std::string mark = "<Puzzles action=\"";
    const std::size_t at = saved.find(mark);
    if (at == std::string::npos) return "";
    const std::size_t start = at + mark.size();
    return saved.substr(start, saved.find('"', start) - start);
}

TEST(DemoPlaythroughTest, ANewPlayerPlaysTheWholeDemoAndRoundAgainWithARestartInEveryScene)
{
    Playthrough play;
    ASSERT_TRUE(play.start());
    meetTheGame(play);
    if (HasFatalFailure()) return;
    lookRoundTheLake(play.game());
    if (HasFatalFailure()) return;

    // The puzzles, the first three in a row.
    ASSERT_TRUE(openThePuzzles(play.game(), "Chart"));
    puzzlemouse::ChartPlayer chart;
    solve(play.game(), "Chart", chart, "Lantern");
    // The lantern's sign back to the lake: the row keeps its place, and the
    // lake's sign goes on with the lantern.
    ASSERT_TRUE(settle(play.game(), "Lantern"));
    EXPECT_TRUE(demostart::isWood(play.game().drawPicture().at(kBackX + 68, kBackY + 12)))
        << "the sign back to the lake";
    demostart::click(play.game(), kBackX, kBackY);
    ASSERT_TRUE(settle(play.game(), "Lake"));
    EXPECT_EQ(puzzlesPlace(play.game()), "puzzleLantern");
    ASSERT_TRUE(openThePuzzles(play.game(), "Lantern"));
    puzzlemouse::LanternPlayer lantern;
    solve(play.game(), "Lantern", lantern, "Compass");
    puzzlemouse::CompassPlayer compass;
    solve(play.game(), "Compass", compass, "Tiles");
    if (HasFatalFailure()) return;
    EXPECT_EQ(puzzlesPlace(play.game()), "puzzleTiles");

    // A quit in the middle of the tiles: "Play" comes back to the tiles.
    ASSERT_TRUE(play.restart());
    ASSERT_TRUE(settle(play.game(), "Tiles"));
    EXPECT_FALSE(play.game().logHas(testgame::comingLine("Lake")));
    puzzlemouse::TilesPlayer tiles;
    solve(play.game(), "Tiles", tiles, "Pipes");
    puzzlemouse::PipesPlayer pipes;
    solve(play.game(), "Pipes", pipes, "Harbour");
    puzzlemouse::HarbourPlayer harbour;
    solve(play.game(), "Harbour", harbour, "Lake");
    if (HasFatalFailure()) return;
    EXPECT_EQ(puzzlesPlace(play.game()), "puzzlesDone");

    // Nightfall, and a restart in the middle of it: it comes again, and a
    // click hands it on.
    demostart::click(play.game(), demostart::kGoOnX, demostart::kGoOnY);
    ASSERT_TRUE(settle(play.game(), "Nightfall"));
    const GamePicture dusk = play.game().drawPicture();
    ASSERT_TRUE(play.restart());
    ASSERT_TRUE(settle(play.game(), "Nightfall"));
    play.game().stepSeconds(1.0f);
    EXPECT_GT(changedPixels(dusk, play.game().drawPicture(), Area{0, 0, 799, 599}), 1000)
        << "the night falls";
    demostart::click(play.game(), 400, 300);

    // The night opens with the talk on the jetty; a restart after it comes
    // back to the night without it.
    talkOnTheJetty(play.game());
    if (HasFatalFailure()) return;
    ASSERT_TRUE(settle(play.game(), "Night"));
    EXPECT_TRUE(demostart::isMoonlit(play.game().drawPicture().at(600, 118)));
    ASSERT_TRUE(play.restart());
    ASSERT_TRUE(settle(play.game(), "Night"));
    EXPECT_FALSE(play.game().logHas(testgame::comingLine("SceneDialog")));
    EXPECT_TRUE(demostart::isMoonlit(play.game().drawPicture().at(600, 118)));
    // The diary now holds the second day, nightfall.
    readTheDiary(play.game(), 2);
    if (HasFatalFailure()) return;
    demostart::click(play.game(), demostart::kGoOnX, demostart::kGoOnY);

    // The boathouse: the oar and the net's pieces, then a restart that
    // brings them back as found.
    ASSERT_TRUE(settle(play.game(), "Boathouse"));
    auto* boathouse = activeScene<HiddenObjectScene>(play.game());
    ASSERT_NE(boathouse, nullptr);
    take(play.game(), boathouse, "oar", kOarX, kOarY);
    take(play.game(), boathouse, "pieceA", kPieceAX, kPieceAY);
    take(play.game(), boathouse, "pieceB", kPieceBX, kPieceBY);
    take(play.game(), boathouse, "pieceC", kPieceCX, kPieceCY);
    EXPECT_EQ(stateOf(boathouse, "net"), "built");
    take(play.game(), boathouse, "key", kKeyX, kKeyY);
    ASSERT_TRUE(play.restart());
    ASSERT_TRUE(settle(play.game(), "Boathouse"));
    GameHarness& game = play.game();
    boathouse = activeScene<HiddenObjectScene>(game);
    ASSERT_NE(boathouse, nullptr);
    for (const auto& [name, state] : {std::pair<const char*, const char*>{"oar", "found"},
                                      {"net", "built"},
                                      {"key", "taken"},
                                      {"chest", "shut"}})
        EXPECT_EQ(stateOf(boathouse, name), state) << name;
    EXPECT_EQ(boathouse->getTaskBar()->getCurrentTaskIndex(), 1);
    game.moveMouse(kBareX, kBareY);
    const GamePicture bare = game.drawPicture();
    EXPECT_TRUE(testgame::isColour(bare.at(kKeyShaftX, kKeyShaftY), kKeyColour))
        << "the key lies in the inventory";

    // A hint sparkles over a thing to find.
    demostart::click(game, kHintX, kHintY);
    game.stepSeconds(0.3f);
    HiddenObject* hinted = boathouse->getHiddenObject(lastHinted(game.log()));
    ASSERT_NE(hinted, nullptr) << game.log();
    const Area where = demostart::drawnArea(hinted->getCurrentState()->getSprite()).grown(8);
    EXPECT_GE(demostart::litPixels(game.drawPicture(), bare, where), 300) << where;
    game.stepSeconds(2.0f);

    // Clicks at random bring a penalty and its hourglass pointer.
    for (int i = 0; i < boathouse->getFalseClicksAmountLimit(); ++i)
        demostart::click(game, kBareX, kBareY);
    ASSERT_TRUE(boathouse->isPenaltyRunning());
    const Area pointer = demostart::drawnArea(game.game().getCursor());
    const GamePicture penalty = game.drawPicture();
    int sand = 0;
    for (int y = pointer.top; y <= pointer.bottom; ++y)
        for (int x = pointer.left; x <= pointer.right; ++x)
            if (testgame::nearColour(penalty.at(x, y), kPenaltySandColour)) ++sand;
    EXPECT_GT(sand, 20) << pointer;
    ASSERT_TRUE(game.stepUntil([&] { return !boathouse->isPenaltyRunning(); }, 1000));

    // The key from the inventory opens the chest; the chart and the buoy
    // end the voyage, and a click on the closing message goes on.
    demostart::click(game, kSlotX, kSlotY);
    demostart::click(game, kChestX, kChestY);
    game.step(5);
    EXPECT_EQ(stateOf(boathouse, "chest"), "open");
    take(game, boathouse, "chart", kChartX, kChartY);
    take(game, boathouse, "buoy", kBuoyX, kBuoyY);
    EXPECT_TRUE(boathouse->getTaskBar()->isFinished());
    EXPECT_TRUE(boathouse->isFinishPending());
    demostart::click(game, 400, 300);

    // The laboratory: the lamp's name under the pointer, a restart, and the
    // reagent that brings the dawn.
    ASSERT_TRUE(settle(game, "Laboratory"));
    game.moveMouse(kLampX, kLampY);
    game.step();
    EXPECT_TRUE(isPanel(game.drawPicture().at(kLampNameX, kLampNameY)));
    ASSERT_TRUE(play.restart());
    ASSERT_TRUE(settle(play.game(), "Laboratory"));
    demostart::click(play.game(), demostart::kReagentX, demostart::kReagentY);

    // The dawn, a restart, and its sign to the start menu, whose "Play"
    // begins the next round at the lake.
    ASSERT_TRUE(settle(play.game(), "Ending"));
    ASSERT_TRUE(play.restart());
    ASSERT_TRUE(settle(play.game(), "Ending"));
    EXPECT_TRUE(demostart::isWood(
        play.game().drawPicture().at(demostart::kToMenuX + 68, demostart::kToMenuY + 12)));
    demostart::click(play.game(), demostart::kToMenuX, demostart::kToMenuY);
    ASSERT_TRUE(demostart::playFromTheStartMenu(play.game()));
    ASSERT_TRUE(settle(play.game(), "Lake"));
    EXPECT_TRUE(demostart::isDuskSkyInFullLight(play.game().drawPicture().at(400, 200)));

    // Round again: nightfall, the night without its talk, and the
    // boathouse already played, which hands the story on with a click.
    demostart::click(play.game(), demostart::kGoOnX, demostart::kGoOnY);
    ASSERT_TRUE(settle(play.game(), "Nightfall"));
    demostart::click(play.game(), 400, 300);
    ASSERT_TRUE(settle(play.game(), "Night"));
    demostart::click(play.game(), demostart::kGoOnX, demostart::kGoOnY);
    ASSERT_TRUE(settle(play.game(), "Boathouse"));
    boathouse = activeScene<HiddenObjectScene>(play.game());
    ASSERT_NE(boathouse, nullptr);
    EXPECT_TRUE(boathouse->isFinishPending());
    demostart::click(play.game(), 400, 300);
    ASSERT_TRUE(settle(play.game(), "Laboratory"));

    play.end();
    EXPECT_EQ(play.alarms(), std::vector<std::string>{});
    // Seven games, each scene faded in and out as the demo times it, the
    // laboratory's route shown a while: about 125 s of game time besides
    // loading, a few more on a busy machine.
    EXPECT_LT(play.testMs(), 140000u);
    std::printf("test time %.1f s in %d games\n", play.testMs() / 1000.0, play.restarts() + 1);
}

}  // namespace
