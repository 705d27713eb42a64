#include "engine/widgets/KrToggleButton.h"

KrToggleButton::KrToggleButton(const KrScheme& scheme, int width, int height)
    : KrButton(scheme, width, height)
{
}

void KrToggleButton::MouseInOut(int, bool inside, KrImNode*)
{
    SetButtonState((State() & DOWN) | (inside ? HIGHLIGHTED : 0));
}

bool KrToggleButton::MouseClick(int held, int, float, float, KrImNode*)
{
    if (!held) return false;
    SetButtonState(((State() & DOWN) ^ DOWN) | HIGHLIGHTED);
    return true;
}

void KrToggleButton::GroupSelect(bool selected)
{
    SetButtonState((State() & HIGHLIGHTED) | (selected ? DOWN : 0));
}

void KrToggleButton::Accelerate(bool down)
{
    if (down) SetButtonState(State() ^ DOWN);
}

void KrToggleButton::RefreshEnabled()
{
    KrButton::RefreshEnabled();
    ClearState();
}
