#include "engine/widgets/KrPushButton.h"

KrPushButton::KrPushButton(const KrScheme& scheme, int width, int height)
    : KrButton(scheme, width, height)
{
}

void KrPushButton::MouseInOut(int held, bool inside, KrImNode*)
{
    if (!inside)
        SetButtonState(0);
    else
        SetButtonState(held ? HIGHLIGHTED | DOWN : HIGHLIGHTED);
}

bool KrPushButton::MouseClick(int held, int, float, float, KrImNode*)
{
    SetButtonState(held ? HIGHLIGHTED | DOWN : HIGHLIGHTED);
    return true;
}

void KrPushButton::Accelerate(bool down)
{
    Tell(down ? KrWidgetEvent::PRESSED : KrWidgetEvent::ACTIVATED);
}
