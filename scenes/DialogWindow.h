#pragma once

#include "scenes/Scene.h"

#include <string>

class KrTextBox;

// A message shown as a modal window over the current scene, with a confirm
// button ("btnYes") that calls a native callback. Its look is its scene file:
// the text goes into the node "txtTitle", the buttons are ordinary game
// buttons. Any button closes the window.
//
// The callback is forgotten when the window goes off screen or is deleted: a
// window reused later by a script or another message must not run the action
// of the one before (such as deleting a profile).
class DialogWindow : public Scene {
public:
    using Callback = void (*)();

    static constexpr const char* TEXT_NODE = "txtTitle";

    // The scene manager's dialog window of that name (made when missing)
    // with the text as it stands and no callback, shown over the current
    // scene; false when there is no such window.
    static bool showMessage(const std::string& sceneName, const std::string& text);

    explicit DialogWindow(const std::string& name);

    // The base init, then the text box; a text set before is shown now.
    void init() override;
    void release() override;
    // The confirm button runs the callback; then, for every button, the
    // "press_" event and the window closes.
    void onClick(XButton* button) override;
    // Activation clears confirmed; deactivation forgets the callback.
    void onActiveChanged(bool active) override;

    // The text-table text of the id.
    void setText(const std::string& textId);
    // Wrapped over the text box's lines, with colour marks; kept until init
    // when there is no text box yet.
    void setTextAsIs(const std::string& text);
    void setButtonText(const std::string& buttonName, const std::string& textId);
    // The scene's node of that name must be a game button.
    void setButtonTextAsIs(const std::string& buttonName, const std::string& text);
    // Null clears it.
    void setCallback(Callback callback) { m_callback = callback; }
    Callback getCallback() const { return m_callback; }

    bool isConfirmed() const { return m_confirmed; }
    KrTextBox* getTextBox() const { return m_textBox; }

private:
    KrTextBox* m_textBox = nullptr;
    std::string m_pendingText;
    bool m_confirmed = false;
    std::string m_confirmButtonName = "btnYes";
    Callback m_callback = nullptr;
};
