#pragma once

#include "app/Thread.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class KrResourceVault;
class ProgressHandler;

namespace platform {
class GlxLoaderContext;
}

// Owns the loaded resource vaults and hands them out by name. Scenes queue
// the vaults they name; the queue is loaded on the manager's own loader
// thread, in the background (startLoading, finished on the main thread by
// checkLoading) or while the caller waits (loadQueue). After a completed
// load the main thread calls the Lua function set with setLoadedCallback.
//
// Names are case-insensitive: the registry and the queue hold upper-case
// keys, and files are found whatever the case of their names on disk.
//
// Vaults come in two kinds. The game's own, asked for with loadVault (the
// cursor's "common.dat", the loading screen's vaults), stay until unloadAll.
// Vaults loaded from the queue belong to scenes and go as soon as
// unloadUnreferencedVaults is told that no scene names them.
//
// Everything is called on the main thread; only the loading runs on the
// loader thread. Lock order: registry, then queue.
class ResourceManager : public Velto::orrelind::Thread {
public:
    // The program's manager, made on first use and destroyed at exit.
    static ResourceManager* getInstance();

    // Tests make managers of their own.
    ResourceManager();
    // Stops the loader. Vaults still registered are not deleted: by exit
    // time their textures' OpenGL context is gone.
    ~ResourceManager() override;

    // Takes the locale from the configuration: vaults are then read from
    // "data/<locale>/". Before any load.
    void setup();

    // The registered vault; null, with a DEBUG line, when it is not loaded.
    KrResourceVault* getVault(const std::string& name);
    // Loads the vault on the calling thread unless it is loaded already, and
    // keeps it until unloadAll. Null when it cannot be loaded.
    KrResourceVault* loadVault(const std::string& name);

    // Queues a vault unless it is loaded or queued.
    void addToQueue(const std::string& name);
    std::vector<std::string> getQueue();
    // The file size of a vault in bytes, 0 when it cannot be opened (with an
    // ERROR line the first time). Cached for the life of the manager.
    std::int64_t getVaultSize(const std::string& name);
    // The sum of the sizes of the queued vaults.
    std::int64_t getQueueSize();

    // Receives the progress of every later load on the loader thread; null
    // for none. It must stay alive until the loads it watches have finished.
    void setProgressHandler(ProgressHandler* handler) { m_progress.store(handler); }
    // Forgets handler, when it is the one set: a handler going away calls it.
    void clearProgressHandler(ProgressHandler* handler)
    {
        m_progress.compare_exchange_strong(handler, nullptr);
    }
    // The Lua global function called with true once the next load has
    // completed; empty for none.
    void setLoadedCallback(const std::string& function) { m_loadedCallback = function; }
    // The OpenGL context the loader makes its textures in (null: none). Not
    // owned; it must outlive every load, so it is cleared before it is
    // deleted.
    void setLoaderContext(platform::GlxLoaderContext* context) { m_loaderContext.store(context); }

    // Loads the queue and runs the loaded callback before returning.
    void loadQueue();
    // Starts loading the queue in the background unless a load is under way.
    void startLoading();
    // Once per frame: after a background load has completed, runs the
    // loaded callback.
    void checkLoading();

    void logLoadedVaults();
    // Deletes every vault loaded from the queue whose key is not in keep
    // (upper-case keys), then has Lua collect its garbage.
    void unloadUnreferencedVaults(const std::set<std::string>& keep);
    // Stops the loader and deletes every vault; the queue is emptied.
    void unloadAll();

protected:
    void run() override;

private:
    struct Entry {
        std::unique_ptr<KrResourceVault> vault;
        // Loaded by the game itself (loadVault): never unloaded as unreferenced.
        bool kept = false;
    };

    bool isRegistered(const std::string& key);
    // The loaded callback, if any, called once.
    void afterLoad();

    std::string m_locale;
    std::string m_dataFolder;
    // Main thread only.
    std::map<std::string, std::int64_t> m_vaultSizes;

    std::mutex m_registryMutex;
    std::map<std::string, Entry> m_registry;

    std::mutex m_queueMutex;
    std::deque<std::string> m_queue;

    std::atomic<ProgressHandler*> m_progress{nullptr};
    std::atomic<platform::GlxLoaderContext*> m_loaderContext{nullptr};
    // Main thread only.
    std::string m_loadedCallback;
    // Set by the loader when its load is complete, cleared by the main thread
    // when it has seen it; never cleared by the loader, so it cannot be missed.
    std::atomic<bool> m_finished{false};
};
