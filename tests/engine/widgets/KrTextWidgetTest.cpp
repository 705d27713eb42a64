// The one-line text field: what keys do to its text and cursor and whether
// they are taken, where a click puts the cursor, key focus, the read-only
// field's selection, the parts it builds, and its guards (text set before it
// is in a tree, characters and texts the field has no room for, a scheme
// without a font, sizes below 1).
#include "engine/widgets/KrTextWidget.h"

#include "engine/nodes/KrBox.h"
#include "engine/nodes/KrSprite.h"
#include "engine/nodes/KrTextBox.h"
#include "engine/resources/KrBoxResource.h"
#include "engine/widgets/KrBevelElement.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/WidgetTestTree.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace {

using fonttest::kAdvance;
using fonttest::kLineHeight;

// Where the tests put a field, and its size: the text box sits 1 pixel in
// (the bevel) and 5 down ((20 - 10) / 2).
constexpr int kLeft = 100;
constexpr int kTop = 100;
constexpr int kWidth = 200;
constexpr int kHeight = 20;

SDL_Event keyEvent(Uint8 type, int symbol, unsigned unicode, int modifiers)
{
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = static_cast<SDLKey>(symbol);
    event.key.keysym.mod = static_cast<SDLMod>(modifiers);
    event.key.keysym.unicode = static_cast<Uint16>(unicode);
    return event;
}

// A key as SDL reports a plain key-down: the character of a printable key.
SDL_Event keyDown(int symbol, unsigned unicode = 0, int modifiers = KMOD_NONE)
{
    return keyEvent(SDL_KEYDOWN, symbol, unicode, modifiers);
}

// Records the events the field publishes.
class EventLog : public IKrWidgetListener {
public:
    bool onWidgetEvent(KrWidget*, const KrWidgetEvent& event) override
    {
        lines.push_back(std::to_string(event.type) + (event.text ? std::string(" ") + event.text : ""));
        return true;
    }
    std::vector<std::string> lines;
};

class KrTextWidgetTest : public ::testing::Test {
protected:
    // A field on the fixed-advance font (each character 10 pixels wide) at
    // (kLeft, kTop), in the tree.
    KrTextWidget* addField(int capacity = KrTextWidget::DEFAULT_CAPACITY, bool editable = true,
                           int top = kTop, int width = kWidth)
    {
        auto* field = new KrTextWidget(capacity, width, kHeight, true, true, editable,
                                       KrScheme(m_font.get()));
        field->SetPos(static_cast<float>(kLeft), static_cast<float>(top), KR_ALL_WINDOWS);
        m_widgets.tree.AddNode(nullptr, field);
        return field;
    }

    bool send(const SDL_Event& event) { return m_widgets.send(event); }

    // "ab|c": the text with a bar where the cursor is.
    static std::string shown(const KrTextWidget& field)
    {
        std::string text = field.GetText();
        text.insert(static_cast<std::size_t>(field.Cursor()), 1, '|');
        return text;
    }

    // The field's text and cursor made to be what "ab|c" says, by keys.
    void prepare(KrTextWidget& field, const std::string& marked)
    {
        const std::size_t bar = marked.find('|');
        field.SetText(marked.substr(0, bar) + marked.substr(bar + 1));
        send(keyDown(SDLK_HOME));
        for (std::size_t i = 0; i < bar; ++i) send(keyDown(SDLK_RIGHT));
        ASSERT_EQ(shown(field), marked);
    }

    // Types keys into the focused field: a letter types itself, '<' is Home,
    // '-' Backspace and '~' Delete. Per key, 'T' when it was taken, else 'F'.
    std::string typeKeys(const std::string& keys)
    {
        std::string taken;
        for (const char key : keys) {
            SDL_Event event;
            if (key == '<') {
                event = keyDown(SDLK_HOME);
            } else if (key == '-') {
                event = keyDown(SDLK_BACKSPACE, 8);
            } else if (key == '~') {
                event = keyDown(SDLK_DELETE, 127);
            } else {
                event = keyDown(std::tolower(key), static_cast<unsigned char>(key));
            }
            taken += send(event) ? 'T' : 'F';
        }
        return taken;
    }

    static int glyphCount(const KrTextBox& box)
    {
        int count = 0;
        for (KrImNode* line = box.FirstChild(); line; line = line->NextSibling())
            for (KrImNode* glyph = line->FirstChild(); glyph; glyph = glyph->NextSibling())
                count += glyph->ToSprite() ? 1 : 0;
        return count;
    }

    std::unique_ptr<KrFontResource> m_font = fonttest::readFixedAdvanceFont();
    WidgetTestTree m_widgets;
};

TEST_F(KrTextWidgetTest, AKeyTable)
{
    const int any = KrTextWidget::NO_FILTER;
    const int digits = KrTextWidget::DIGITS;
    const int letters = KrTextWidget::LETTERS;
    const int words = KrTextWidget::LETTERS | KrTextWidget::DIGITS;
    const int blanks = KrTextWidget::WHITE_SPACE;
    const int full = 3;
    const struct {
        const char* name;
        const char* before;
        int symbol;
        unsigned unicode;
        int modifiers;
        int capacity;
        int filter;
        const char* after;
        bool taken;
    } cases[] = {
        {"a letter goes in at the cursor", "ab|c", SDLK_x, 'x', KMOD_NONE, 1000, any, "abx|c", true},
        {"into an empty field", "|", SDLK_a, 'a', KMOD_NONE, 1000, any, "a|", true},
        {"the character, not the key", "ab|", SDLK_a, 'A', KMOD_LSHIFT, 1000, any, "abA|", true},
        {"a space", "ab|", SDLK_SPACE, ' ', KMOD_NONE, 1000, any, "ab |", true},
        {"a Latin-1 letter", "ab|", SDLK_WORLD_73, 0xE9, KMOD_NONE, 1000, any, "ab\xE9|", true},
        {"above U+00FF is refused", "ab|c", SDLK_WORLD_1, 0x101, KMOD_NONE, 1000, any, "ab|c", false},
        {"the euro sign is refused", "ab|c", SDLK_e, 0x20AC, KMOD_RALT, 1000, any, "ab|c", false},
        {"a control character is not taken", "ab|", SDLK_TAB, '\t', KMOD_NONE, 1000, any, "ab|", false},
        {"nor a control key", "ab|", SDLK_a, 1, KMOD_LCTRL, 1000, any, "ab|", false},
        {"nor a key without a character", "ab|", SDLK_F1, 0, KMOD_NONE, 1000, any, "ab|", false},
        {"a full field takes and ignores", "ab|c", SDLK_d, 'd', KMOD_NONE, full, any, "ab|c", true},
        {"one short of full", "a|b", SDLK_d, 'd', KMOD_NONE, full, any, "ad|b", true},
        {"backspace", "ab|c", SDLK_BACKSPACE, 8, KMOD_NONE, 1000, any, "a|c", true},
        {"backspace at the start", "|abc", SDLK_BACKSPACE, 8, KMOD_NONE, 1000, any, "|abc", true},
        {"delete", "a|bc", SDLK_DELETE, 127, KMOD_NONE, 1000, any, "a|c", true},
        {"delete at the end", "abc|", SDLK_DELETE, 127, KMOD_NONE, 1000, any, "abc|", true},
        {"left", "ab|c", SDLK_LEFT, 0, KMOD_NONE, 1000, any, "a|bc", true},
        {"left at the start", "|abc", SDLK_LEFT, 0, KMOD_NONE, 1000, any, "|abc", true},
        {"right", "ab|c", SDLK_RIGHT, 0, KMOD_NONE, 1000, any, "abc|", true},
        {"right at the end", "abc|", SDLK_RIGHT, 0, KMOD_NONE, 1000, any, "abc|", true},
        {"home", "ab|c", SDLK_HOME, 0, KMOD_NONE, 1000, any, "|abc", true},
        {"end", "a|bc", SDLK_END, 0, KMOD_NONE, 1000, any, "abc|", true},
        {"return", "a|bc", SDLK_RETURN, '\r', KMOD_NONE, 1000, any, "a|bc", true},
        {"digits only: a letter", "1|", SDLK_a, 'a', KMOD_NONE, 1000, digits, "1|", false},
        {"digits only: a digit", "1|", SDLK_5, '5', KMOD_NONE, 1000, digits, "15|", true},
        {"digits only: editing keys still work", "12|", SDLK_BACKSPACE, 8, KMOD_NONE, 1000, digits, "1|", true},
        {"letters: an accented one", "|", SDLK_WORLD_73, 0xE9, KMOD_NONE, 1000, letters, "\xE9|", true},
        {"letters: not the multiplication sign", "|", SDLK_WORLD_55, 0xD7, KMOD_NONE, 1000, letters, "|", false},
        {"letters and digits: a space", "a|", SDLK_SPACE, ' ', KMOD_NONE, 1000, words, "a|", false},
        {"letters and digits: a digit", "a|", SDLK_7, '7', KMOD_NONE, 1000, words, "a7|", true},
        {"white space: the no-break space", "a|", SDLK_SPACE, 0xA0, KMOD_NONE, 1000, blanks, "a\xA0|", true},
        {"white space: a letter", "a|", SDLK_b, 'b', KMOD_NONE, 1000, blanks, "a|", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KrTextWidget* field = addField(c.capacity);
        field->SetInputFilter(c.filter);
        prepare(*field, c.before);
        EXPECT_EQ(send(keyDown(c.symbol, c.unicode, c.modifiers)), c.taken);
        EXPECT_EQ(shown(*field), c.after);
        EXPECT_EQ(field->TextBox()->GetLineText(0), field->GetText());
        EXPECT_EQ(field->CursorNode()->X(0), static_cast<float>(kAdvance * field->Cursor()))
            << "the cursor sits on its character";
        m_widgets.tree.DeleteNode(field);
    }
}

TEST_F(KrTextWidgetTest, OnANarrowFieldACharacterThatWouldNotFitIsNotTakenAndChangesNothing)
{
    // 42 pixels less the bevel: room for four characters.
    constexpr int narrow = 42;
    const struct {
        const char* name;
        const char* before;
        const char* keys;
        const char* taken;
        const char* after;
        int capacity;
    } cases[] = {
        {"typing past the edge", "|", "abcdef", "TTTTFF", "abcd|", 1000},
        {"before the text of a full field", "abcd|", "<X", "TF", "|abcd", 1000},
        {"inside a full field", "ab|cd", "x", "F", "ab|cd", 1000},
        {"the last character that fits", "abc|", "d", "T", "abcd|", 1000},
        {"room made by backspace", "abcd|", "-e", "TT", "abce|", 1000},
        {"room made by delete", "ab|cd", "~x", "TT", "abx|d", 1000},
        {"a full capacity takes and ignores first", "ab|", "c", "T", "ab|", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KrTextWidget* field = addField(c.capacity, true, kTop, narrow);
        prepare(*field, c.before);
        EXPECT_EQ(typeKeys(c.keys), c.taken);
        EXPECT_EQ(shown(*field), c.after);
        EXPECT_EQ(field->TextBox()->GetLineText(0), field->GetText())
            << "what is shown is what is held";
        EXPECT_EQ(field->CursorNode()->X(0), static_cast<float>(kAdvance * field->Cursor()));
        m_widgets.tree.DeleteNode(field);
    }
}

TEST_F(KrTextWidgetTest, KeyUpsAndFieldsOutsideATreeTakeNoKey)
{
    KrTextWidget* field = addField();
    field->SetText("ab");
    EXPECT_FALSE(field->KeyEvent(keyEvent(SDL_KEYUP, SDLK_c, 'c', KMOD_NONE).key));
    m_widgets.tree.RemoveNode(field);
    EXPECT_FALSE(field->KeyEvent(keyDown(SDLK_c, 'c').key));
    EXPECT_EQ(field->GetText(), "ab");
    delete field;
}

TEST_F(KrTextWidgetTest, ReturnNotifiesPressed)
{
    KrTextWidget* field = addField();
    EventLog events;
    field->AddListener(&events);
    field->SetText("go");
    EXPECT_TRUE(send(keyDown(SDLK_RETURN, '\r')));
    EXPECT_EQ(events.lines, std::vector<std::string>{"1"});
    field->RemoveListener(&events);
}

TEST_F(KrTextWidgetTest, AClickPutsTheCursorBeforeTheFirstCharacterFromThePointOn)
{
    // x from the field's left edge; the text starts 1 pixel in and each
    // character is 10 wide.
    const struct {
        int x;
        int cursor;
    } cases[] = {
        {1, 0}, {2, 1}, {11, 1}, {12, 2}, {31, 3}, {32, 4}, {45, 4}, {kWidth - 2, 4},
    };
    KrTextWidget* field = addField();
    field->SetText("abcd");
    for (const auto& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x));
        send(keyDown(SDLK_END));
        EXPECT_TRUE(send(widgetevents::press(1, kLeft + c.x, kTop + 10)));
        EXPECT_EQ(field->Cursor(), c.cursor);
        EXPECT_EQ(field->CursorNode()->X(0), static_cast<float>(kAdvance * c.cursor));
        EXPECT_FALSE(send(widgetevents::release(1, kLeft + c.x, kTop + 10))) << "only presses count";
    }
}

TEST_F(KrTextWidgetTest, EditableFieldsTakeFocusFirstComeAndByAClick)
{
    KrTextWidget* first = addField();
    KrTextWidget* second = addField(KrTextWidget::DEFAULT_CAPACITY, true, kTop + 50);
    KrEventManager& manager = WidgetTestTree::manager();
    EXPECT_EQ(manager.KeyFocus(), first);
    EXPECT_TRUE(first->CursorNode()->IsVisible(0));
    EXPECT_FALSE(second->CursorNode()->IsVisible(0));

    send(widgetevents::press(1, kLeft + 5, kTop + 55));
    send(widgetevents::release(1, kLeft + 5, kTop + 55));
    EXPECT_EQ(manager.KeyFocus(), second);
    EXPECT_FALSE(first->CursorNode()->IsVisible(0));
    EXPECT_TRUE(second->CursorNode()->IsVisible(0));
    send(keyDown(SDLK_z, 'z'));
    EXPECT_EQ(first->GetText(), "");
    EXPECT_EQ(second->GetText(), "z");

    // The pointer over the field tints its content; leaving takes it off.
    const KrColorTransform identity;
    send(widgetevents::motion(kLeft + 5, kTop + 5));
    EXPECT_EQ(first->ContentNode()->CTransform(0), first->Scheme().secondary);
    EXPECT_EQ(second->ContentNode()->CTransform(0), identity);
    send(widgetevents::motion(kLeft + 5, kTop + 200));
    EXPECT_EQ(first->ContentNode()->CTransform(0), identity);

    m_widgets.tree.DeleteNode(second);
    EXPECT_EQ(manager.KeyFocus(), nullptr) << "focus does not pass on";
    EXPECT_FALSE(send(keyDown(SDLK_z, 'z')));
    EXPECT_EQ(first->GetText(), "");
}

TEST_F(KrTextWidgetTest, AReadOnlyFieldSendsItsTextOnAPressAndTakesNoFocus)
{
    KrTextWidget* field = addField(KrTextWidget::DEFAULT_CAPACITY, false);
    field->SetText("hello");
    EventLog events;
    field->AddListener(&events);
    EXPECT_FALSE(field->CanHaveKeyFocus());
    EXPECT_EQ(WidgetTestTree::manager().KeyFocus(), nullptr);
    EXPECT_TRUE(send(widgetevents::press(1, kLeft + 5, kTop + 5)));
    EXPECT_FALSE(send(widgetevents::release(1, kLeft + 5, kTop + 5)));
    EXPECT_EQ(events.lines, std::vector<std::string>{"4 hello"});
    EXPECT_EQ(WidgetTestTree::manager().KeyFocus(), nullptr);
    EXPECT_FALSE(field->CursorNode()->IsVisible(0));
    field->RemoveListener(&events);
}

TEST_F(KrTextWidgetTest, EnteringTheTreeBuildsThePartsOnce)
{
    auto* field = new KrTextWidget(kWidth, kHeight, true, true, true, KrScheme(m_font.get()));
    EXPECT_EQ(field->Capacity(), KrTextWidget::DEFAULT_CAPACITY);
    EXPECT_EQ(field->GetTypeName(), "TextWidget");
    EXPECT_EQ(field->GetWidgetFlags(), KrWidget::INPUT_WIDGET);
    EXPECT_EQ(field->TextBox(), nullptr);
    m_widgets.tree.AddNode(nullptr, field);

    KrImNode* content = field->ContentNode();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(field->FirstChild(), content);
    EXPECT_EQ(content->NextSibling(), nullptr);
    EXPECT_EQ(field->PlateNode()->Parent(), content);
    EXPECT_EQ(field->PlateNode()->GetBoxResource()->Width(), kWidth);
    EXPECT_EQ(field->PlateNode()->GetBoxResource()->Height(), kHeight);
    EXPECT_EQ(field->PlateNode()->GetBoxResource()->Colour(), field->Scheme().primary);

    KrTextBox* box = field->TextBox();
    EXPECT_EQ(box->Parent(), content);
    EXPECT_EQ(box->Width(), kWidth - 2);
    EXPECT_EQ(box->LineCount(), 1);
    EXPECT_EQ(box->GetAlignment(), KrTextBox::LEFT);
    EXPECT_EQ(box->X(0), 1.0f);
    EXPECT_EQ(box->Y(0), static_cast<float>((kHeight - kLineHeight) / 2));

    KrBox* cursor = field->CursorNode();
    EXPECT_EQ(cursor->Parent(), box);
    EXPECT_EQ(cursor->GetBoxResource()->Width(), 2);
    EXPECT_EQ(cursor->GetBoxResource()->Height(), kLineHeight - 2);
    EXPECT_EQ(cursor->GetBoxResource()->Colour(), field->Scheme().cursor);
    EXPECT_EQ(cursor->Y(0), 1.0f);

    ASSERT_NE(field->Bevel(), nullptr);
    EXPECT_EQ(field->Bevel()->Box(0)->Parent(), content);
    EXPECT_EQ(field->Bevel()->Box(0)->Y(0), 0.0f) << "sunken: the dark line at the top";

    field->SetText("abc");
    m_widgets.tree.RemoveNode(field);
    m_widgets.tree.AddNode(nullptr, field);
    EXPECT_EQ(field->ContentNode(), content);
    EXPECT_EQ(content->NextSibling(), nullptr);
    EXPECT_EQ(field->TextBox(), box);
    EXPECT_EQ(glyphCount(*box), 3);
    EXPECT_EQ(WidgetTestTree::manager().KeyFocus(), field);
}

TEST_F(KrTextWidgetTest, WithoutBevelOrPlateTheTextStartsAtTheEdge)
{
    auto* field = new KrTextWidget(kWidth, kHeight, false, false, true, KrScheme(m_font.get()));
    m_widgets.tree.AddNode(nullptr, field);
    EXPECT_EQ(field->PlateNode(), nullptr);
    EXPECT_EQ(field->Bevel(), nullptr);
    EXPECT_EQ(field->TextBox()->Width(), kWidth);
    EXPECT_EQ(field->TextBox()->X(0), 0.0f);
}

TEST_F(KrTextWidgetTest, TextSetBeforeTheTreeIsKeptAndShownThere)
{
    auto* field = new KrTextWidget(kWidth, kHeight, true, true, true, KrScheme(m_font.get()));
    field->SetText("hello");
    EXPECT_EQ(field->GetText(), "hello");
    EXPECT_EQ(field->Cursor(), 5);
    m_widgets.tree.AddNode(nullptr, field);
    EXPECT_EQ(field->TextBox()->GetLineText(0), "hello");
    EXPECT_EQ(glyphCount(*field->TextBox()), 5);
    EXPECT_TRUE(send(keyDown(SDLK_BACKSPACE, 8)));
    EXPECT_EQ(field->GetText(), "hell");
}

TEST_F(KrTextWidgetTest, TextWiderThanTheFieldIsRefusedWithALogLine)
{
    // 198 pixels of text box: 19 characters; 42 pixels: 4.
    const struct {
        const char* name;
        int width;
        bool inTree;
        std::string text;
        bool set;
    } cases[] = {
        {"as wide as the field", kWidth, true, std::string(19, 'w'), true},
        {"a character wider", kWidth, true, std::string(20, 'w'), false},
        {"far wider", kWidth, true, std::string(25, 'w'), false},
        {"narrow, fits", 42, true, "abcd", true},
        {"narrow, too wide", 42, true, "abcde", false},
        {"before the tree, fits", 42, false, "abcd", true},
        {"before the tree, too wide", 42, false, "abcde", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* field = new KrTextWidget(c.width, kHeight, true, true, true, KrScheme(m_font.get()));
        if (c.inTree) m_widgets.tree.AddNode(nullptr, field);
        ASSERT_TRUE(field->SetText("ok"));
        if (c.inTree) send(keyDown(SDLK_HOME));
        const int cursor = field->Cursor();

        testing::internal::CaptureStdout();
        const bool set = field->SetText(c.text);
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(set, c.set);
        EXPECT_EQ(field->GetText(), c.set ? c.text : "ok");
        EXPECT_EQ(field->Cursor(), c.set ? static_cast<int>(c.text.size()) : cursor);
        if (c.set) {
            EXPECT_EQ(output, "");
        } else {
            EXPECT_NE(output.find("ERROR: "), std::string::npos) << output;
            EXPECT_NE(output.find(c.text), std::string::npos)
                << "the line names the text: " << output;
        }

        if (!c.inTree) m_widgets.tree.AddNode(nullptr, field);
        EXPECT_EQ(field->TextBox()->GetLineText(0), field->GetText())
            << "what is shown is what is held";
        m_widgets.tree.DeleteNode(field);
    }
}

TEST_F(KrTextWidgetTest, ASchemeWithoutAFontKeepsAndEditsTheTextButDrawsNone)
{
    auto* field = new KrTextWidget(kWidth, kHeight, true, true, true, KrScheme());
    field->SetText("ab");
    field->SetPos(static_cast<float>(kLeft), static_cast<float>(kTop), KR_ALL_WINDOWS);
    m_widgets.tree.AddNode(nullptr, field);
    EXPECT_TRUE(send(keyDown(SDLK_c, 'c')));
    EXPECT_EQ(field->GetText(), "abc");
    EXPECT_EQ(field->Cursor(), 3);
    EXPECT_EQ(field->CursorNode()->X(0), 0.0f);
    EXPECT_EQ(field->CursorNode()->GetBoxResource()->Height(), 1);
    EXPECT_EQ(glyphCount(*field->TextBox()), 0);
    // Every character sits at 0: left of it is the start, right the end.
    EXPECT_TRUE(send(widgetevents::press(1, kLeft + 1, kTop + 5)));
    EXPECT_EQ(field->Cursor(), 0);
    send(widgetevents::release(1, kLeft + 1, kTop + 5));
    EXPECT_TRUE(send(widgetevents::press(1, kLeft + 2, kTop + 5)));
    EXPECT_EQ(field->Cursor(), 3);
}

TEST_F(KrTextWidgetTest, SizesBelowOneBecomeOne)
{
    auto* field = new KrTextWidget(-4, 0, -3, true, true, true, KrScheme(m_font.get()));
    EXPECT_EQ(field->Width(), 1);
    EXPECT_EQ(field->Height(), 1);
    EXPECT_EQ(field->Capacity(), 0);
    m_widgets.tree.AddNode(nullptr, field);
    EXPECT_EQ(field->PlateNode()->GetBoxResource()->Width(), 1);
    EXPECT_EQ(field->PlateNode()->GetBoxResource()->Height(), 1);
    EXPECT_EQ(field->Bevel()->Width(), 1);
    EXPECT_EQ(field->TextBox()->Width(), 0);
    EXPECT_TRUE(send(keyDown(SDLK_a, 'a')));
    EXPECT_EQ(field->GetText(), "");
}

TEST_F(KrTextWidgetTest, TheInputFilterAttribute)
{
    const struct {
        const char* element;
        int filter;
    } cases[] = {
        {"<Editbox/>", KrTextWidget::NO_FILTER},
        {"<Editbox inputFilter=''/>", KrTextWidget::NO_FILTER},
        {"<Editbox inputFilter='0'/>", KrTextWidget::DIGITS},
        {"<Editbox inputFilter='A'/>", KrTextWidget::LETTERS},
        {"<Editbox inputFilter='A0'/>", KrTextWidget::LETTERS | KrTextWidget::DIGITS},
        {"<Editbox inputFilter=' '/>", KrTextWidget::WHITE_SPACE},
        {"<Editbox inputFilter='0 A'/>", KrTextWidget::LETTERS | KrTextWidget::DIGITS | KrTextWidget::WHITE_SPACE},
        {"<Editbox inputFilter='a9'/>", KrTextWidget::NO_FILTER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        TiXmlDocument document;
        document.Parse(c.element);
        ASSERT_NE(document.RootElement(), nullptr);
        KrTextWidget field(kWidth, kHeight, true, true, true, KrScheme(m_font.get()));
        field.LoadFromXML(document.RootElement(), nullptr);
        EXPECT_EQ(field.GetInputFilter(), c.filter);
    }
}

}  // namespace
