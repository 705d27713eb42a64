// The loading screen: the expected total and the target fraction from the
// loader's reports, the bar moving towards it a tenth of the way a frame,
// and the end of a real background load, which waits for a full bar.
#include "tests/support/SceneTestFixture.h"

#include "app/ResourceManager.h"
#include "scenes/ExpressionNode.h"
#include "scenes/LoadingScreen.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using scenetest::SceneTest;

// One report of the loader: a vault begins (with the size the loader found)
// or bytes were read.
struct Report {
    enum Kind { Begin, Add } kind;
    int value;
};

class LoadingScreenTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        start();
        std::filesystem::create_directories("data/scenes");
        writeFile("data/scenes/init_LoadingScreen.xml",
                  "<Scene><ExpressionNode name=\"progressBar\"/></Scene>");
    }

    void TearDown() override
    {
        ResourceManager* resources = ResourceManager::getInstance();
        resources->stopAndWait();
        resources->unloadAll();
        SceneTest::TearDown();
    }

    // A vault file of about bytes bytes in data/eng/ (names are per test:
    // the manager caches sizes for the life of the process).
    static int writeVault(const std::string& name, int bytes)
    {
        std::filesystem::create_directories("data/eng");
        vaultwriter::VaultWriter vault;
        vault.AddBinaryData({"PAYLOAD", 1, std::string(static_cast<std::size_t>(bytes), '\7')});
        EXPECT_TRUE(vault.WriteFile("data/eng/" + name));
        return static_cast<int>(std::filesystem::file_size("data/eng/" + name));
    }
};

TEST_F(LoadingScreenTest, ProgressTable)
{
    struct Case {
        const char* what;
        std::vector<int> queued;
        std::vector<Report> reports;
        int grandTotal;
        float target;
    };
    const Case cases[] = {
        {"two known vaults", {100, 300}, {{Report::Begin, 100}, {Report::Add, 100}}, 400, 0.25f},
        {"the second vault half read",
         {100, 300},
         {{Report::Begin, 100}, {Report::Add, 100}, {Report::Begin, 300}, {Report::Add, 150}},
         400,
         0.625f},
        {"an empty queue: any progress fills the bar", {}, {{Report::Add, 10}}, 0, 1.0f},
        {"more vaults than queued: the bar fills",
         {100},
         {{Report::Begin, 100}, {Report::Begin, 50}, {Report::Add, 10}},
         0,
         1.0f},
        {"a first vault of unknown size adds the size the loader found",
         {0, 100, 300},
         {{Report::Begin, 200}, {Report::Add, 150}},
         600,
         0.25f},
        {"the known vaults after it are not counted twice",
         {0, 100, 300},
         {{Report::Begin, 200}, {Report::Add, 200}, {Report::Begin, 100}, {Report::Add, 100}},
         600,
         0.5f},
        {"an unknown size in the middle of the queue does not fill the bar early",
         {100, 0, 300},
         {{Report::Begin, 100}, {Report::Add, 100}, {Report::Begin, 50}, {Report::Add, 50}},
         450,
         1.0f / 3.0f},
        {"a third read shows a third, not nothing",
         {3},
         {{Report::Begin, 3}, {Report::Add, 1}},
         3,
         1.0f / 3.0f},
        {"more bytes than expected: at most full",
         {100},
         {{Report::Begin, 100}, {Report::Add, 150}},
         100,
         1.0f},
    };
    for (const Case& c : cases) {
        LoadingScreen screen("LoadingScreen");
        screen.expectVaults(c.queued);
        for (const Report& report : c.reports) {
            if (report.kind == Report::Begin) {
                screen.BeginFile(report.value);
            } else {
                screen.AddProgress(report.value);
            }
        }
        EXPECT_EQ(screen.grandTotal(), c.grandTotal) << c.what;
        EXPECT_FLOAT_EQ(screen.target(), c.target) << c.what;
    }
    const std::vector<std::string> warnings = linesOf("WARNING");
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "Incorrent LoadingScreen usage"),
              warnings.end());
}

TEST_F(LoadingScreenTest, TheBarMovesATenthOfTheWayEachFrameAndStartsEmptyOnEachActivation)
{
    LoadingScreen screen("LoadingScreen");
    screen.init();
    ASSERT_NE(screen.progressBar(), nullptr);
    screen.setActive(true);
    screen.expectVaults({100, 300});
    screen.BeginFile(100);
    screen.AddProgress(100);

    const float expected[] = {0.025f, 0.0475f, 0.06775f};
    for (float shown : expected) {
        screen.update(0.02f);
        EXPECT_FLOAT_EQ(screen.shown(), shown);
        EXPECT_FLOAT_EQ(screen.progressBar()->Var(0), shown);
    }

    screen.setActive(false);
    screen.setActive(true);
    EXPECT_EQ(screen.shown(), 0.0f);
    EXPECT_EQ(screen.target(), 0.0f);
    screen.setActive(false);
    screen.release();
}

TEST_F(LoadingScreenTest, WithoutAProgressBarTheScreenLogsAndStillWorks)
{
    writeFile("data/scenes/init_LoadingScreen.xml", "<Scene><Node name=\"progressBar\"/></Scene>");
    LoadingScreen screen("LoadingScreen");
    screen.init();
    EXPECT_EQ(screen.progressBar(), nullptr);
    screen.expectVaults({10});
    screen.BeginFile(10);
    screen.AddProgress(5);
    screen.update(0.02f);
    EXPECT_FLOAT_EQ(screen.shown(), 0.05f);
    const std::vector<std::string> errors = linesOf("ERROR");
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "LoadingScreen::init - can't find <progressBar> Sprite!"),
              errors.end());
    screen.release();
}

TEST_F(LoadingScreenTest, ABackgroundLoadEndsOnlyOnceTheBarOnScreenIsFull)
{
    ResourceManager* resources = ResourceManager::getInstance();
    resources->setup();
    const int first = writeVault("threadfirst.dat", 300000);
    const int second = writeVault("threadsecond.dat", 900000);
    resources->addToQueue("threadfirst.dat");
    resources->addToQueue("threadsecond.dat");

    LoadingScreen screen("LoadingScreen");
    screen.init();
    screen.setActive(true);
    screen.startComing();
    EXPECT_EQ(screen.grandTotal(), first + second);

    // The main thread's frames while the loader works: the target never
    // goes back, and when the load is over the bar on screen is full.
    float lastTarget = 0.0f;
    for (int frame = 0; frame < 100000 && resources->isRunning(); ++frame) {
        const float target = screen.target();
        EXPECT_GE(target, lastTarget);
        lastTarget = target;
        screen.update(0.02f);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const float shownAtTheEnd = screen.shown();
    resources->stopAndWait();
    EXPECT_GE(shownAtTheEnd, 1.0f);
    EXPECT_GE(screen.progressBar()->Var(0), 1.0f);
    EXPECT_NE(resources->getVault("threadfirst.dat"), nullptr);
    EXPECT_NE(resources->getVault("threadsecond.dat"), nullptr);
    screen.setActive(false);
    screen.release();
}

TEST_F(LoadingScreenTest, FinishedWaitsForTheBarAsLongAsFramesMoveItAndNotForOneOffScreen)
{
    LoadingScreen screen("LoadingScreen");
    screen.init();

    screen.Finished();
    EXPECT_FLOAT_EQ(screen.target(), 0.0f) << "not on screen: the loader does not wait";

    // Frames far slower than a millisecond each, as on a busy machine: the
    // loader waits for every one of them until the bar is full.
    screen.setActive(true);
    std::atomic<bool> finished{false};
    std::thread loader([&] {
        screen.Finished();
        finished = true;
    });
    float shownWhenFinished = 0.0f;
    while (!finished) {
        shownWhenFinished = screen.shown();
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        screen.update(0.02f);
    }
    loader.join();
    EXPECT_GE(screen.shown(), 1.0f);
    EXPECT_GE(shownWhenFinished, 0.99f) << "the loader ended before the bar was full";

    // A bar already full: nothing to wait for.
    screen.AddProgress(0);
    screen.Finished();
    EXPECT_FLOAT_EQ(screen.target(), 1.0f);
    screen.setActive(false);
    screen.release();
}

TEST_F(LoadingScreenTest, FinishedGivesUpOnABarNoFrameMoves)
{
    LoadingScreen screen("LoadingScreen");
    screen.init();
    screen.setActive(true);
    const auto begin = std::chrono::steady_clock::now();
    screen.Finished();
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(1000))
        << "the loader waits about a second for a frame";
    EXPECT_FLOAT_EQ(screen.target(), 1.01f);
    EXPECT_LT(screen.shown(), 1.0f);
    screen.setActive(false);
    screen.release();
}

}  // namespace
