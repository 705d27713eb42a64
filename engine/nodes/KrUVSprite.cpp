#include "engine/nodes/KrUVSprite.h"

#include "engine/resources/KrAction.h"
#include "engine/resources/KrTex.h"

KrUVSprite::KrUVSprite(KrSpriteResource* resource) : KrSprite(resource)
{
    if (!m_action) return;
    const int index = m_action->CloneFrame(0);
    if (index < 0) return;
    m_ownAction = m_action;
    m_ownFrame = m_action->GetFrame(index);
    m_ownIndex = index;
    KrSprite::SetFrame(index);
}

KrUVSprite::~KrUVSprite()
{
    if (m_ownAction) m_ownAction->RemoveFrame(m_ownFrame);
}

int KrUVSprite::ShownFrame()
{
    // Other sprites' copies removed before this one's move it down; while the
    // sprite still shows its own copy, follow it.
    if (m_ownFrame && m_action == m_ownAction && m_frame == m_ownIndex) {
        m_ownIndex = m_ownAction->IndexOf(m_ownFrame);
        m_frame = m_ownIndex;
    }
    return m_frame;
}

void KrUVSprite::SetWidth(int width)
{
    SetSize(width, GetHeight());
}

void KrUVSprite::SetHeight(int height)
{
    SetSize(GetWidth(), height);
}

void KrUVSprite::SetSize(int width, int height)
{
    KrRle* frame = GetCurrentFrame();
    if (KrTex* tex = frame ? frame->ToTex() : nullptr) tex->SetSize(width, height);
}

int KrUVSprite::GetWidth()
{
    KrRle* frame = GetCurrentFrame();
    return frame ? frame->Width() : 0;
}

int KrUVSprite::GetHeight()
{
    KrRle* frame = GetCurrentFrame();
    return frame ? frame->Height() : 0;
}
