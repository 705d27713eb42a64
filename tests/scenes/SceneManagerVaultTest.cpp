// The vaults of the scene descriptions: loaded before a scene is made,
// with the Lua callback told when they are there, and unloaded once no
// created scene names them. Fixture vaults hold no textures.
#include "tests/scenes/SceneManagerTestFixture.h"

#include "app/ResourceManager.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <gtest/gtest.h>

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
