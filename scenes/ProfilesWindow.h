#pragma once

#include "scenes/Scene.h"

#include <string>
#include <vector>

class XButton;

// The players' window: one selectable button per profile slot ("::btnSlot1",
// "::btnSlot2", ...). A click on a used slot makes its profile the active
// one, a click on a free slot (or "btnNew") asks for a name in the input
// window, and "btnDelete" deletes the active profile once the player has
// confirmed it in the dialog window "DialogWindow". "btnDone" and
// "btnDelete" work only while some profile is in use.
//
// The dialog and input windows call back through plain functions, which
// reach the window on screen through a program-wide pointer; it is set
// while the window is active and cleared when it goes off screen or is
// deleted, so a late or reused callback finds no window and does nothing.
class ProfilesWindow : public Scene {
public:
    explicit ProfilesWindow(const std::string& name);
    ~ProfilesWindow() override;

    // The active profiles window; null when none is on screen.
    static ProfilesWindow* getActiveInstance() { return s_instance; }

    // The slot that replaces the active one when it is deleted: the next
    // slot when it is used, else the nearest used slot below, else the first
    // used one above; -1 when no other slot is used.
    static int chooseReplacement(const std::vector<bool>& used, int active);

    // The base init, then the slot buttons; the active profile's is selected.
    void init() override;
    void release() override;
    // Without the base behaviour: the buttons fit the profiles, and on a
    // first run the first slot asks for its player's name.
    void startComing() override;
    // Slot texts and the story of the active profile, whenever a window
    // over this one opens or closes.
    void onFreezeChanged(bool frozen) override;
    void onActiveChanged(bool active) override;
    void onClick(XButton* button) override;

    const std::vector<XButton*>& getSlots() const { return m_slots; }
    int getPendingSlot() const { return m_pendingSlot; }

private:
    static void onDeleteConfirmed();
    static int onNameEntered(const std::string& name);

    void deleteActiveProfile();
    int acceptName(const std::string& name);
    void selectSlot(int index);
    void askName(int index, bool deselect);
    void refreshSlotTexts();
    void updateButtons();
    // The slots that have a profile.
    int usableSlotCount() const;

    static ProfilesWindow* s_instance;

    std::vector<XButton*> m_slots;
    int m_pendingSlot = 0;
};
