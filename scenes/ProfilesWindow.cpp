#include "scenes/ProfilesWindow.h"

#include "app/Game.h"
#include "app/ProfileManager.h"
#include "app/TextManager.h"
#include "engine/nodes/KrImNode.h"
#include "scenes/DialogWindow.h"
#include "scenes/InputWindow.h"
#include "scenes/SceneManager.h"
#include "scenes/StoryManager.h"
#include "scenes/XButton.h"

#include <algorithm>

namespace {

const char* const SLOT_PATH = "::btnSlot";
const char* const DELETE_DIALOG = "DialogWindow";
const char* const INFO_WINDOW = "InfoWindow";
const char* const NAME_PLACEHOLDER = "{PROFILE_NAME}";

StoryManager* storyManager()
{
    Game* game = Game::getInstance();
    return game ? game->getStoryManager() : nullptr;
}

ProfileManager& profiles()
{
    return *ProfileManager::getInstance();
}

}  // namespace

ProfilesWindow* ProfilesWindow::s_instance = nullptr;

ProfilesWindow::ProfilesWindow(const std::string& name) : Scene(name) {}

ProfilesWindow::~ProfilesWindow()
{
    if (s_instance == this) s_instance = nullptr;
}

int ProfilesWindow::chooseReplacement(const std::vector<bool>& used, int active)
{
    int candidate = -1;
    for (int i = 0; i < static_cast<int>(used.size()); ++i) {
        if (i != active && used[static_cast<std::size_t>(i)]) candidate = i;
        if (i > active && candidate >= 0) break;
    }
    return candidate;
}

void ProfilesWindow::init()
{
    Scene::init();
    m_slots.clear();
    for (int n = 1;; ++n) {
        auto* slot = dynamic_cast<XButton*>(getNodeByName(SLOT_PATH + std::to_string(n)));
        if (!slot) break;
        m_slots.push_back(slot);
    }
    const int active = profiles().getActiveProfile()->getIndex();
    if (active < static_cast<int>(m_slots.size())) m_slots[static_cast<std::size_t>(active)]->setSelected(true);
}

void ProfilesWindow::release()
{
    // The buttons go with the tree.
    m_slots.clear();
    Scene::release();
}

void ProfilesWindow::startComing()
{
    updateButtons();
    if (!profiles().hasInitializedProfile()) {
        profiles().setActiveProfileIndex(0);
        askName(0, false);
    }
}

void ProfilesWindow::onFreezeChanged(bool)
{
    refreshSlotTexts();
    if (StoryManager* story = storyManager()) story->load();
}

void ProfilesWindow::onActiveChanged(bool active)
{
    Scene::onActiveChanged(active);
    if (active) {
        s_instance = this;
    } else if (s_instance == this) {
        s_instance = nullptr;
    }
}

void ProfilesWindow::onClick(XButton* button)
{
    if (!button) return;
    const std::string& name = button->NodeName();
    if (name == "btnNew") {
        for (int i = 0; i < usableSlotCount(); ++i) {
            if (!profiles().getProfile(i)->isInitialized()) {
                askName(i, false);
                break;
            }
        }
        return;
    }
    if (name == "btnDelete") {
        SceneManager* manager = SceneManager::getInstance();
        DialogWindow* dialog = manager ? manager->createDialogWindow(DELETE_DIALOG) : nullptr;
        if (!dialog) return;
        std::string text = TextManager::getInstance()->getText("MESSAGES.DELETE_PLAYER_PROFILE");
        const std::size_t at = text.find(NAME_PLACEHOLDER);
        if (at != std::string::npos) {
            text.replace(at, std::string(NAME_PLACEHOLDER).size(), profiles().getActiveProfile()->getName());
        }
        dialog->setTextAsIs(text);
        dialog->setCallback(&ProfilesWindow::onDeleteConfirmed);
        manager->changeSceneFromCurrent(dialog);
        return;
    }
    const auto slot = std::find(m_slots.begin(), m_slots.end(), button);
    if (slot != m_slots.end()) {
        const int index = static_cast<int>(slot - m_slots.begin());
        const Profile* profile = profiles().getProfile(index);
        if (index == profiles().getActiveProfile()->getIndex() || (profile && profile->isInitialized())) {
            selectSlot(index);
        } else if (profile) {
            askName(index, true);
        }
        return;
    }
    Scene::onClick(button);
}

void ProfilesWindow::onDeleteConfirmed()
{
    if (s_instance && s_instance->isActive()) s_instance->deleteActiveProfile();
}

int ProfilesWindow::onNameEntered(const std::string& name)
{
    if (!s_instance || !s_instance->isActive()) return 0;
    return s_instance->acceptName(name);
}

void ProfilesWindow::deleteActiveProfile()
{
    std::vector<bool> used;
    for (int i = 0; i < usableSlotCount(); ++i) used.push_back(profiles().getProfile(i)->isInitialized());
    const int replacement = chooseReplacement(used, profiles().getActiveProfile()->getIndex());
    profiles().getActiveProfile()->reset();
    if (replacement >= 0) selectSlot(replacement);
    if (StoryManager* story = storyManager()) story->init();
    refreshSlotTexts();
}

int ProfilesWindow::acceptName(const std::string& name)
{
    const int check = profiles().checkProfileName(name);
    if (check != 0) {
        const char* id = check == 2 ? "MESSAGES.PROFILE_NAME_ALREADY_EXISTS" : "MESSAGES.WRONG_PROFILE_NAME";
        DialogWindow::showMessage(INFO_WINDOW, TextManager::getInstance()->getText(id));
        return check;
    }
    selectSlot(m_pendingSlot);
    profiles().getActiveProfile()->setName(name);
    refreshSlotTexts();
    m_pendingSlot = 0;
    return 0;
}

void ProfilesWindow::selectSlot(int index)
{
    for (XButton* slot : m_slots) slot->setSelected(false);
    profiles().setActiveProfileIndex(index);
    const int active = profiles().getActiveProfile()->getIndex();
    if (active < static_cast<int>(m_slots.size())) m_slots[static_cast<std::size_t>(active)]->setSelected(true);
    if (StoryManager* story = storyManager()) story->load();
}

void ProfilesWindow::askName(int index, bool deselect)
{
    m_pendingSlot = index;
    if (deselect && index < static_cast<int>(m_slots.size())) m_slots[static_cast<std::size_t>(index)]->setSelected(false);
    InputWindow::show(&ProfilesWindow::onNameEntered);
}

void ProfilesWindow::refreshSlotTexts()
{
    for (int i = 0; i < usableSlotCount(); ++i) {
        m_slots[static_cast<std::size_t>(i)]->setText(profiles().getProfile(i)->getName());
    }
    updateButtons();
}

void ProfilesWindow::updateButtons()
{
    const bool used = profiles().hasInitializedProfile();
    setNodeEnabled("btnDone", used);
    setNodeEnabled("btnDelete", used);
}

int ProfilesWindow::usableSlotCount() const
{
    return std::min(static_cast<int>(m_slots.size()), static_cast<int>(ProfileManager::PROFILE_COUNT));
}
