#include "engine/resources/KrSpriteResource.h"

#include "engine/resources/KrAction.h"
#include "engine/nodes/KrSprite.h"
#include "engine/KrStream.h"

#include <algorithm>

namespace {

// Name (at least its NUL), id and frame count of an action record.
constexpr unsigned kActionHeaderBytes = 1 + 4 + 4;

}  // namespace

KrSpriteResource::KrSpriteResource(KrStream& stream)
{
    Read(stream);
}

KrSpriteResource::~KrSpriteResource()
{
    for (KrAction* action : m_actions) delete action;
}

void KrSpriteResource::Read(KrStream& stream)
{
    std::string name;
    stream.ReadString(name);
    const std::int32_t id = stream.ReadSLE32();
    SetNameAndId(name, id);
    const std::uint32_t count = stream.ReadLE32();
    if (!stream.CheckCount(count, kActionHeaderBytes, "action")) return;
    m_actions.reserve(count);
    for (std::uint32_t i = 0; i < count && !stream.Failed(); ++i) AddAction(CreateAction(stream));
}

KrAction* KrSpriteResource::CreateAction(const std::string& name)
{
    return new KrAction(name);
}

KrAction* KrSpriteResource::CreateAction(KrStream& stream)
{
    return new KrAction(stream);
}

KrAction* KrSpriteResource::GetAction(const std::string& name) const
{
    const auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

KrAction* KrSpriteResource::GetAction(std::int32_t id) const
{
    const auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

void KrSpriteResource::AddAction(KrAction* action)
{
    if (!action || std::find(m_actions.begin(), m_actions.end(), action) != m_actions.end())
        return;
    m_actions.push_back(action);
    m_byName[action->Name()] = action;
    m_byId[action->Id()] = action;
}

void KrSpriteResource::RemoveAction(const std::string& name)
{
    KrAction* action = GetAction(name);
    if (!action) return;
    m_actions.erase(std::find(m_actions.begin(), m_actions.end(), action));
    m_byName.erase(name);
    // A later action of the same id may have taken the entry over.
    const auto byId = m_byId.find(action->Id());
    if (byId != m_byId.end() && byId->second == action) m_byId.erase(byId);
    delete action;
}

void KrSpriteResource::Draw(KrPaintInfo* target, const std::string& action, int frame,
                            const KrTransform& transform, const KrColorTransform& color,
                            const KrRect& clip)
{
    if (KrAction* found = GetAction(action)) found->Draw(frame, target, transform, color, clip);
}

void KrSpriteResource::BuildScaleCache(float scaleX, float scaleY)
{
    for (KrAction* action : m_actions) action->BuildScaleCache(scaleX, scaleY);
}

bool KrSpriteResource::HasScaleCache(float scaleX, float scaleY) const
{
    return !m_actions.empty() && m_actions.front()->HasScaleCache(scaleX, scaleY);
}

void KrSpriteResource::FreeScaleCache()
{
    for (KrAction* action : m_actions) action->FreeScaleCache();
}

KrCollisionMask* KrSpriteResource::GetCollisionMask(KrImNode* node, int window)
{
    KrSprite* sprite = node ? node->ToSprite() : nullptr;
    if (!sprite || !sprite->GetAction()) return nullptr;
    const KrTransform& transform = sprite->CompositeXForm(window);
    const float scaleX = transform.scaleX;
    const float scaleY = transform.scaleY;
    if ((scaleX != 1.0f || scaleY != 1.0f) && !HasScaleCache(scaleX, scaleY)) return nullptr;
    return sprite->GetAction()->GetCollisionMask(scaleX, scaleY, sprite->Frame());
}
