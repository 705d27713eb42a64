#pragma once

#include <cstdint>

// What a widget tells its listeners; passed by reference for the duration
// of the call only.
struct KrWidgetEvent {
    enum Type {
        // A button's down bit became set; an accelerator key went down on a
        // push button; Return in a text widget.
        PRESSED = 1,
        // A button's down bit cleared while it stays highlighted (a completed
        // click); an accelerator key went up on a push button.
        ACTIVATED = 2,
        // A click on a text widget that is not editable; text is its text.
        SELECTION = 4,
        // Any other button state change from a state without the highlight.
        MOUSE_IN = 5,
        // Any other button state change from a state with the highlight.
        MOUSE_OUT = 6,
    };

    int type = 0;
    // Carried for senders that fill it; no receiver reads it.
    std::int32_t data = 0;
    // Set only for SELECTION.
    const char* text = nullptr;
};
