#pragma once

#include "engine/resources/KrResource.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class KrAction;
class KrColorTransform;
class KrPaintInfo;
class KrStream;
struct KrRect;
struct KrTransform;

// A named set of actions, read from a sprite record of a vault. The
// resource owns its actions; lookups go through a by-name and a by-id table,
// where a later action of the same name or id shadows an earlier one (the
// list keeps both).
class KrSpriteResource : public KrResource {
public:
    // Reads name, id, action count and that many actions. A bad or short
    // record stops the read with the stream failed; the vault loader reports
    // it and drops the resource.
    explicit KrSpriteResource(KrStream& stream);
    ~KrSpriteResource() override;

    int TypeId() const override { return SPRITE; }
    const std::string& TypeName() const override { return SPRITE_NAME; }
    KrSpriteResource* ToSpriteResource() override { return this; }
    // Every action's cache; the resource has one when its first action has.
    void BuildScaleCache(float scaleX, float scaleY) override;
    bool HasScaleCache(float scaleX, float scaleY) const override;
    void FreeScaleCache() override;
    // The mask of the sprite node's current frame at its composite scale in
    // window; null when node is no sprite, shows nothing, or that scale has
    // no cache entry.
    KrCollisionMask* GetCollisionMask(KrImNode* node, int window) override;

    // Draws frame of the action named action; nothing when there is none.
    virtual void Draw(KrPaintInfo* target, const std::string& action, int frame,
                      const KrTransform& transform, const KrColorTransform& color,
                      const KrRect& clip);
    // A new empty action of this resource's kind, not added.
    virtual KrAction* CreateAction(const std::string& name);
    // A new action of this resource's kind read from the stream, not added.
    virtual KrAction* CreateAction(KrStream& stream);
    const std::vector<KrAction*>& Actions() const { return m_actions; }

    // Null when there is none.
    KrAction* GetAction(const std::string& name) const;
    KrAction* GetAction(std::int32_t id) const;
    // Takes the action over; it shadows any of the same name or id. An
    // action the resource already holds, or null, is ignored.
    void AddAction(KrAction* action);
    // Deletes the action that GetAction (name) finds; nothing when none.
    void RemoveAction(const std::string& name);

protected:
    // For resources of other action kinds, which read themselves with Read
    // once constructed (their CreateAction makes their own actions).
    KrSpriteResource() = default;
    // Name, id, action count, then every action made by CreateAction
    // (stream).
    void Read(KrStream& stream);

private:
    std::vector<KrAction*> m_actions;
    std::map<std::string, KrAction*> m_byName;
    std::map<std::int32_t, KrAction*> m_byId;
};
