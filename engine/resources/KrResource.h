#pragma once

#include "engine/tarnsel/Lifeline.h"

#include <cstdint>
#include <string>

class KrBinaryDataResource;
class KrBoxResource;
class KrCanvasResource;
class KrCollisionMask;
class KrFontResource;
class KrImNode;
class KrPolygonResource;
class KrSoundResource;
class KrSpriteResource;
class KrTexSpriteResource;
class KrTextDataResource;
class KrTextureResource;
class KrTileResource;

// Base of every resource a vault holds (and of the few built in memory only).
// The type ids are the record types of the vault file.
class KrResource : public tarnsel::Lifeline {
public:
    enum TypeIds {
        END_RECORD = 1,
        SPRITE = 2,
        TILE = 3,
        CANVAS = 4,
        FONT = 5,
        BOX = 6,
        TEXT_DATA = 7,
        BINARY_DATA = 8,
        SOUND = 9,
        TEXTURE = 10,
        TEX_SPRITE = 11,
        POLYGON = 12,
    };

    // What TypeName returns for each type; made before main runs, so they
    // outlive every resource.
    static const std::string SPRITE_NAME;
    static const std::string TILE_NAME;
    static const std::string CANVAS_NAME;
    static const std::string FONT_NAME;
    static const std::string BOX_NAME;
    static const std::string TEXT_DATA_NAME;
    static const std::string BINARY_DATA_NAME;
    static const std::string SOUND_NAME;
    static const std::string TEXTURE_NAME;
    static const std::string TEX_SPRITE_NAME;
    static const std::string POLYGON_NAME;

    KrResource() = default;
    KrResource(const std::string& name, std::int32_t id) : m_name(name), m_id(id) {}
    virtual ~KrResource() = default;
    KrResource(const KrResource&) = delete;
    KrResource& operator=(const KrResource&) = delete;

    virtual int TypeId() const = 0;
    virtual const std::string& TypeName() const = 0;

    virtual KrSpriteResource* ToSpriteResource() { return nullptr; }
    virtual KrTexSpriteResource* ToTexSpriteResource() { return nullptr; }
    virtual KrTileResource* ToTileResource() { return nullptr; }
    virtual KrCanvasResource* ToCanvasResource() { return nullptr; }
    virtual KrFontResource* ToFontResource() { return nullptr; }
    virtual KrBoxResource* ToBoxResource() { return nullptr; }
    virtual KrPolygonResource* ToPolygonResource() { return nullptr; }
    virtual KrTextDataResource* ToTextDataResource() { return nullptr; }
    virtual KrBinaryDataResource* ToBinaryDataResource() { return nullptr; }
    virtual KrSoundResource* ToSoundResource() { return nullptr; }
    virtual KrTextureResource* ToTextureResource() { return nullptr; }

    virtual void BuildScaleCache(float /*scaleX*/, float /*scaleY*/) {}
    virtual bool HasScaleCache(float /*scaleX*/, float /*scaleY*/) const { return false; }
    virtual void FreeScaleCache() {}
    virtual KrCollisionMask* GetCollisionMask(KrImNode* /*node*/, int /*window*/) { return nullptr; }

    const std::string& ResourceName() const { return m_name; }
    std::int32_t ResourceId() const { return m_id; }

protected:
    // For readers that fill the name and id from a record after construction.
    void SetNameAndId(const std::string& name, std::int32_t id)
    {
        m_name = name;
        m_id = id;
    }

private:
    std::string m_name;
    std::int32_t m_id = 0;
};
