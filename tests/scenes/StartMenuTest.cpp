// The start menu: the active player's name, and the first player's name
// asked for whenever the menu is on top without any player.

#include "tests/support/WindowTestFixture.h"

#include "engine/nodes/KrTextBox.h"
#include "engine/widgets/XKrTextWidget.h"
#include "scenes/InputWindow.h"
#include "scenes/StartMenu.h"
#include "scenes/XButton.h"

#include <string>

namespace {

class StartMenuTest : public windowtest::WindowTest {
protected:
    StartMenu* showMenu()
    {
        StartMenu* menu = manager->createStartMenu("Menu");
        EXPECT_NE(menu, nullptr);
        if (menu) open(menu);
        return menu;
    }

    std::string shownName(StartMenu* menu) { return menu->getProfileNameBox()->GetLineText(0); }

    InputWindow* input() { return dynamic_cast<InputWindow*>(manager->getScene("InputWindow")); }
};

TEST_F(StartMenuTest, AFirstRunAsksForTheFirstPlayerAndShowsTheName)
{
    profiles().setActiveProfileIndex(2);
    StartMenu* menu = showMenu();
    ASSERT_NE(menu->getProfileNameBox(), nullptr);
    EXPECT_EQ(shownName(menu), "");
    ASSERT_EQ(topName(), "InputWindow");
    EXPECT_FALSE(input()->getButtonByName("btnNo")->IsEnabled());

    // A "#" would turn into colour marks where the name is shown; blanks
    // would show no name at all.
    for (const char* refused : {"A#b", "   "}) {
        SCOPED_TRACE(refused);
        input()->setText(refused);
        input()->onClick(input()->getButtonByName("btnYes"));
        settle();
        ASSERT_EQ(topName(), "InfoWindow");
        EXPECT_FALSE(profiles().hasInitializedProfile());
        manager->changeSceneFromCurrentToPrevious();
        settle();
        ASSERT_EQ(topName(), "InputWindow");
    }

    input()->setText(" Ada  ");
    input()->onClick(input()->getButtonByName("btnYes"));
    settle();
    EXPECT_EQ(topName(), "Menu");
    EXPECT_TRUE(profiles().getProfile(0)->isInitialized());
    EXPECT_EQ(profiles().getActiveProfile()->getIndex(), 0);
    EXPECT_EQ(profiles().getProfile(0)->getName(), "Ada");
    EXPECT_EQ(shownName(menu), "Ada");
}

TEST_F(StartMenuTest, AMenuWithAPlayerShowsTheNameAndAsksNothing)
{
    profiles().getProfile(1)->setName("Bo");
    profiles().setActiveProfileIndex(1);
    StartMenu* menu = showMenu();
    EXPECT_EQ(topName(), "Menu");
    EXPECT_EQ(shownName(menu), "Bo");
    EXPECT_EQ(StartMenu::getActiveInstance(), menu);
    menu->setProfileName("Someone");
    EXPECT_EQ(shownName(menu), "Someone");
}

TEST_F(StartMenuTest, ALeftMenuIsNoLongerReachedByTheCallback)
{
    profiles().getProfile(0)->setName("Ada");
    showMenu();
    showHall();
    EXPECT_EQ(manager->getScene("Menu"), nullptr) << "left behind and deleted";
    EXPECT_EQ(StartMenu::getActiveInstance(), nullptr);
}

}  // namespace
