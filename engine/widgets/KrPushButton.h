#pragma once

#include "engine/widgets/KrButton.h"

// A momentary button: down while a mouse button is held over it. A click
// tells MOUSE_IN, PRESSED, ACTIVATED; pressing and sliding off tells
// PRESSED, MOUSE_OUT; its accelerator tells PRESSED on key down and
// ACTIVATED on key up without changing the state.
class KrPushButton : public KrButton {
public:
    KrPushButton(const KrScheme& scheme, int width, int height);

    std::string GetTypeName() override { return "PushButton"; }
    void MouseInOut(int held, bool inside, KrImNode* hit) override;
    bool MouseClick(int held, int button, float x, float y, KrImNode* hit) override;
    void Accelerate(bool down) override;
    virtual bool IsDown() { return true; }
};
