#include "scenes/SliderButton.h"

#include "engine/KrWindows.h"
#include "scenes/NodeTreeFunctions.h"

void SliderButton::attach(KrImNode* parent)
{
    if (!parent) {
        if (Parent()) removeNode(this);
        return;
    }
    if (Parent()) {
        reparentNode(this, parent);
    } else {
        addNode(this, parent);
    }
}

void SliderButton::setX(int x)
{
    SetPos(static_cast<float>(x), Y(0), KR_ALL_WINDOWS);
}

int SliderButton::x()
{
    return static_cast<int>(X(0));
}
