// The vaults of the scene descriptions: loaded before a scene is made,
// with the Lua callback told when they are there, and unloaded once no
// created scene names them. Fixture vaults hold no textures.
#include "tests/scenes/SceneManagerTestFixture.h"

#include "app/ResourceManager.h"
#include "scenes/Diary.h"
#include "tests/app/BoundedRun.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>

namespace scenemanagertest {
namespace {

using Strings = std::vector<std::string>;

class SceneManagerVaultTest : public SceneManagerTest {
protected:
    void SetUp() override
    {
        SceneManagerTest::SetUp();
        std::filesystem::create_directories("data/eng");
        for (const char* name : {"a.dat", "b.dat", "diarypage_2_3.dat", "diarypage_2_4.dat"}) writeVault(name);
        resources().setup();
        run("loaded = {}\nfunction onLoaded(ok) table.insert(loaded, tostring(ok)) end");
    }

    void TearDown() override
    {
        resources().unloadAll();
        SceneManagerTest::TearDown();
    }

    static ResourceManager& resources() { return *ResourceManager::getInstance(); }

    void writeVault(const std::string& name)
    {
        vaultwriter::VaultWriter vault;
        vault.AddTextData({"TEXT", 1, name});
        ASSERT_TRUE(vault.WriteFile("data/eng/" + name));
    }

    bool loaded(const std::string& name) { return resources().getVault(name) != nullptr; }
    std::string callbacks() { return evaluate("table.concat(loaded, ' ')"); }
};

TEST_F(SceneManagerVaultTest, PreparingASceneLoadsItsVaultsAndThenCallsBack)
{
    manager->prepareSceneCreation("A", false, "onLoaded");

    EXPECT_TRUE(loaded("a.dat"));
    EXPECT_FALSE(loaded("b.dat"));
    EXPECT_EQ(callbacks(), "true");
    manager->update(kFrame);
    EXPECT_EQ(callbacks(), "true");
}

TEST_F(SceneManagerVaultTest, PreparingASceneWhoseVaultsAreLoadedCallsBackAtOnce)
{
    manager->prepareSceneCreation("A", false, "onLoaded");
    manager->prepareSceneCreation("A", true, "onLoaded");
    manager->prepareSceneCreation("C", true, "onLoaded");

    EXPECT_EQ(callbacks(), "true true true");
    EXPECT_TRUE(resources().getQueue().empty());
    EXPECT_EQ(manager->getActiveScene(), nullptr);
    EXPECT_EQ(managerLines("WARNING"), Strings{});
}

// Without a loading screen the load is made at once, and a vault that has
// no file is left out with a warning instead of failing the load.
TEST_F(SceneManagerVaultTest, UnknownVaultsAreSkippedAndTheSceneGoesOn)
{
    writeSceneList("<Scenes><Scene id='Odd'><Vault id='missing.dat'/><Vault id='b.dat'/></Scene></Scenes>");
    manager = std::make_unique<SceneManager>();
    manager->prepareSceneCreation("Odd", true, "onLoaded");

    EXPECT_TRUE(loaded("b.dat"));
    EXPECT_EQ(callbacks(), "true");
    EXPECT_EQ(managerLines("WARNING"),
              (Strings{"SceneManager::prepareSceneCreation: unknown vault missing.dat of scene Odd skipped",
                       "SceneManager::prepareSceneCreation: no LoadingScreen, loading Odd at once"}));
}

TEST_F(SceneManagerVaultTest, DiaryPagesAreQueuedWithEveryScene)
{
    manager->setDiaryRange(2, 3, 4);
    manager->prepareSceneCreation("C", false, "onLoaded");

    EXPECT_TRUE(loaded("diarypage_2_3.dat"));
    EXPECT_TRUE(loaded("diarypage_2_4.dat"));
    int chapter = 0, first = 0, last = 0;
    manager->getDiaryRange(chapter, first, last);
    EXPECT_EQ((Strings{std::to_string(chapter), std::to_string(first), std::to_string(last)}),
              (Strings{"2", "3", "4"}));
}

// Ranges from scripts. One that a diary cannot hold is refused with a
// warning and the diary keeps its pages; one whose first page comes after
// its last leaves the diary without pages, with a warning; one at the very
// end of the numbers is taken as it is.
TEST_F(SceneManagerVaultTest, DiaryRangesAreCheckedBeforeTheirPagesAreCounted)
{
    enum Outcome { TAKEN, NO_PAGES, REFUSED };
    struct Case {
        int first, last;
        Outcome outcome;
    };
    const Case cases[] = {
        {1, INT_MAX, REFUSED},
        {INT_MIN, INT_MAX, REFUSED},
        {INT_MIN, -1, REFUSED},
        {1, Diary::MAX_PAGES + 1, REFUSED},
        {5, 4, NO_PAGES},
        {INT_MAX, INT_MIN, NO_PAGES},
        {1, Diary::MAX_PAGES, TAKEN},
        {INT_MAX - 1, INT_MAX, TAKEN},
        {INT_MIN, INT_MIN + 1, TAKEN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last));
        manager->setDiaryRange(2, 3, 4);
        const std::size_t warningsBefore = managerLines("WARNING").size();
        // Counted in int, the pages of a range up to INT_MAX never end.
        apptest::runBounded("setDiaryRange did not return",
                            [&] { manager->setDiaryRange(1, c.first, c.last); });
        int chapter = 0, first = 0, last = 0;
        manager->getDiaryRange(chapter, first, last);
        const Strings range{std::to_string(chapter), std::to_string(first), std::to_string(last)};
        Strings warnings = managerLines("WARNING");
        warnings.erase(warnings.begin(), warnings.begin() + static_cast<long>(warningsBefore));
        if (c.outcome == REFUSED) {
            EXPECT_EQ(range, (Strings{"2", "3", "4"}));
        } else {
            EXPECT_EQ(range, (Strings{"1", std::to_string(c.first), std::to_string(c.last)}));
        }
        EXPECT_EQ(warnings.size(), c.outcome == TAKEN ? 0u : 1u);
        for (const std::string& warning : warnings) {
            EXPECT_NE(warning.find(c.outcome == REFUSED ? "more pages than a diary holds"
                                                        : "has no pages"),
                      std::string::npos)
                << warning;
        }
    }

    manager->setDiaryRange(2, 3, 4);
    manager->setDiaryRange(1, 1, INT_MAX);
    manager->prepareSceneCreation("C", false, "onLoaded");
    EXPECT_TRUE(loaded("diarypage_2_3.dat")) << "the refused range left the pages as they were";
}

TEST_F(SceneManagerVaultTest, VaultsNoCreatedSceneNamesAreUnloaded)
{
    manager->setDiaryRange(2, 3, 3);
    manager->prepareSceneCreation("A", false, "");
    manager->prepareSceneCreation("B", false, "");
    scene("A");
    manager->unloadUnusedVaults();

    EXPECT_TRUE(loaded("a.dat"));
    EXPECT_FALSE(loaded("b.dat"));
    EXPECT_TRUE(loaded("diarypage_2_3.dat"));

    manager->setDiaryRange(2, 5, 4);
    manager->shutdown();
    manager->unloadUnusedVaults();
    EXPECT_FALSE(loaded("a.dat"));
    EXPECT_FALSE(loaded("diarypage_2_3.dat"));
}

TEST_F(SceneManagerVaultTest, LoadingASceneVaultsKeepsThem)
{
    manager->loadSceneVaults("A");
    manager->unloadUnusedVaults();

    EXPECT_TRUE(loaded("a.dat"));
}

}  // namespace
}  // namespace scenemanagertest
