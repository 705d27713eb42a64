#include "scenes/StartMenu.h"

#include "app/ProfileManager.h"
#include "app/TextManager.h"
#include "app/log/Log.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrTextBox.h"
#include "scenes/DialogWindow.h"
#include "scenes/InputWindow.h"

StartMenu* StartMenu::s_instance = nullptr;

StartMenu::StartMenu(const std::string& name) : Scene(name) {}

StartMenu::~StartMenu()
{
    if (s_instance == this) s_instance = nullptr;
}

void StartMenu::init()
{
    Scene::init();
    m_profileNameBox = nullptr;
    if (KrImNode* node = getNodeByName(NAME_PATH)) {
        m_profileNameBox = node->ToTextBox();
        if (!m_profileNameBox) log_line(WARNING()) << "StartMenu::init - No KrTextBox <" << NAME_PATH << "> !";
    } else {
        log_line(WARNING()) << "StartMenu::init - No such node <" << NAME_PATH << "> !";
    }
    showName();
}

void StartMenu::release()
{
    // The box goes with the tree.
    m_profileNameBox = nullptr;
    Scene::release();
}

void StartMenu::onActiveChanged(bool active)
{
    Scene::onActiveChanged(active);
    if (active) {
        s_instance = this;
    } else if (s_instance == this) {
        s_instance = nullptr;
    }
    showName();
}

void StartMenu::onFreezeChanged(bool frozen)
{
    showName();
    if (frozen) return;
    ProfileManager* profiles = ProfileManager::getInstance();
    if (!profiles->showCorruptedMessage() && !profiles->hasInitializedProfile()) {
        InputWindow::show(&StartMenu::onFirstName);
    }
}

void StartMenu::setProfileName(const std::string& text)
{
    if (m_profileNameBox) m_profileNameBox->SetTextMultiLine(text);
}

void StartMenu::showName()
{
    Profile* active = ProfileManager::getInstance()->getActiveProfile();
    setProfileName(active->isInitialized() ? active->getName() : std::string());
}

int StartMenu::onFirstName(const std::string& name)
{
    if (!s_instance || !s_instance->isActive()) return 0;
    // Names go into the profile list and into marked-up text: the ones no
    // profile may have are refused here too.
    if (ProfileManager::getInstance()->checkProfileName(name) == 1) {
        DialogWindow::showMessage("InfoWindow", TextManager::getInstance()->getText("MESSAGES.WRONG_PROFILE_NAME"));
        return 1;
    }
    ProfileManager* profiles = ProfileManager::getInstance();
    // The first player plays at once: their slot becomes the active one
    // when the active slot is free.
    if (!profiles->getActiveProfile()->isInitialized()) profiles->setActiveProfileIndex(0);
    profiles->getProfile(0)->setName(name);
    s_instance->showName();
    return 0;
}
