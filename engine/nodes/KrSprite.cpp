#include "engine/nodes/KrSprite.h"

#include "engine/nodes/KrShapeHit.h"
#include "engine/pixels/KrRle.h"
#include "engine/resources/KrAction.h"
#include "engine/resources/KrSpriteResource.h"

#include <algorithm>

namespace {

// The frame index nearest to index among count frames; 0 without frames.
int clampFrame(int index, int count)
{
    return std::max(0, std::min(index, count - 1));
}

}  // namespace

KrSprite::KrSprite(KrSpriteResource* resource) : m_resource(resource)
{
    if (m_resource && !m_resource->Actions().empty()) m_action = m_resource->Actions().front();
}

void KrSprite::SetFrame(int index)
{
    if (index == m_frame) return;
    Invalidate(KR_ALL_WINDOWS);
    m_frame = m_action ? clampFrame(index, m_action->FrameCount()) : 0;
}

void KrSprite::SetAction(const std::string& name)
{
    KrAction* action = m_resource ? m_resource->GetAction(name) : nullptr;
    if (!action || action == m_action) return;
    Invalidate(KR_ALL_WINDOWS);
    m_action = action;
    m_frame = 0;
}

void KrSprite::SetAction(std::int32_t id)
{
    KrAction* action = m_resource ? m_resource->GetAction(id) : nullptr;
    if (!action || action == m_action) return;
    Invalidate(KR_ALL_WINDOWS);
    m_action = action;
    m_frame = clampFrame(m_frame, action->FrameCount());
}

KrRle* KrSprite::GetCurrentFrame()
{
    return m_action ? m_action->GetFrame(ShownFrame()) : nullptr;
}

float KrSprite::getUOfffsetFloat(int corner)
{
    KrRle* frame = m_action ? m_action->GetFrame(0) : nullptr;
    return frame && frame->ToTex() ? frame->GetCornerOffset(corner).x : 0.0f;
}

float KrSprite::getVOffsetFloat(int corner)
{
    KrRle* frame = m_action ? m_action->GetFrame(0) : nullptr;
    return frame && frame->ToTex() ? frame->GetCornerOffset(corner).y : 0.0f;
}

void KrSprite::setUvOffsetFloat(int corner, float u, float v)
{
    KrRle* frame = m_action ? m_action->GetFrame(0) : nullptr;
    if (frame && frame->ToTex()) frame->SetCornerOffset(corner, u, v);
}

void KrSprite::CalcTransform(int window)
{
    KrImNode::CalcTransform(window);
    if (window < 0 || window >= KR_MAX_WINDOWS) return;
    KrRect bounds;
    if (m_action) m_action->FrameBounds(CompositeXForm(window), ShownFrame(), bounds);
    SetBounds(window, bounds);
}

void KrSprite::QueryBoundingBox(KrRect& out, int window)
{
    out.SetEmpty();
    if (KrRle* frame = GetCurrentFrame()) frame->CalculateBounds(CompositeXForm(window), out);
}

void KrSprite::Draw(KrPaintInfo* target, const KrRect& clip, int window)
{
    if (!m_action) return;
    m_action->Draw(ShownFrame(), target, CompositeXForm(window), CompositeCForm(window), clip);
}

bool KrSprite::HitTest(int x, int y, int, std::vector<KrImage*>& results, int window)
{
    if (!m_action || CompositeCForm(window).Alpha() == 0) return false;
    int frameX = 0;
    int frameY = 0;
    if (!KrShapeHitPoint(*this, x, y, frameX, frameY)) return false;
    if (!m_action->FrameHitTest(ShownFrame(), frameX, frameY)) return false;
    results.push_back(this);
    return true;
}

KrImNode* KrSprite::Clone()
{
    KrSprite* copy = new KrSprite(m_resource);
    if (m_action) copy->SetAction(m_action->Id());
    copy->SetFrame(ShownFrame());
    return copy;
}

KrResource* KrSprite::ImageResource()
{
    return m_resource;
}
