#pragma once

#include "scenes/XButtonListener.h"

// A button listener that ignores every event, so that listeners override
// only the events they care about.
class DefaultXButtonListener : public XButtonListener {
public:
    void onPress(XButton*) override {}
    void onClick(XButton*) override {}
    void onMouseOut(XButton*) override {}
    void onMouseIn(XButton*) override {}
    void onSelect(XButton*) override {}
    void onDeselect(XButton*) override {}
};
