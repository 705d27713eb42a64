#pragma once

#include "engine/widgets/KrTextWidget.h"

class XKrTextWidgetListener;

// A text field whose owner may veto each printable character and hears every
// key after the field: the game's edit box, made from the Editbox element of
// scene files.
class XKrTextWidget : public KrTextWidget {
public:
    XKrTextWidget(int capacity, int width, int height, bool bevel, bool plate, bool editable,
                  const KrScheme& scheme);
    XKrTextWidget(int width, int height, bool bevel, bool plate, bool editable, const KrScheme& scheme);

    std::string GetTypeName() override { return "XTextWidget"; }
    // Asks the listener about a printable, non-blank character first; then,
    // when the field did not go, tells it of the key. The field's result.
    bool KeyEvent(const SDL_KeyboardEvent& event) override;

    // Not owned; null for none. The listener must outlive the field or be
    // taken away first.
    void SetListener(XKrTextWidgetListener* listener) { m_listener = listener; }
    XKrTextWidgetListener* GetListener() const { return m_listener; }

private:
    XKrTextWidgetListener* m_listener = nullptr;
};
