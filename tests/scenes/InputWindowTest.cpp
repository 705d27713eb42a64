// The input window: the characters it refuses (by character, whatever key
// types them), its confirm button that follows the text, Return, and the
// callback whose result keeps the window open or lets it close.

#include "tests/support/WindowTestFixture.h"

#include "engine/widgets/XKrTextWidget.h"
#include "scenes/InputWindow.h"
#include "scenes/XButton.h"

#include <string>

namespace {

int s_calls = 0;
int s_result = 0;
std::string s_text;

int record(const std::string& text)
{
    ++s_calls;
    s_text = text;
    return s_result;
}

class InputWindowTest : public windowtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        s_calls = 0;
        s_result = 0;
        s_text.clear();
        run("events = ''\n"
            "function onYes() events = events .. 'yes ' end\n"
            "function onNo() events = events .. 'no ' end\n");
        showHall();
        InputWindow::show(&record);
        settle();
        window = dynamic_cast<InputWindow*>(manager->getScene("InputWindow"));
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(topName(), "InputWindow");
        ASSERT_NE(window->getEditBox(), nullptr);
        window->addSceneEventAction("press_btnYes", "onYes");
        window->addSceneEventAction("press_btnNo", "onNo");
    }

    void key(SDLKey symbol, Uint16 character, SDLMod modifiers = KMOD_NONE)
    {
        window->getEditBox()->KeyEvent(keyDown(symbol, character, modifiers));
    }

    bool confirmEnabled() { return window->getButtonByName("btnYes")->IsEnabled(); }

    InputWindow* window = nullptr;
};

TEST_F(InputWindowTest, RefusesAmpersandQuoteAndBackquoteByTheCharacterTyped)
{
    struct Case {
        SDLKey key;
        Uint16 character;
        SDLMod modifiers;
        const char* typed;
    };
    const Case cases[] = {
        {SDLK_a, 'a', KMOD_NONE, "a"},
        {SDLK_7, '7', KMOD_NONE, "7"},
        // Shift+7 on a common layout: the key is 7, the character "&".
        {SDLK_7, '&', KMOD_LSHIFT, ""},
        {SDLK_AMPERSAND, '&', KMOD_NONE, ""},
        {SDLK_QUOTE, '\'', KMOD_NONE, ""},
        {SDLK_BACKQUOTE, '`', KMOD_NONE, ""},
        // A layout whose "&" key types a digit: the digit passes.
        {SDLK_AMPERSAND, '1', KMOD_NONE, "1"},
        {SDLK_QUOTE, '"', KMOD_LSHIFT, "\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("character ") + static_cast<char>(c.character));
        window->setText("");
        key(c.key, c.character, c.modifiers);
        EXPECT_EQ(window->getText(), c.typed);
    }
}

TEST_F(InputWindowTest, TheConfirmButtonFollowsTheTextAndReturnConfirms)
{
    EXPECT_FALSE(confirmEnabled()) << "nothing typed yet";
    key(SDLK_RETURN, '\r');
    EXPECT_EQ(s_calls, 0) << "Return does nothing while the button is disabled";

    key(SDLK_b, 'B', KMOD_LSHIFT);
    EXPECT_TRUE(confirmEnabled());
    key(SDLK_BACKSPACE, '\b');
    EXPECT_FALSE(confirmEnabled());
    key(SDLK_b, 'b');
    key(SDLK_o, 'o');
    key(SDLK_KP_ENTER, '\r');
    settle();
    EXPECT_EQ(s_calls, 1);
    EXPECT_EQ(s_text, "bo");
    EXPECT_TRUE(window->isConfirmed());
    EXPECT_EQ(evaluate("events"), "yes ");
    EXPECT_EQ(topName(), "Hall");
}

TEST_F(InputWindowTest, ARefusedTextKeepsTheWindowOpenWithoutAnEvent)
{
    struct Case {
        const char* button;
        int result;
        int calls;
        const char* events;
        const char* top;
    };
    const Case cases[] = {
        {"btnYes", 2, 1, "", "InputWindow"},
        {"btnYes", 0, 1, "yes ", "Hall"},
        {"btnNo", 0, 0, "no ", "Hall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with result " + std::to_string(c.result));
        if (topName() != "InputWindow") {
            InputWindow::show(&record);
            settle();
        }
        s_calls = 0;
        s_result = c.result;
        run("events = ''");
        window->setText("Ada");
        window->onClick(window->getButtonByName(c.button));
        settle();
        EXPECT_EQ(s_calls, c.calls);
        EXPECT_EQ(evaluate("events"), c.events);
        EXPECT_EQ(topName(), c.top);
    }
}

// Names end up in lists and on buttons, where blanks at their ends cannot
// be seen.
TEST_F(InputWindowTest, TheCallbackGetsTheTextWithoutTheBlanksAtItsEnds)
{
    s_result = 2;
    const struct {
        const char* typed;
        const char* handed;
    } cases[] = {{" Bo  ", "Bo"},
                 {"\xA0"
                  "Bo\t",
                  "Bo"},
                 {"B o", "B o"},
                 {"   ", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        window->setText(c.typed);
        window->onClick(window->getButtonByName("btnYes"));
        EXPECT_EQ(s_text, c.handed);
        EXPECT_EQ(window->getText(), c.typed) << "the entry stays as typed";
    }
}

TEST_F(InputWindowTest, CancelWorksOnlyOnceSomeProfileIsInUseAndTheCallbackGoesWithTheWindow)
{
    EXPECT_FALSE(window->getButtonByName("btnNo")->IsEnabled()) << "no player yet";
    window->onClick(window->getButtonByName("btnNo"));
    settle();
    EXPECT_EQ(window->getCallback(), nullptr) << "forgotten once off screen";

    profiles().getProfile(2)->setName("Cy");
    InputWindow::show(&record);
    settle();
    EXPECT_TRUE(window->getButtonByName("btnNo")->IsEnabled());
    EXPECT_EQ(window->getText(), profiles().getInitialName());
}

}  // namespace
