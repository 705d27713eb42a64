#include "scenes/InputWindow.h"

#include "app/ProfileManager.h"
#include "app/log/Log.h"
#include "engine/nodes/KrImNode.h"
#include "engine/widgets/XKrTextWidget.h"
#include "scenes/SceneManager.h"
#include "scenes/XButton.h"

namespace {

// Characters that would break the text where names end up (XML files,
// scripts, marked-up text).
bool isRefusedCharacter(Uint16 character)
{
    return character == '&' || character == '\'' || character == '`';
}

}  // namespace

void InputWindow::show(Callback callback)
{
    SceneManager* manager = SceneManager::getInstance();
    if (!manager) return;
    auto* window = dynamic_cast<InputWindow*>(manager->createInputWindow(SCENE_NAME));
    if (!window) return;
    ProfileManager* profiles = ProfileManager::getInstance();
    window->setText(profiles->getInitialName());
    window->setCallback(callback);
    window->setNodeEnabled("btnNo", profiles->hasInitializedProfile());
    manager->changeSceneFromCurrent(window);
}

InputWindow::InputWindow(const std::string& name) : Scene(name) {}

InputWindow::~InputWindow()
{
    detachEditBox();
}

void InputWindow::init()
{
    Scene::init();
    detachEditBox();
    if (KrImNode* node = getNodeByName(EDIT_BOX_PATH)) {
        m_editBox = dynamic_cast<XKrTextWidget*>(node);
        if (m_editBox) {
            m_editBox->SetListener(this);
        } else {
            log_line(WARNING()) << "StartMenu::init - No KrTextBox <" << EDIT_BOX_PATH << "> !";
        }
    } else {
        log_line(WARNING()) << "StartMenu::init - No such node <" << EDIT_BOX_PATH << "> !";
    }
}

void InputWindow::release()
{
    detachEditBox();
    m_callback = nullptr;
    Scene::release();
}

void InputWindow::detachEditBox()
{
    if (m_editBox && m_editBox->GetListener() == this) m_editBox->SetListener(nullptr);
    m_editBox = nullptr;
}

void InputWindow::onClick(XButton* button)
{
    if (!button) return;
    if (button->NodeName() == m_confirmButtonName) {
        m_confirmed = true;
        if (m_callback && m_callback(ProfileManager::trimName(getText())) != 0) return;
    }
    if (SceneManager* manager = SceneManager::getInstance()) manager->changeSceneFromCurrentToPrevious();
    Scene::onClick(button);
}

void InputWindow::onActiveChanged(bool active)
{
    Scene::onActiveChanged(active);
    if (active) {
        m_confirmed = false;
        updateConfirmButton(false);
    } else {
        m_callback = nullptr;
    }
}

bool InputWindow::allowChar(const SDL_KeyboardEvent& event)
{
    // The character, not the key: the keys that type these differ between
    // keyboard layouts and shift states.
    return !isRefusedCharacter(event.keysym.unicode);
}

void InputWindow::afterKey(const SDL_KeyboardEvent& event)
{
    const bool pressed =
        event.type == SDL_KEYDOWN && (event.keysym.sym == SDLK_RETURN || event.keysym.sym == SDLK_KP_ENTER);
    updateConfirmButton(pressed);
}

void InputWindow::updateConfirmButton(bool pressed)
{
    XButton* confirm = getButtonByName(m_confirmButtonName);
    if (!confirm) return;
    const bool enabled = !getText().empty();
    confirm->SetEnabled(enabled);
    if (enabled && pressed) onClick(confirm);
}

void InputWindow::setText(const std::string& text)
{
    if (m_editBox) m_editBox->SetText(text);
}

std::string InputWindow::getText() const
{
    return m_editBox ? m_editBox->GetText() : std::string();
}
