// The dialog window: its text (set before or after it is made), its button
// labels, and which buttons run its callback, send their events and close it.

#include "tests/support/WindowTestFixture.h"

#include "engine/nodes/KrTextBox.h"
#include "scenes/DialogWindow.h"
#include "scenes/XButton.h"

#include <string>

namespace {

int s_confirmations = 0;

void countConfirmation()
{
    ++s_confirmations;
}

class DialogWindowTest : public windowtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        s_confirmations = 0;
        run("events = ''\n"
            "function onYes() events = events .. 'yes ' end\n"
            "function onNo() events = events .. 'no ' end\n");
        showHall();
        window = manager->createDialogWindow("DialogWindow");
        ASSERT_NE(window, nullptr);
        window->addSceneEventAction("press_btnYes", "onYes");
        window->addSceneEventAction("press_btnNo", "onNo");
    }

    void click(const char* name)
    {
        XButton* button = window->getButtonByName(name);
        ASSERT_NE(button, nullptr) << name;
        window->onClick(button);
        settle();
    }

    DialogWindow* window = nullptr;
};

TEST_F(DialogWindowTest, EveryButtonSendsItsEventAndClosesOnlyConfirmRunsTheCallback)
{
    struct Case {
        const char* button;
        bool withCallback;
        int confirmations;
        bool confirmed;
        const char* events;
    };
    const Case cases[] = {
        {"btnYes", true, 1, true, "yes "},
        {"btnNo", true, 0, false, "no "},
        {"btnYes", false, 0, true, "yes "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.withCallback ? " with a callback" : " without a callback"));
        s_confirmations = 0;
        run("events = ''");
        window->setCallback(c.withCallback ? &countConfirmation : nullptr);
        open(window);
        ASSERT_EQ(topName(), "DialogWindow");
        EXPECT_FALSE(window->isConfirmed()) << "each showing starts unconfirmed";

        click(c.button);
        EXPECT_EQ(s_confirmations, c.confirmations);
        EXPECT_EQ(window->isConfirmed(), c.confirmed);
        EXPECT_EQ(evaluate("events"), c.events);
        EXPECT_EQ(topName(), "Hall") << "the window closed";
    }
}

TEST_F(DialogWindowTest, AReusedWindowDoesNotRunTheCallbackOfTheOneBefore)
{
    // Shown with a callback and dismissed, then shown again for another
    // message without one: its confirmation must not run the first action.
    window->setCallback(&countConfirmation);
    open(window);
    click("btnNo");
    EXPECT_EQ(window->getCallback(), nullptr);

    DialogWindow* again = manager->createDialogWindow("DialogWindow");
    ASSERT_EQ(again, window);
    again->setTextAsIs("Something else");
    open(again);
    click("btnYes");
    EXPECT_EQ(s_confirmations, 0);
}

TEST_F(DialogWindowTest, TextsGoToTheTitleAndTheButtons)
{
    window->setText("MESSAGES.WRONG_PROFILE_NAME");
    ASSERT_NE(window->getTextBox(), nullptr);
    EXPECT_EQ(window->getTextBox()->GetLineText(0), "Wrong");

    window->setButtonTextAsIs("btnNo", "Keep");
    ASSERT_NE(window->getButtonByName("btnNo")->getText(XButton::NORMAL), nullptr);
    EXPECT_EQ(window->getButtonByName("btnNo")->getText(XButton::NORMAL)->GetLineText(0), "Keep");
    window->setButtonText("btnYes", "MESSAGES.PROFILE_NAME_ALREADY_EXISTS");
    EXPECT_EQ(window->getButtonByName("btnYes")->getText(XButton::NORMAL)->GetLineText(0), "Taken");

    window->setButtonTextAsIs("btnMissing", "x");
    window->setButtonTextAsIs("plain", "x");
    const std::string errors = allLinesOf("ERROR");
    EXPECT_NE(errors.find("No predefined Button object for DialogWindow, node name = <btnMissing>!"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("Predefined Button object for DialogWindow is not an instance of XButton type, node name = "
                          "<plain>!"),
              std::string::npos)
        << errors;
}

TEST_F(DialogWindowTest, ATextSetBeforeInitIsShownOnceTheWindowIsMade)
{
    auto* early = new DialogWindow("InfoWindow");
    early->setTextAsIs("Set early");
    manager->initNewScene(early);
    ASSERT_NE(early->getTextBox(), nullptr);
    EXPECT_EQ(early->getTextBox()->GetLineText(0), "Set early");
}

TEST_F(DialogWindowTest, AWindowWithoutTitleBoxSaysSo)
{
    writeFile("data/scenes/init_InfoWindow.xml", "<Scene><Node name='txtTitle'/></Scene>");
    DialogWindow* info = manager->createDialogWindow("InfoWindow");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getTextBox(), nullptr);
    info->setTextAsIs("kept");
    EXPECT_NE(allLinesOf("ERROR").find("Predefined object for DialogWindow text is not an instance of Textbox type, "
                                       "node name = <txtTitle>!"),
              std::string::npos);
}

}  // namespace
