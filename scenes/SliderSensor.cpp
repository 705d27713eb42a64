#include "scenes/SliderSensor.h"

bool SliderSensor::MouseClick(int held, int button, float x, float y, KrImNode* hit)
{
    m_clickX = static_cast<int>(x);
    m_clickY = static_cast<int>(y);
    return DragableButton::MouseClick(held, button, x, y, hit);
}
