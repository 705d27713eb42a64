#pragma once

#include "app/ProfileManager.h"
#include "app/TextManager.h"
#include "engine/resources/KrResourceVault.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/SceneManager.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/SceneTestFixture.h"
#include "tools/texttable/TextTableWriter.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

namespace windowtest {

// The windows as a game describes them: modal, without fades, over a plain
// scene "Hall".
constexpr const char* kSceneList =
    "<Scenes>"
    "<Scene id='Hall' fadeInTime='0' fadeOutTime='0'/>"
    "<Scene id='Menu' fadeInTime='0' fadeOutTime='0'/>"
    "<Scene id='DialogWindow' modal='1' fadeInTime='0' fadeOutTime='0'/>"
    "<Scene id='InfoWindow' modal='1' fadeInTime='0' fadeOutTime='0'/>"
    "<Scene id='InputWindow' modal='1' fadeInTime='0' fadeOutTime='0'/>"
    "<Scene id='Profiles' modal='1' fadeInTime='0' fadeOutTime='0'/>"
    "</Scenes>";

// A game button of that name with a text box for its label.
inline std::string button(const std::string& name, const std::string& attributes = "")
{
    return "<Button name='" + name + "' " + attributes +
           "><Sensor width='50' height='20'/>"
           "<Text id='LABEL' font='FIXED' align='left' width='200' height='20'/></Button>";
}

inline std::string messageWindowFile()
{
    return "<Scene><Textbox name='txtTitle' width='300' height='40' font='FIXED' align='left'/>" + button("btnYes") +
           button("btnNo") + "<Node name='plain'/></Scene>";
}

// Profile slots 1 to 4 of the profiles window, then its other buttons.
inline std::string profilesWindowFile()
{
    std::string slots;
    for (int n = 1; n <= ProfileManager::PROFILE_COUNT; ++n) slots += button("btnSlot" + std::to_string(n), "selectable='1'");
    return "<Scene>" + slots + button("btnNew") + button("btnDelete") + button("btnDone") + "</Scene>";
}

// Scenes and windows under a scene manager, in the font "FIXED" (every
// character 10 pixels wide) and with a text table of the test's own; the
// four profiles start unused.
class WindowTest : public scenetest::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        start();
        setFontVault(m_fonts.get());
        std::filesystem::create_directories("data/scenes");
        writeFile("data/scenes/scenes.xml", kSceneList);
        writeFile("data/scenes/init_Hall.xml", "<Scene/>");
        writeFile("data/scenes/init_Menu.xml",
                  "<Scene><Textbox name='txtCurrentProfileName' width='300' height='20' font='FIXED' "
                  "align='left'/></Scene>");
        writeFile("data/scenes/init_DialogWindow.xml", messageWindowFile());
        writeFile("data/scenes/init_InfoWindow.xml", messageWindowFile());
        writeFile("data/scenes/init_InputWindow.xml",
                  "<Scene><Editbox name='ebName' width='200' height='20' font='FIXED' capacity='12'/>" +
                      button("btnYes") + button("btnNo") + "</Scene>");
        writeFile("data/scenes/init_Profiles.xml", profilesWindowFile());
        texttable::TextTableWriter table;
        table.Add("LABEL", "label");
        table.Add("MESSAGES.DELETE_PLAYER_PROFILE", "Delete {PROFILE_NAME}?");
        table.Add("MESSAGES.PROFILE_NAME_ALREADY_EXISTS", "Taken");
        table.Add("MESSAGES.WRONG_PROFILE_NAME", "Wrong");
        table.Add("MESSAGES.PROFILE_FILE_CORRUPTED", "Damaged");
        table.Add("PROFILES.DEFAULT_EMPTY_PROFILE_NAME", "Empty slot");
        std::string error;
        ASSERT_TRUE(table.WriteFile("text.dat", error)) << error;
        ASSERT_TRUE(TextManager::getInstance()->load("text.dat"));
        for (int i = 0; i < ProfileManager::PROFILE_COUNT; ++i) profiles().getProfile(i)->reset();
        profiles().setActiveProfileIndex(0);
        manager = std::make_unique<SceneManager>();
    }

    void TearDown() override
    {
        manager.reset();
        setFontVault(nullptr);
        SceneTest::TearDown();
    }

    // Frames of 50 ms until no change runs.
    void settle()
    {
        for (int frame = 0; frame < 20 && (frame == 0 || manager->isChangeRunning()); ++frame) manager->update(0.05f);
    }

    // The hall on screen, as the scene the windows open over.
    Scene* showHall()
    {
        Scene* hall = manager->createScene("Hall");
        manager->changeSceneFromCurrent(hall);
        settle();
        return hall;
    }

    // Shows a window over the current scene and lets the change end.
    void open(Scene* window)
    {
        manager->changeSceneFromCurrent(window);
        settle();
    }

    std::string topName() const
    {
        const Scene* top = manager->getActiveScene();
        return top ? top->getName() : "";
    }

    // A key going down that types character (0 for none).
    static SDL_KeyboardEvent keyDown(SDLKey key, Uint16 character, SDLMod modifiers = KMOD_NONE)
    {
        SDL_KeyboardEvent event{};
        event.type = SDL_KEYDOWN;
        event.state = SDL_PRESSED;
        event.keysym.sym = key;
        event.keysym.unicode = character;
        event.keysym.mod = modifiers;
        return event;
    }

    std::unique_ptr<SceneManager> manager;

private:
    static std::unique_ptr<KrResourceVault> fontVault()
    {
        vaultwriter::VaultWriter writer;
        EXPECT_TRUE(writer.AddFont(fonttest::fixedAdvanceFont("FIXED")));
        const std::string bytes = writer.Bytes();
        auto vault = std::make_unique<KrResourceVault>();
        EXPECT_TRUE(
            vault->Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), nullptr, "font.dat"));
        return vault;
    }

    std::unique_ptr<KrResourceVault> m_fonts = fontVault();
};

}  // namespace windowtest
