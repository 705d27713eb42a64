#pragma once

#include "scenes/Scene.h"

#include <string>

class KrTextBox;

// The main menu: it shows the active player's name ("::txtCurrentProfileName")
// and, whenever it is back on top without any player, asks for the first
// player's name in the input window, after telling of damaged profile files
// once. Its buttons are ordinary scene content for the scripts.
//
// The input window calls back through a plain function, which reaches the
// menu through a program-wide pointer; it is set while the menu is active
// and cleared when the menu goes off screen or is deleted.
class StartMenu : public Scene {
public:
    static constexpr const char* NAME_PATH = "::txtCurrentProfileName";

    explicit StartMenu(const std::string& name);
    ~StartMenu() override;

    static StartMenu* getActiveInstance() { return s_instance; }

    void init() override;
    void release() override;
    // Does nothing: the menu measures no play time.
    void startComing() override {}
    void onActiveChanged(bool active) override;
    void onFreezeChanged(bool frozen) override;

    // Wrapped over the name box's lines.
    void setProfileName(const std::string& text);
    KrTextBox* getProfileNameBox() const { return m_profileNameBox; }

private:
    static int onFirstName(const std::string& name);

    void showName();

    static StartMenu* s_instance;

    KrTextBox* m_profileNameBox = nullptr;
};
