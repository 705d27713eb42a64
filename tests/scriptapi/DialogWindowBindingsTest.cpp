// The dialog window as scripts see it: made by the scene manager, typed as
// a dialog window, its texts set by id or as they stand.
#include "engine/nodes/KrTextBox.h"
#include "scenes/DialogWindow.h"
#include "scenes/XButton.h"
#include "tests/support/WindowTestFixture.h"

#include <luabind/object.hpp>

namespace {

class DialogWindowBindingsTest : public windowtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        luabind::globals(state())["scenes"] = manager.get();
    }
};

TEST_F(DialogWindowBindingsTest, TheFactoryGivesADialogWindowWhoseTextsScriptsSet)
{
    run("window = scenes:createDialogWindow('DialogWindow')\n"
        "window:setText('MESSAGES.WRONG_PROFILE_NAME')\n"
        "window:setButtonText('btnYes', 'MESSAGES.PROFILE_NAME_ALREADY_EXISTS')\n"
        "window:setButtonTextAsIs('btnNo', 'Stay')\n"
        "title = window:getNodeByName('txtTitle')\n"
        "scenes:changeSceneFromCurrent(window)");

    auto* made = dynamic_cast<DialogWindow*>(manager->getScene("DialogWindow"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(luabind::object_cast_nothrow<DialogWindow*>(luabind::globals(state())["window"]).get_value_or(nullptr),
              made);
    EXPECT_EQ(made->getTextBox()->GetLineText(0), "Wrong");
    EXPECT_EQ(made->getButtonByName("btnYes")->getText(XButton::NORMAL)->GetLineText(0), "Taken");
    EXPECT_EQ(made->getButtonByName("btnNo")->getText(XButton::NORMAL)->GetLineText(0), "Stay");
    EXPECT_EQ(evaluate("title ~= nil"), "true");

    run("window:setTextAsIs('As it stands')");
    EXPECT_EQ(made->getTextBox()->GetLineText(0), "As it stands");
    settle();
    EXPECT_EQ(topName(), "DialogWindow");
}

TEST_F(DialogWindowBindingsTest, TheProfilesAndInputWindowsComeAsScenes)
{
    run("profilesWindow = scenes:createProfilesWindow('Profiles')\n"
        "inputWindow = scenes:createInputWindow('InputWindow')\n"
        "profilesRoot = profilesWindow:getRoot()\n"
        "inputRoot = inputWindow:getRoot()");
    EXPECT_NE(manager->getScene("Profiles"), nullptr);
    EXPECT_NE(manager->getScene("InputWindow"), nullptr);
    EXPECT_EQ(evaluate("profilesRoot ~= nil"), "true");
    EXPECT_EQ(evaluate("inputWindow.setText"), "nil") << "the input window has no methods of its own for scripts";
}

}  // namespace
