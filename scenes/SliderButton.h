#pragma once

#include "scenes/SliderTraveller.h"
#include "scenes/XButton.h"

// A button knob that travels along a slider's track.
class SliderButton : public XButton, public SliderTraveller {
public:
    SliderButton() = default;

    // Keeps the button's place on screen while it changes parent.
    void attach(KrImNode* parent) override;
    KrImNode* node() override { return this; }
    // The local x; y stays.
    void setX(int x) override;
    // The local x, truncated.
    int x() override;
    int width() override { return getWidth(); }
    void setEnabled(bool enabled) override { XButton::setEnabled(enabled); }
};
