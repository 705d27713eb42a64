#pragma once

#include "engine/widgets/KrButton.h"

// A button that stays down until clicked again. Toggles that share a parent
// node form a radio group: one pressed down releases the others.
class KrToggleButton : public KrButton {
public:
    KrToggleButton(const KrScheme& scheme, int width, int height);

    std::string GetTypeName() override { return "ToggleButton"; }
    // The down bit stays; the highlight follows the pointer.
    void MouseInOut(int held, bool inside, KrImNode* hit) override;
    // A press flips the down bit (taken); a button-up is not taken.
    bool MouseClick(int held, int button, float x, float y, KrImNode* hit) override;
    bool IsGroupMember() override { return true; }
    void GroupSelect(bool selected) override;
    // Key down flips the down bit; key up does nothing.
    void Accelerate(bool down) override;
    // Also back to state 0.
    void RefreshEnabled() override;
    virtual bool IsDown() { return (State() & DOWN) != 0; }
};
