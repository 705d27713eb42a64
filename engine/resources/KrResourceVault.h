#pragma once

#include "engine/tarnsel/Lifeline.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KrFontResource;
class KrLoadPools;
class KrResource;
class KrSpriteResource;
class KrTextureResource;
class ProgressHandler;

// The resources of one vault file, in file order. The vault owns them and
// the load pools their frames and pixels came from.
class KrResourceVault : public tarnsel::Lifeline {
public:
    KrResourceVault();
    // Deletes the resources in file order, then the pools their memory came
    // from.
    virtual ~KrResourceVault();
    KrResourceVault(const KrResourceVault&) = delete;
    KrResourceVault& operator=(const KrResourceVault&) = delete;

    virtual void BuildScaleCaches(float scaleX, float scaleY);
    virtual void FreeScaleCaches();

    // Parses a whole vault file held in memory and appends its resources.
    // vaultName names the vault in error lines.
    //
    // Damage does not fail the load: a load that could start keeps every
    // resource read before the damage and returns true, as it does when the
    // records end at a type no record holds; callers test only whether the
    // file could be opened. What was wrong is printed as an "ERROR: " line:
    // the file ending inside the header or a record, or a record whose reader
    // failed or did not consume exactly the record's size (that record is
    // dropped and the load stops, since the records after it cannot be
    // trusted). False only for data over INT_MAX bytes, more than progress
    // reports can count: nothing is read then.
    bool Load(const std::uint8_t* data, std::uint64_t size, ProgressHandler* progress,
              const std::string& vaultName);

    // The first resource of type (a KrResource type id) named name, compared
    // byte by byte; a search for sprites that finds none looks for texture
    // sprites. Null when none matches.
    KrResource* GetResource(int type, const std::string& name) const;
    // A sprite of that name, else a texture sprite, else null.
    KrSpriteResource* GetSpriteResource(const std::string& name) const;
    KrFontResource* GetFontResource(const std::string& name) const;
    // The first font in file order; null when the vault holds none.
    KrFontResource* GetFirstFontResource() const;
    // The first texture that carries that texture number; null when none.
    KrTextureResource* GetTextureResource(std::int32_t number) const;

    const std::vector<KrResource*>& Resources() const { return m_resources; }

private:
    // Gives every texture frame of the vault's texture sprites the texture of
    // its number from this vault (none when the vault has no such texture).
    void LinkTextures();

    std::vector<KrResource*> m_resources;
    // One set per load; each lives as long as the resources made from it.
    std::vector<std::unique_ptr<KrLoadPools>> m_pools;
};

// Reads the vault file at path (a data path, resolved as every data path is)
// into vault: false when the file cannot be opened or read; otherwise the
// result of KrResourceVault::Load. displayName names the vault in error lines
// instead of the path when given.
bool LoadFromFile(const std::string& path, KrResourceVault* vault, ProgressHandler* progress = nullptr,
                  const char* displayName = nullptr);
