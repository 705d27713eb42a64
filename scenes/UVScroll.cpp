#include "scenes/UVScroll.h"

#include "app/log/Log.h"
#include "engine/resources/KrAction.h"
#include "engine/nodes/KrImNode.h"
#include "engine/pixels/KrRle.h"
#include "engine/nodes/KrSprite.h"
#include "engine/resources/KrTex.h"
#include "scenes/NodeTreeFunctions.h"

// The scroller's node tells the scroller when it is deleted.
class UVScroll::Root : public KrImNode {
public:
    explicit Root(UVScroll* owner) : m_owner(owner) {}
    ~Root() override
    {
        if (m_owner) m_owner->rootDeleted();
    }

    void release() { m_owner = nullptr; }

private:
    UVScroll* m_owner;
};

UVScroll::UVScroll(KrImNode* parent, float speed) : m_node(new Root(this)), m_speed(speed)
{
    addNode(m_node, parent);
}

UVScroll::~UVScroll()
{
    if (!m_node) return;
    m_node->release();
    deleteNode(m_node);
}

void UVScroll::rootDeleted()
{
    m_node = nullptr;
    m_sprite = nullptr;
}

KrImNode* UVScroll::getRoot() const
{
    return m_node;
}

bool UVScroll::setSprite(KrSprite* sprite, float offset)
{
    if (!sprite) {
        log_line(ERROR()) << "UVScroll::setSprite - no sprite";
        return false;
    }
    if (!m_node) {
        log_line(ERROR()) << "UVScroll::setSprite - the scroller's node was deleted, sprite " << sprite->NodeName()
                          << " not shown";
        return false;
    }
    if (!addNode(sprite, m_node)) return false;
    m_sprite = sprite;
    scrollBy(offset);
    return true;
}

void UVScroll::scrollBy(float offset)
{
    KrAction* action = m_sprite->GetAction();
    KrRle* frame = action ? action->GetFrame(0) : nullptr;
    KrTex* tex = frame ? frame->ToTex() : nullptr;
    if (!tex) {
        log_line(ERROR()) << "UVScroll::setSprite - sprite " << m_sprite->NodeName()
                          << " has no texture frame to scroll";
        return;
    }
    KrVector2 corner = tex->GetCornerOffset(0);
    corner.y += offset;
    tex->SetCornerOffset(0, corner);
    m_sprite->SetPos(-corner.x, -corner.y, KR_ALL_WINDOWS);
}
