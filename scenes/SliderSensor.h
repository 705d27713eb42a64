#pragma once

#include "engine/widgets/DragableButton.h"

// The invisible track of a Slider: a drag sensor that remembers where the
// last mouse button went down, in its own coordinates, so that the slider
// can move its traveller there when the track tells it of the press.
class SliderSensor : public DragableButton {
public:
    SliderSensor(int width, int height) : DragableButton(width, height) {}

    bool MouseClick(int held, int button, float x, float y, KrImNode* hit) override;
    // A drag keeps the mouse until the button is let go: the pointer leaves
    // the thin track on the way to either end, and the motion off it still
    // has to carry the traveller all the way there.
    bool WantsCapture() override { return true; }

    int getClickX() const { return m_clickX; }
    int getClickY() const { return m_clickY; }

private:
    int m_clickX = -1;
    int m_clickY = -1;
};
