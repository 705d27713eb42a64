#include "engine/widgets/DragableButton.h"

#include "engine/widgets/DragListener.h"

DragableButton::DragableButton(int width, int height) : KrPushButton(KrScheme(), width, height) {}

void DragableButton::MouseInOut(int held, bool inside, KrImNode* hit)
{
    const std::weak_ptr<char> life = Life();
    KrPushButton::MouseInOut(held, inside, hit);
    if (life.expired()) return;
    if (inside) {
        m_lastX = 0;
        m_lastY = 0;
    }
}

void DragableButton::MouseMove(int held, float x, float y, KrImNode*)
{
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    const int dx = ix - m_lastX;
    const int dy = iy - m_lastY;
    m_lastX = ix;
    m_lastY = iy;
    if (held && m_dragListener) m_dragListener->onDrag(this, ix, iy, dx, dy);
}
