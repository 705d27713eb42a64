#pragma once

#include "engine/widgets/KrPushButton.h"

class DragListener;

// A push button that reports drags over it to one DragListener. Game
// buttons and sliders use it, invisible, as the sensor that takes their
// mouse input.
class DragableButton : public KrPushButton {
public:
    // A default scheme without font: no label.
    DragableButton(int width, int height);

    // Entering starts the drag steps from the button's origin.
    void MouseInOut(int held, bool inside, KrImNode* hit) override;
    void MouseMove(int held, float x, float y, KrImNode* hit) override;

    // Not owned; null for none.
    void SetDragListener(DragListener* listener) { m_dragListener = listener; }
    DragListener* GetDragListener() const { return m_dragListener; }

private:
    int m_lastX = 0;
    int m_lastY = 0;
    DragListener* m_dragListener = nullptr;
};
