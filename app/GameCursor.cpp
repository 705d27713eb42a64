#include "app/Game.h"

#include "app/log/Log.h"
#include "engine/resources/KrAction.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrSprite.h"
#include "engine/resources/KrTex.h"

namespace {

// Cursors draw over everything else under the root.
constexpr int kCursorDepth = 100000;

}  // namespace

KrImNode* Game::setCursor(KrImNode* node, bool movePointer)
{
    dropLostCursor();
    KrImNode* previous = m_cursor;
    if (m_cursor) m_cursor->BroadcastCommand("hide");
    if (!node) node = m_defaultCursor;
    if (node != m_cursor) {
        if (node) selectCursor(node);
    } else if (node) {
        node->BroadcastCommand("show");
        if (!m_customCursor) node->SetVisible(false, KR_ALL_WINDOWS);
    }
    if (movePointer && m_cursor) {
        const bool isDefault = m_cursor == m_defaultCursor;
        const float x = (isDefault ? m_mouseX : m_cursor->X(0)) + m_hotSpotX;
        const float y = (isDefault ? m_mouseY : m_cursor->Y(0)) + m_hotSpotY;
        SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(y));
    }
    return previous;
}

KrImNode* Game::getCursor()
{
    dropLostCursor();
    return m_cursor;
}

void Game::dropLostCursor()
{
    if (!m_cursor || m_cursorWatch->DependencyLinkCount() > 0) return;
    log_line(WARNING()) << "Game: the cursor node <" << m_cursorName
                        << "> has left the tree, the default cursor takes its place";
    m_cursor = nullptr;
    if (m_defaultCursor) selectCursor(m_defaultCursor);
}

void Game::selectCursor(KrImNode* node)
{
    // The watch follows the one node that is the cursor; one it no longer
    // watches is gone and not touched.
    if (m_cursor && m_cursorWatch->DependencyLinkCount() > 0)
        KrImNode::RemoveDependent(m_cursorWatch.get(), m_cursor);
    KrImNode::AddDependent(m_cursorWatch.get(), node);
    m_cursor = node;
    m_cursorName = node->NodeName();
    node->BroadcastCommand("show");
    if (!m_customCursor) node->SetVisible(false, KR_ALL_WINDOWS);
    // The cursor rides along under the pointer and must never take a click
    // meant for what lies below it.
    node->SetTraceable(false, KR_ALL_WINDOWS);
    node->SetZDepth(kCursorDepth);

    m_hotSpotX = 0.0f;
    m_hotSpotY = 0.0f;
    if (KrSprite* sprite = node->ToSprite()) {
        KrAction* action = sprite->GetAction();
        KrRle* first = action ? action->GetFrame(0) : nullptr;
        if (KrTex* frame = first ? first->ToTex() : nullptr) {
            const KrTex::Point corner = frame->CornerPoint(0);
            m_hotSpotX = static_cast<float>(frame->XOffset() - corner.x);
            m_hotSpotY = static_cast<float>(frame->YOffset() - corner.y);
        }
    }
    node->SetPos(m_mouseX - m_hotSpotX, m_mouseY - m_hotSpotY, KR_ALL_WINDOWS);
}

void Game::setCursorHidden(bool hidden)
{
    dropLostCursor();
    if (!m_cursor) return;
    m_cursor->BroadcastCommand(hidden ? "hide" : "show");
    if (!m_customCursor) m_cursor->SetVisible(false, KR_ALL_WINDOWS);
}
