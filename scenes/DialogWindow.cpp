#include "scenes/DialogWindow.h"

#include "app/TextManager.h"
#include "app/log/Log.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrTextBox.h"
#include "scenes/SceneManager.h"
#include "scenes/XButton.h"

bool DialogWindow::showMessage(const std::string& sceneName, const std::string& text)
{
    SceneManager* manager = SceneManager::getInstance();
    if (!manager) return false;
    DialogWindow* window = manager->createDialogWindow(sceneName);
    if (!window) return false;
    window->setTextAsIs(text);
    window->setCallback(nullptr);
    manager->changeSceneFromCurrent(window);
    return true;
}

DialogWindow::DialogWindow(const std::string& name) : Scene(name) {}

void DialogWindow::init()
{
    Scene::init();
    m_textBox = nullptr;
    if (KrImNode* node = getNodeByName(TEXT_NODE)) {
        m_textBox = node->ToTextBox();
        if (!m_textBox) {
            log_line(ERROR()) << "Predefined object for DialogWindow text is not an instance of Textbox type, "
                                 "node name = <"
                              << TEXT_NODE << ">!";
        }
    } else {
        log_line(ERROR()) << "No predefined TextBox object for DialogWindow text, node name = <" << TEXT_NODE
                          << ">!";
    }
    if (!m_pendingText.empty()) setTextAsIs(m_pendingText);
}

void DialogWindow::release()
{
    // The text box goes with the tree.
    m_textBox = nullptr;
    m_callback = nullptr;
    Scene::release();
}

void DialogWindow::onClick(XButton* button)
{
    if (!button) return;
    if (button->NodeName() == m_confirmButtonName) {
        m_confirmed = true;
        if (m_callback) m_callback();
    }
    Scene::onClick(button);
    if (SceneManager* manager = SceneManager::getInstance()) manager->changeSceneFromCurrentToPrevious();
}

void DialogWindow::onActiveChanged(bool active)
{
    Scene::onActiveChanged(active);
    if (active) {
        m_confirmed = false;
    } else {
        m_callback = nullptr;
    }
}

void DialogWindow::setText(const std::string& textId)
{
    setTextAsIs(TextManager::getInstance()->getText(textId));
}

void DialogWindow::setTextAsIs(const std::string& text)
{
    if (m_textBox) {
        m_textBox->SetTextMultiLineColored(text);
    } else {
        m_pendingText = text;
    }
}

void DialogWindow::setButtonText(const std::string& buttonName, const std::string& textId)
{
    setButtonTextAsIs(buttonName, TextManager::getInstance()->getText(textId));
}

void DialogWindow::setButtonTextAsIs(const std::string& buttonName, const std::string& text)
{
    KrImNode* node = getNodeByName(buttonName);
    if (!node) {
        log_line(ERROR()) << "No predefined Button object for DialogWindow, node name = <" << buttonName << ">!";
        return;
    }
    auto* button = dynamic_cast<XButton*>(node);
    if (!button) {
        log_line(ERROR()) << "Predefined Button object for DialogWindow is not an instance of XButton type, "
                             "node name = <"
                          << buttonName << ">!";
        return;
    }
    button->setText(text);
}
