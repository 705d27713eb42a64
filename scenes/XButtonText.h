#pragma once

class XButton;

// Lays out the eight state texts of a button: the localized text of textId
// (empty for a null id) in eight new text boxes (XButton::setText) at
// (x, y), the two disabled ones in grey (multipliers 155). The pressed and
// every selected text sit one unit right and down of the others, as if
// pushed in; the unshifted variant keeps them all in place. A null button
// does nothing.
void initXButtonText(XButton* button, const char* textId, float x, float y, int width, int height,
                     const char* font, int alignment);
void initXButtonTextUnshifted(XButton* button, const char* textId, float x, float y, int width, int height,
                              const char* font, int alignment);
