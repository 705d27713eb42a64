#include "app/ResourceManager.h"

#include "app/IniSettings.h"
#include "app/LuaManager.h"
#include "app/log/Log.h"
#include "engine/resources/KrResourceVault.h"
#include "engine/resources/ProgressHandler.h"
#include "engine/tarnsel/Strings.h"
#include "platform/GlxLoaderContext.h"
#include "platform/Paths.h"

#include <SDL.h>

#include <fstream>

namespace {

// Waits between threads poll in steps of this many milliseconds.
constexpr Uint32 kPollMs = 1;

// Passes one vault's progress on to the loader's handler and notes whether
// the vault began: handlers count the vaults of the queue by their Begins, so
// a vault that fails before it begins (its file is missing) must still send
// one.
class VaultProgress : public ProgressHandler {
public:
    explicit VaultProgress(ProgressHandler* target) : m_target(target) {}

    void BeginFile(int totalBytes) override
    {
        m_begun = true;
        m_target->Begin(std::string(), totalBytes);
    }
    void AddProgress(int bytes) override { m_target->Progress(bytes); }
    bool begun() const { return m_begun; }

private:
    ProgressHandler* m_target;
    bool m_begun = false;
};

}  // namespace

ResourceManager* ResourceManager::getInstance()
{
    static ResourceManager instance;
    return &instance;
}

ResourceManager::ResourceManager() = default;

ResourceManager::~ResourceManager()
{
    stopAndWait();
    for (auto& entry : m_registry) entry.second.vault.release();
}

void ResourceManager::setup()
{
    m_locale = getConfigString(CONFIG_FILE, "locale", "eng");
    m_dataFolder = "data/" + m_locale + "/";
}

KrResourceVault* ResourceManager::getVault(const std::string& name)
{
    const std::string key = tarnsel::stringToUpper(name);
    {
        std::lock_guard<std::mutex> lock(m_registryMutex);
        auto found = m_registry.find(key);
        if (found != m_registry.end()) return found->second.vault.get();
    }
    log_line(DEBUG()) << "Can't find vault: <" << key << ">!";
    return nullptr;
}

KrResourceVault* ResourceManager::loadVault(const std::string& name)
{
    const std::string key = tarnsel::stringToUpper(name);
    std::lock_guard<std::mutex> lock(m_registryMutex);
    Entry& entry = m_registry[key];
    entry.kept = true;
    if (entry.vault) return entry.vault.get();
    auto vault = std::make_unique<KrResourceVault>();
    if (!LoadFromFile(m_dataFolder + key, vault.get(), m_progress.load(), key.c_str())) {
        log_line(DEBUG()) << "Can't load vault <" << key << "> !";
        m_registry.erase(key);
        return nullptr;
    }
    entry.vault = std::move(vault);
    return entry.vault.get();
}

void ResourceManager::addToQueue(const std::string& name)
{
    const std::string key = tarnsel::stringToUpper(name);
    std::lock_guard<std::mutex> registryLock(m_registryMutex);
    std::lock_guard<std::mutex> queueLock(m_queueMutex);
    if (m_registry.count(key)) return;
    for (const std::string& queued : m_queue) {
        if (queued == key) return;
    }
    m_queue.push_back(key);
}

std::vector<std::string> ResourceManager::getQueue()
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    return std::vector<std::string>(m_queue.begin(), m_queue.end());
}

std::int64_t ResourceManager::getVaultSize(const std::string& name)
{
    const std::string path = m_dataFolder + name;
    const std::string cacheKey = m_dataFolder + tarnsel::stringToUpper(name);
    auto cached = m_vaultSizes.find(cacheKey);
    if (cached != m_vaultSizes.end()) return cached->second;
    std::int64_t size = 0;
    std::ifstream file(platform::resolveDataPath(path), std::ios::binary | std::ios::ate);
    if (file) {
        size = static_cast<std::int64_t>(file.tellg());
    } else {
        log_line(ERROR()) << "ResourceManager::getVaultSize: Can't open file " << path;
    }
    m_vaultSizes[cacheKey] = size;
    return size;
}

std::int64_t ResourceManager::getQueueSize()
{
    std::int64_t total = 0;
    for (const std::string& key : getQueue()) total += getVaultSize(key);
    return total;
}

void ResourceManager::loadQueue()
{
    while (isRunning()) SDL_Delay(kPollMs);
    m_finished.store(false);
    if (!start()) return;
    while (!m_finished.exchange(false)) SDL_Delay(kPollMs);
    afterLoad();
}

void ResourceManager::startLoading()
{
    // A loader that has reported its load complete is only ending; a new
    // load may begin (start joins it first).
    if (isRunning() && !m_finished.load()) return;
    m_finished.store(false);
    if (!start()) return;
    while (!hasBegun()) SDL_Delay(kPollMs);
}

void ResourceManager::checkLoading()
{
    if (m_finished.exchange(false)) afterLoad();
}

void ResourceManager::afterLoad()
{
    if (m_loadedCallback.empty()) return;
    // Cleared first: the callback may well set the callback of the next load.
    const std::string callback = m_loadedCallback;
    m_loadedCallback.clear();
    LuaManager::getInstance()->call(callback, true);
}

void ResourceManager::logLoadedVaults()
{
    log_line line(DEBUG());
    line << "Loaded vaults: < ";
    std::lock_guard<std::mutex> lock(m_registryMutex);
    for (const auto& entry : m_registry) line << entry.first << ", ";
    line << ">";
}

void ResourceManager::unloadUnreferencedVaults(const std::set<std::string>& keep)
{
    {
        std::lock_guard<std::mutex> lock(m_registryMutex);
        for (auto entry = m_registry.begin(); entry != m_registry.end();) {
            if (entry->second.kept || keep.count(entry->first)) {
                ++entry;
                continue;
            }
            log_line(DEBUG()) << "ResourceManager::unloadUnreferencedVaults: " << entry->first;
            entry = m_registry.erase(entry);
        }
    }
    logLoadedVaults();
    LuaManager* scripts = LuaManager::getInstance();
    log_line(lua()) << "Mem usage before GC: " << scripts->memoryUsage();
    scripts->collectGarbage();
    log_line(lua()) << "Mem usage after GC: " << scripts->memoryUsage();
}

void ResourceManager::unloadAll()
{
    stopAndWait();
    m_finished.store(false);
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_queue.clear();
    }
    std::lock_guard<std::mutex> lock(m_registryMutex);
    m_registry.clear();
}

bool ResourceManager::isRegistered(const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_registryMutex);
    return m_registry.count(key) != 0;
}

void ResourceManager::run()
{
    platform::GlxLoaderContext* context = m_loaderContext.load();
    // Without its context the loader still reads every vault; the textures
    // it cannot make are left to the main thread.
    const bool contextCurrent = context && context->makeCurrent();
    if (context && !contextCurrent) {
        log_line(ERROR()) << "ResourceManager: can't make the loader's OpenGL context current";
    }
    ProgressHandler* progress = m_progress.load();
    for (;;) {
        std::string key;
        {
            std::lock_guard<std::mutex> lock(m_queueMutex);
            if (m_queue.empty()) break;
            key = m_queue.front();
        }
        if (stopRequested()) break;
        // The main thread may have loaded it itself since it was queued.
        if (!isRegistered(key)) {
            auto vault = std::make_unique<KrResourceVault>();
            VaultProgress vaultProgress(progress);
            if (!LoadFromFile(m_dataFolder + key, vault.get(), progress ? &vaultProgress : nullptr,
                              key.c_str())) {
                log_line(DEBUG()) << "Can't load vault <" << key << "> !";
                if (progress && !vaultProgress.begun()) progress->Begin(key, 0);
            } else {
                std::lock_guard<std::mutex> lock(m_registryMutex);
                Entry& entry = m_registry[key];
                if (entry.vault) {
                    log_line(DEBUG()) << "ResourceManager: vault <" << key
                                      << "> was loaded meanwhile, the second copy is dropped";
                } else {
                    entry.vault = std::move(vault);
                }
            }
        }
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_queue.pop_front();
    }
    if (progress) progress->Finished();
    if (contextCurrent) context->release();
    m_finished.store(true);
}
