// The resource manager with fixture vaults in a data folder whose file names
// do not match the upper-case keys: queueing, blocking and background loads,
// progress, failures, the loaded callback and the unload rules.
#include "app/ResourceManager.h"

#include "app/LuaManager.h"
#include "engine/resources/KrResource.h"
#include "engine/resources/KrResourceVault.h"
#include "engine/resources/KrTextDataResource.h"
#include "engine/resources/ProgressHandler.h"
#include "tests/app/BoundedRun.h"
#include "tests/support/RecordedLog.h"
#include "tests/support/RecordingProgress.h"
#include "tests/support/ScopedWorkingFolder.h"
#include "tests/support/TempDir.h"
#include "tests/support/Waits.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

bool eventually(const std::function<bool()>& condition)
{
    return testsupport::waitUntil(condition, testsupport::kGenerousWait);
}

// Holds the loader in its first vault until the test lets it go on.
class GatedProgress : public testsupport::RecordingProgress {
public:
    void BeginFile(int totalBytes) override
    {
        testsupport::RecordingProgress::BeginFile(totalBytes);
        entered = true;
        while (!released) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    std::atomic<bool> entered{false};
    std::atomic<bool> released{false};
};

// The Lua function the tests name as the loaded callback.
struct CallbackRecord {
    std::atomic<int> calls{0};
    std::thread::id thread;
    bool argument = false;
};
CallbackRecord g_callback;

int recordLoadedCallback(lua_State* state)
{
    g_callback.thread = std::this_thread::get_id();
    g_callback.argument = lua_isboolean(state, 1) && lua_toboolean(state, 1);
    ++g_callback.calls;
    return 0;
}

constexpr const char* kCallback = "onVaultsLoaded";

class ResourceManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(working.entered());
        folder.makeFolder("DATA/demo");
        std::ofstream(folder.file("DATA/Config.INI")) << "[Config]\nlocale=Demo\n";
        log = &testsupport::RecordedLog::start();
        manager = std::make_unique<ResourceManager>();
        manager->setup();
        g_callback.calls = 0;
        g_callback.argument = false;
    }

    void TearDown() override
    {
        if (manager) manager->unloadAll();
        manager.reset();
        LuaManager::destroyInstance();
    }

    // A texture-free vault in the data folder: one text record named after
    // the file and payload bytes of binary data. Returns its size.
    std::int64_t writeVault(const std::string& fileName, std::size_t payload = 1000)
    {
        vaultwriter::VaultWriter vault;
        vault.AddTextData({"TEXT", 1, fileName});
        vault.AddBinaryData({"DATA", 2, std::string(payload, 'x')});
        const std::string bytes = vault.Bytes();
        EXPECT_TRUE(vault.WriteFile(folder.file("DATA/demo/" + fileName)));
        return static_cast<std::int64_t>(bytes.size());
    }

    // The file name kept in the vault's text record; empty without one.
    static std::string fileNameIn(KrResourceVault* vault)
    {
        if (!vault) return "";
        KrResource* text = vault->GetResource(KrResource::TEXT_DATA, "TEXT");
        return text ? static_cast<KrTextDataResource*>(text)->Text() : "";
    }

    void useLuaCallback()
    {
        lua_register(LuaManager::getInstance()->getLuaState(), kCallback, &recordLoadedCallback);
        manager->setLoadedCallback(kCallback);
    }

    testsupport::TempDir folder;
    testsupport::ScopedWorkingFolder working{folder.path()};
    testsupport::RecordedLog* log = nullptr;
    std::unique_ptr<ResourceManager> manager;
};

TEST_F(ResourceManagerTest, QueueHoldsEachVaultOnceByItsUpperCaseKey)
{
    const std::int64_t forest = writeVault("Forest.Dat", 500);
    const std::int64_t lake = writeVault("lake.DAT", 700);
    writeVault("common.dat");
    ASSERT_NE(manager->loadVault("Common.dat"), nullptr);

    for (const char* name : {"forest.dat", "FOREST.DAT", "Lake.dat", "COMMON.DAT", "common.dat"}) {
        manager->addToQueue(name);
    }

    EXPECT_EQ(manager->getQueue(), (Strings{"FOREST.DAT", "LAKE.DAT"}));
    EXPECT_EQ(manager->getQueueSize(), forest + lake);
}

TEST_F(ResourceManagerTest, LoadQueueLoadsOnTheLoaderAndReportsEveryByteButOne)
{
    const std::int64_t forest = writeVault("Forest.Dat", 5000);
    const std::int64_t lake = writeVault("lake.DAT", 100);
    testsupport::RecordingProgress progress;
    manager->setProgressHandler(&progress);
    manager->addToQueue("forest.dat");
    manager->addToQueue("LAKE.dat");

    manager->loadQueue();

    EXPECT_EQ(fileNameIn(manager->getVault("FOREST.DAT")), "Forest.Dat");
    EXPECT_EQ(fileNameIn(manager->getVault("lake.dat")), "lake.DAT");
    EXPECT_TRUE(manager->getQueue().empty());
    const auto files = progress.files();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].size, forest);
    EXPECT_EQ(files[0].progress, forest - 1) << "every byte but the version's NUL";
    EXPECT_EQ(files[1].size, lake);
    EXPECT_EQ(files[1].progress, lake - 1);
    EXPECT_EQ(progress.finished, 1);
    const auto threads = progress.threads();
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(*threads.begin(), std::this_thread::get_id());
    EXPECT_FALSE(manager->isRunning());
}

TEST_F(ResourceManagerTest, EmptyQueueFinishesAtOnceAndCallsBack)
{
    testsupport::RecordingProgress progress;
    manager->setProgressHandler(&progress);
    useLuaCallback();

    manager->loadQueue();

    EXPECT_TRUE(progress.files().empty());
    EXPECT_EQ(progress.finished, 1);
    EXPECT_EQ(g_callback.calls, 1);
    EXPECT_TRUE(g_callback.argument);
    manager->checkLoading();
    manager->loadQueue();
    EXPECT_EQ(g_callback.calls, 1) << "the callback is for one load only";
}

TEST_F(ResourceManagerTest, VaultThatCannotLoadIsAbsentAndNothingElseIsLost)
{
    writeVault("Forest.Dat");

    EXPECT_EQ(manager->loadVault("missing.dat"), nullptr);
    EXPECT_EQ(log->count("DEBUG: Can't load vault <MISSING.DAT> !"), 1);
    EXPECT_EQ(manager->getVault("missing.dat"), nullptr) << "a failed load registers nothing";
    EXPECT_EQ(log->count("DEBUG: Can't find vault: <MISSING.DAT>!"), 1);

    manager->addToQueue("missing.dat");
    manager->addToQueue("forest.dat");
    manager->loadQueue();

    EXPECT_EQ(log->count("DEBUG: Can't load vault <MISSING.DAT> !"), 2);
    EXPECT_EQ(manager->getVault("MISSING.DAT"), nullptr);
    EXPECT_EQ(fileNameIn(manager->getVault("FOREST.DAT")), "Forest.Dat");
    EXPECT_TRUE(manager->getQueue().empty());
}

// A progress handler counts the queue's vaults by their Begins: a missing
// one still begins, with size 0, so the next vault's size is not taken for
// it.
TEST_F(ResourceManagerTest, QueuedVaultWithoutAFileStillBeginsWithSizeZero)
{
    const std::int64_t lake = writeVault("lake.DAT", 100);
    testsupport::RecordingProgress progress;
    manager->setProgressHandler(&progress);
    manager->addToQueue("missing.dat");
    manager->addToQueue("lake.dat");

    manager->loadQueue();

    const auto files = progress.files();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].size, 0);
    EXPECT_EQ(files[0].progress, 0);
    EXPECT_EQ(files[1].size, lake);
    EXPECT_EQ(files[1].progress, lake - 1);
    EXPECT_EQ(progress.finished, 1);
}

TEST_F(ResourceManagerTest, SizeOfAMissingVaultIsZeroWithOneError)
{
    EXPECT_EQ(manager->getVaultSize("gone.dat"), 0);
    EXPECT_EQ(manager->getVaultSize("gone.dat"), 0);
    EXPECT_EQ(log->startingWith("ERROR: ResourceManager::getVaultSize: Can't open file "),
              (Strings{"ERROR: ResourceManager::getVaultSize: Can't open file data/Demo/gone.dat"}));
}

TEST_F(ResourceManagerTest, QueuedVaultTheGameLoadedMeanwhileIsNotLoadedAgain)
{
    writeVault("Forest.Dat");
    const std::int64_t lake = writeVault("Lake.dat");
    manager->addToQueue("forest.dat");
    manager->addToQueue("lake.dat");
    KrResourceVault* own = manager->loadVault("FOREST.dat");
    ASSERT_NE(own, nullptr);
    testsupport::RecordingProgress progress;
    manager->setProgressHandler(&progress);

    manager->loadQueue();

    EXPECT_EQ(manager->getVault("forest.dat"), own);
    const auto files = progress.files();
    ASSERT_EQ(files.size(), 1u) << "only the lake vault is read";
    EXPECT_EQ(files[0].size, lake);
}

struct UnloadCase {
    const char* name;
    std::set<std::string> keep;
    Strings unloaded;
};

class UnloadRulesTest : public ResourceManagerTest, public testing::WithParamInterface<UnloadCase> {};

// "Common.dat" is the game's own (loadVault); the forest and the lake came
// from the queue.
TEST_P(UnloadRulesTest, DropsQueuedVaultsNoSceneNamesAndKeepsTheGamesOwn)
{
    for (const char* name : {"Common.dat", "Forest.Dat", "lake.DAT"}) writeVault(name);
    ASSERT_NE(manager->loadVault("common.dat"), nullptr);
    manager->addToQueue("forest.dat");
    manager->addToQueue("lake.dat");
    manager->loadQueue();
    log->clear();

    manager->unloadUnreferencedVaults(GetParam().keep);

    Strings unloaded;
    for (const std::string& line : log->startingWith("DEBUG: ResourceManager::unloadUnreferencedVaults: ")) {
        unloaded.push_back(line.substr(line.rfind(' ') + 1));
    }
    EXPECT_EQ(unloaded, GetParam().unloaded);
    for (const char* key : {"COMMON.DAT", "FOREST.DAT", "LAKE.DAT"}) {
        const bool gone = std::count(unloaded.begin(), unloaded.end(), key) != 0;
        EXPECT_EQ(manager->getVault(key) == nullptr, gone) << key;
    }
    EXPECT_EQ(log->startingWith("lua: Mem usage before GC: ").size(), 1u);
    EXPECT_EQ(log->startingWith("lua: Mem usage after GC: ").size(), 1u);
}

const UnloadCase kUnloadCases[] = {
    {"NothingKept", {}, {"FOREST.DAT", "LAKE.DAT"}},
    {"LakeKept", {"LAKE.DAT"}, {"FOREST.DAT"}},
    {"AllNamed", {"FOREST.DAT", "LAKE.DAT"}, {}},
    {"KeysOnlyMatchUpperCase", {"forest.dat"}, {"FOREST.DAT", "LAKE.DAT"}},
};

INSTANTIATE_TEST_SUITE_P(KeepSets, UnloadRulesTest, testing::ValuesIn(kUnloadCases),
                         [](const testing::TestParamInfo<UnloadCase>& info) { return std::string(info.param.name); });

TEST_F(ResourceManagerTest, LogListsTheLoadedVaultsInKeyOrder)
{
    for (const char* name : {"b.dat", "A.dat"}) {
        writeVault(name);
        manager->loadVault(name);
    }
    manager->logLoadedVaults();
    EXPECT_EQ(log->count("DEBUG: Loaded vaults: < A.DAT, B.DAT, >"), 1);
}

TEST_F(ResourceManagerTest, UnloadAllDeletesEveryVaultAndTheQueue)
{
    writeVault("Common.dat");
    writeVault("Forest.Dat");
    manager->loadVault("common.dat");
    manager->addToQueue("forest.dat");
    manager->loadQueue();
    manager->addToQueue("missing.dat");

    manager->unloadAll();

    EXPECT_EQ(manager->getVault("common.dat"), nullptr);
    EXPECT_EQ(manager->getVault("forest.dat"), nullptr);
    EXPECT_TRUE(manager->getQueue().empty());
}

TEST_F(ResourceManagerTest, BackgroundLoadCallsBackOnTheMainThreadOnlyFromCheckLoading)
{
    writeVault("Forest.Dat", 200000);
    writeVault("Lake.dat", 200000);
    manager->addToQueue("forest.dat");
    manager->addToQueue("lake.dat");
    useLuaCallback();

    manager->startLoading();
    EXPECT_TRUE(manager->hasBegun()) << "startLoading returns once the loader runs";
    ASSERT_TRUE(eventually([&] { return !manager->isRunning(); }));
    EXPECT_EQ(g_callback.calls, 0) << "the loader thread never calls Lua";
    EXPECT_NE(manager->getVault("lake.dat"), nullptr);

    manager->checkLoading();
    EXPECT_EQ(g_callback.calls, 1);
    EXPECT_EQ(g_callback.thread, std::this_thread::get_id());
    EXPECT_TRUE(g_callback.argument);
    manager->checkLoading();
    EXPECT_EQ(g_callback.calls, 1);
}

TEST_F(ResourceManagerTest, StopDuringABackgroundLoadLeavesTheRestQueuedForTheNextLoad)
{
    for (const char* name : {"A.dat", "B.dat", "C.dat"}) {
        writeVault(name);
        manager->addToQueue(name);
    }
    GatedProgress gate;
    manager->setProgressHandler(&gate);

    manager->startLoading();
    ASSERT_TRUE(eventually([&] { return gate.entered.load(); }));
    manager->requestStop();
    gate.released = true;
    ASSERT_TRUE(eventually([&] { return !manager->isRunning(); }));

    EXPECT_NE(manager->getVault("A.DAT"), nullptr) << "the vault under way is finished";
    EXPECT_EQ(manager->getQueue(), (Strings{"B.DAT", "C.DAT"}));

    manager->checkLoading();
    manager->startLoading();
    ASSERT_TRUE(eventually([&] {
        manager->checkLoading();
        return !manager->isRunning();
    }));
    EXPECT_TRUE(manager->getQueue().empty());
    EXPECT_NE(manager->getVault("C.DAT"), nullptr);
}

TEST_F(ResourceManagerTest, ShortBackgroundLoadsNeverLeaveTheStarterWaiting)
{
    writeVault("Tiny.dat", 0);
    ResourceManager& loader = *manager;
    apptest::runBounded("startLoading waited for a loader that had come and gone",
                        [&](apptest::RunProgress& progress) {
                            for (int i = 0; i < 300; ++i) {
                                if (i % 2) loader.addToQueue("tiny.dat");
                                loader.startLoading();
                                while (loader.isRunning())
                                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                loader.checkLoading();
                                loader.unloadAll();
                                progress.advance();
                            }
                        });
}

}  // namespace
