// Text fields deleted by the calls they make, and deleted outside a tree,
// checked by the engine built with AddressSanitizer: a use after free or a
// leaked part fails the test.
#include "engine/widgets/XKrTextWidget.h"

#include "engine/nodes/KrTextBox.h"
#include "engine/widgets/XKrTextWidgetListener.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/WidgetTestTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

SDL_Event keyDown(SDLKey symbol, unsigned unicode)
{
    SDL_Event event = widgetevents::keyDown(symbol);
    event.key.keysym.unicode = static_cast<Uint16>(unicode);
    return event;
}

class HookListener : public IKrWidgetListener {
public:
    bool onWidgetEvent(KrWidget*, const KrWidgetEvent&) override
    {
        if (hook) hook();
        return true;
    }
    std::function<void()> hook;
};

class HookKeyListener : public XKrTextWidgetListener {
public:
    bool allowChar(const SDL_KeyboardEvent&) override
    {
        calls.push_back("allow");
        if (onAllow) onAllow();
        return true;
    }
    void afterKey(const SDL_KeyboardEvent&) override { calls.push_back("after"); }
    std::function<void()> onAllow;
    std::vector<std::string> calls;
};

class KrTextWidgetLifetimeTest : public ::testing::Test {
protected:
    XKrTextWidget* addField()
    {
        auto* field = new XKrTextWidget(200, 20, true, true, true, KrScheme(m_font.get()));
        m_widgets.tree.AddNode(nullptr, field);
        return field;
    }

    std::unique_ptr<KrFontResource> m_font = fonttest::readFixedAdvanceFont();
    WidgetTestTree m_widgets;
};

TEST_F(KrTextWidgetLifetimeTest, AFieldDeletedByItsReturnListenerIsNotTouchedAgain)
{
    XKrTextWidget* field = addField();
    HookKeyListener keys;
    field->SetListener(&keys);
    HookListener pressed;
    KrNodeTree& tree = m_widgets.tree;
    pressed.hook = [&tree, field]() { tree.DeleteNode(field); };
    field->AddListener(&pressed);
    EXPECT_TRUE(m_widgets.send(keyDown(SDLK_RETURN, '\r')));
    EXPECT_TRUE(keys.calls.empty()) << "a deleted field tells its key listener nothing";
    EXPECT_EQ(WidgetTestTree::manager().KeyFocus(), nullptr);
}

TEST_F(KrTextWidgetLifetimeTest, AFieldDeletedByItsKeyListenerIsNotTouchedAgain)
{
    XKrTextWidget* field = addField();
    HookKeyListener keys;
    KrNodeTree& tree = m_widgets.tree;
    keys.onAllow = [&tree, field]() { tree.DeleteNode(field); };
    field->SetListener(&keys);
    m_widgets.send(keyDown(SDLK_a, 'a'));
    EXPECT_EQ(keys.calls, std::vector<std::string>{"allow"});
}

TEST_F(KrTextWidgetLifetimeTest, AFieldDeletedOutsideATreeTakesItsPartsAlong)
{
    XKrTextWidget* field = addField();
    field->SetText("abc");
    m_widgets.tree.RemoveNode(field);
    EXPECT_NE(field->TextBox()->LineNode(0), nullptr);
    delete field;
    EXPECT_EQ(WidgetTestTree::manager().KeyFocus(), nullptr);
}

TEST_F(KrTextWidgetLifetimeTest, AFieldNeverInATreeSetsAndReadsItsText)
{
    XKrTextWidget field(200, 20, true, true, true, KrScheme(m_font.get()));
    field.SetText("abc");
    EXPECT_EQ(field.GetText(), "abc");
    EXPECT_FALSE(field.KeyEvent(keyDown(SDLK_d, 'd').key));
    EXPECT_FALSE(field.MouseClick(0, 1, 5.0f, 5.0f, nullptr));
    EXPECT_TRUE(field.MouseClick(1, 1, 5.0f, 5.0f, nullptr));
    field.MouseInOut(0, true, nullptr);
    field.KeyFocus(true);
}

}  // namespace
