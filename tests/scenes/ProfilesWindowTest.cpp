// The profiles window: which slot replaces a deleted profile, choosing,
// naming and deleting profiles through its buttons and the dialog and input
// windows, and callbacks that come after the window they belong to.

#include "tests/support/WindowTestFixture.h"

#include "engine/nodes/KrTextBox.h"
#include "engine/widgets/XKrTextWidget.h"
#include "scenes/DialogWindow.h"
#include "scenes/InputWindow.h"
#include "scenes/ProfilesWindow.h"
#include "scenes/XButton.h"

#include <string>
#include <vector>

namespace {

TEST(ProfilesWindowReplacementTest, TheNextUsedSlotElseTheNearestBelowElseTheFirstAbove)
{
    struct Case {
        std::vector<bool> used;
        int active;
        int replacement;
    };
    const Case cases[] = {
        {{true, true, false, true}, 1, 0},
        {{true, true, false, true}, 0, 1},
        {{false, true, false, true}, 3, 1},
        {{true, false, true, true}, 2, 3},
        {{true, false, false, true}, 0, 3},
        {{false, true, false, false}, 1, -1},
        {{true, false, false, false}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("active " + std::to_string(c.active));
        EXPECT_EQ(ProfilesWindow::chooseReplacement(c.used, c.active), c.replacement);
    }
}

class ProfilesWindowTest : public windowtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        showHall();
    }

    // Players in the slots given, the active one last.
    void givePlayers(const std::vector<int>& slots, int active)
    {
        const char* names[] = {"Ada", "Bo", "Cy", "Di"};
        for (int slot : slots) profiles().getProfile(slot)->setName(names[slot]);
        profiles().setActiveProfileIndex(active);
    }

    ProfilesWindow* openWindow()
    {
        ProfilesWindow* window = manager->createProfilesWindow("Profiles");
        EXPECT_NE(window, nullptr);
        if (window) open(window);
        return window;
    }

    void click(Scene* scene, const std::string& name)
    {
        XButton* button = scene->getButtonByName(name);
        ASSERT_NE(button, nullptr) << name;
        scene->onClick(button);
        settle();
    }

    DialogWindow* dialog() { return dynamic_cast<DialogWindow*>(manager->getScene("DialogWindow")); }
    InputWindow* input() { return dynamic_cast<InputWindow*>(manager->getScene("InputWindow")); }

    std::string slotText(ProfilesWindow* window, int slot)
    {
        KrTextBox* box = window->getSlots()[static_cast<std::size_t>(slot)]->getText(XButton::NORMAL);
        return box ? box->GetLineText(0) : "";
    }

    std::vector<int> selectedSlots(ProfilesWindow* window)
    {
        std::vector<int> selected;
        for (std::size_t i = 0; i < window->getSlots().size(); ++i) {
            if (window->getSlots()[i]->isSelected()) selected.push_back(static_cast<int>(i));
        }
        return selected;
    }

    // Types the name into the input window and presses Return.
    void enterName(const std::string& name)
    {
        ASSERT_EQ(topName(), "InputWindow");
        input()->setText(name);
        SDL_KeyboardEvent enter = keyDown(SDLK_RETURN, '\r');
        input()->getEditBox()->KeyEvent(enter);
        settle();
    }
};

TEST_F(ProfilesWindowTest, DeletingTheActiveProfileSelectsItsReplacement)
{
    struct Case {
        int active;
        int replacement;
    };
    for (const Case c : {Case{1, 0}, Case{0, 1}}) {
        SCOPED_TRACE("active " + std::to_string(c.active));
        for (int i = 0; i < ProfileManager::PROFILE_COUNT; ++i) profiles().getProfile(i)->reset();
        givePlayers({0, 1, 3}, c.active);
        const std::string deleted = profiles().getActiveProfile()->getName();
        ProfilesWindow* window = openWindow();
        ASSERT_EQ(window->getSlots().size(), 4u);

        click(window, "btnDelete");
        ASSERT_EQ(topName(), "DialogWindow");
        EXPECT_EQ(dialog()->getTextBox()->GetLineText(0), "Delete " + deleted + "?");
        click(dialog(), "btnYes");

        EXPECT_EQ(topName(), "Profiles");
        EXPECT_EQ(profiles().getActiveProfile()->getIndex(), c.replacement);
        EXPECT_FALSE(profiles().getProfile(c.active)->isInitialized());
        EXPECT_EQ(selectedSlots(window), std::vector<int>{c.replacement});
        // As slot 2, free all along, shows it: the free slots' label is
        // taken from the text table when the profiles are first loaded,
        // which may be before this test's table.
        EXPECT_EQ(slotText(window, c.active), slotText(window, 2));
        EXPECT_FALSE(slotText(window, 2).empty());
        EXPECT_TRUE(window->getButtonByName("btnDone")->IsEnabled());
        manager->changeSceneFromCurrentToPrevious();
        settle();
    }
}

TEST_F(ProfilesWindowTest, DeletingTheOnlyProfileLeavesNoneAndDisablesDoneAndDelete)
{
    givePlayers({2}, 2);
    ProfilesWindow* window = openWindow();
    EXPECT_TRUE(window->getButtonByName("btnDelete")->IsEnabled());
    click(window, "btnDelete");
    click(dialog(), "btnYes");
    EXPECT_FALSE(profiles().hasInitializedProfile());
    EXPECT_FALSE(window->getButtonByName("btnDone")->IsEnabled());
    EXPECT_FALSE(window->getButtonByName("btnDelete")->IsEnabled());
    // Back on top without any player, the window asks for the first one.
    EXPECT_EQ(topName(), "InputWindow");
    EXPECT_EQ(profiles().getActiveProfile()->getIndex(), 0);
}

TEST_F(ProfilesWindowTest, ALaterUseOfTheDialogWindowDoesNotDeleteTheProfile)
{
    givePlayers({0, 1}, 1);
    ProfilesWindow* window = openWindow();
    click(window, "btnDelete");
    click(dialog(), "btnNo");
    ASSERT_EQ(topName(), "Profiles");

    // A script asks something else in the same window, over the profiles.
    DialogWindow* question = manager->createDialogWindow("DialogWindow");
    question->setTextAsIs("Quit?");
    open(question);
    click(question, "btnYes");
    EXPECT_TRUE(profiles().getProfile(1)->isInitialized());
    EXPECT_EQ(profiles().getActiveProfile()->getIndex(), 1);

    // Nor does a deletion confirmed after the window has gone.
    click(window, "btnDelete");
    DialogWindow::Callback deletion = dialog()->getCallback();
    ASSERT_NE(deletion, nullptr);
    click(dialog(), "btnNo");
    manager->changeSceneFromCurrentToPrevious();
    settle();
    ASSERT_EQ(topName(), "Hall");
    EXPECT_EQ(ProfilesWindow::getActiveInstance(), nullptr);
    deletion();
    EXPECT_TRUE(profiles().getProfile(1)->isInitialized());
}

TEST_F(ProfilesWindowTest, AFreeSlotAsksForANameThatMustBeNewAndFitting)
{
    givePlayers({0}, 0);
    ProfilesWindow* window = openWindow();
    EXPECT_EQ(slotText(window, 0), "Ada");
    click(window, "btnSlot3");
    EXPECT_EQ(window->getPendingSlot(), 2);
    EXPECT_EQ(selectedSlots(window), std::vector<int>{0});

    struct Case {
        const char* name;
        const char* message;
    };
    for (const Case c : {Case{"ADA", "Taken"}, Case{" ada ", "Taken"}, Case{"   ", "Wrong"},
                         Case{"Cy#ff0000", "Wrong"}}) {
        SCOPED_TRACE(c.name);
        enterName(c.name);
        ASSERT_EQ(topName(), "InfoWindow");
        auto* info = dynamic_cast<DialogWindow*>(manager->getScene("InfoWindow"));
        EXPECT_EQ(info->getTextBox()->GetLineText(0), c.message);
        click(info, "btnYes");
        EXPECT_EQ(topName(), "InputWindow") << "the input window stays for another try";
    }
    EXPECT_FALSE(profiles().getProfile(2)->isInitialized());

    enterName("  Cy ");
    EXPECT_EQ(topName(), "Profiles");
    EXPECT_TRUE(profiles().getProfile(2)->isInitialized());
    EXPECT_EQ(profiles().getProfile(2)->getName(), "Cy") << "kept without the blanks";
    EXPECT_EQ(profiles().getActiveProfile()->getIndex(), 2);
    EXPECT_EQ(selectedSlots(window), std::vector<int>{2});
    EXPECT_EQ(slotText(window, 2), "Cy");

    click(window, "btnSlot1");
    EXPECT_EQ(profiles().getActiveProfile()->getIndex(), 0);
    EXPECT_EQ(selectedSlots(window), std::vector<int>{0});
}

TEST_F(ProfilesWindowTest, CancellingANewNameKeepsTheActiveSlot)
{
    givePlayers({0, 1}, 1);
    ProfilesWindow* window = openWindow();
    click(window, "btnNew");
    EXPECT_EQ(window->getPendingSlot(), 2);
    ASSERT_EQ(topName(), "InputWindow");
    EXPECT_TRUE(input()->getButtonByName("btnNo")->IsEnabled());
    click(input(), "btnNo");
    EXPECT_EQ(topName(), "Profiles");
    EXPECT_EQ(profiles().getActiveProfile()->getIndex(), 1);
    EXPECT_FALSE(profiles().getProfile(2)->isInitialized());
}

TEST_F(ProfilesWindowTest, AFirstRunAsksForTheFirstPlayerAtOnce)
{
    profiles().setActiveProfileIndex(3);
    ProfilesWindow* window = openWindow();
    ASSERT_EQ(topName(), "InputWindow");
    EXPECT_FALSE(input()->getButtonByName("btnNo")->IsEnabled());
    EXPECT_FALSE(window->getButtonByName("btnDone")->IsEnabled());
    EXPECT_EQ(profiles().getActiveProfile()->getIndex(), 0);
    enterName("Ada");
    EXPECT_TRUE(profiles().getProfile(0)->isInitialized());
    EXPECT_TRUE(window->getButtonByName("btnDone")->IsEnabled());
}

}  // namespace
