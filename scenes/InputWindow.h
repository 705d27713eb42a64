#pragma once

#include "engine/widgets/XKrTextWidgetListener.h"
#include "scenes/Scene.h"

#include <string>

class XKrTextWidget;

// A one-line text entry shown as a modal window: the edit box "::ebName",
// a confirm button ("btnYes") enabled only while the entry is not empty,
// and a cancel button ("btnNo"). Confirming hands the text to a native
// callback, whose non-zero result keeps the window open; Return confirms
// as the button does.
//
// The callback is forgotten when the window goes off screen or is deleted,
// so that no later use of the window reaches the owner of the one before.
class InputWindow : public Scene, public XKrTextWidgetListener {
public:
    // 0 accepts the text and closes the window.
    using Callback = int (*)(const std::string& text);

    static constexpr const char* EDIT_BOX_PATH = "::ebName";
    static constexpr const char* SCENE_NAME = "InputWindow";

    // The scene manager's "InputWindow", made when missing, starts with the
    // profiles' initial name and the callback; its cancel button works only
    // while some profile is in use. Nothing happens without such a window.
    static void show(Callback callback);

    explicit InputWindow(const std::string& name);
    ~InputWindow() override;

    void init() override;
    void release() override;
    // Confirm: the callback decides on the text without the blanks at its
    // ends (ProfileManager::trimName); a refused text ends the click here.
    // Every other button, and an accepted text, closes the window and then
    // sends the "press_" event.
    void onClick(XButton* button) override;
    // Activation clears confirmed and fits the confirm button to the text;
    // deactivation forgets the callback.
    void onActiveChanged(bool active) override;

    // Refuses the characters "&", "'" and "`", whatever keys type them.
    bool allowChar(const SDL_KeyboardEvent& event) override;
    // Return and keypad Enter confirm when the confirm button is enabled.
    void afterKey(const SDL_KeyboardEvent& event) override;

    void setText(const std::string& text);
    // Empty without an edit box.
    std::string getText() const;
    void setCallback(Callback callback) { m_callback = callback; }
    Callback getCallback() const { return m_callback; }

    bool isConfirmed() const { return m_confirmed; }
    XKrTextWidget* getEditBox() const { return m_editBox; }

private:
    // Enables the confirm button exactly while there is text; with pressed,
    // an enabled button is clicked.
    void updateConfirmButton(bool pressed);
    void detachEditBox();

    XKrTextWidget* m_editBox = nullptr;
    bool m_confirmed = false;
    std::string m_confirmButtonName = "btnYes";
    Callback m_callback = nullptr;
};
