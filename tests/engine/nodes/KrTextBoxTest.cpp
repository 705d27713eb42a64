#include "engine/nodes/KrTextBox.h"

#include "engine/KrColorTransform.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/nodes/KrSprite.h"
#include "tests/support/FixedAdvanceFont.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using fonttest::kAdvance;
using fonttest::kLineHeight;

// A font read from a record without glyph frames.
std::unique_ptr<KrFontResource> fontWithoutGlyphs(std::vector<vaultwriter::Action> actions)
{
    vaultwriter::Font font;
    font.sprite = {"EMPTY", 1, std::move(actions)};
    std::string payload;
    EXPECT_TRUE(vaultwriter::EncodeFontPayload(font, payload));
    return spritetest::readPayload<KrFontResource>(payload);
}

// Boxes on the fixed-advance font (every character, the space too, 10
// pixels wide; lines 10 pixels high), in a tree without an engine.
class KrTextBoxTest : public ::testing::Test {
protected:
    KrTextBoxTest() : font_(fonttest::readFixedAdvanceFont()), tree_(nullptr, {KrRect(0, 0, 799, 599)}) {}

    // A box of the given number of lines (spacing 0), in the tree.
    KrTextBox* addBox(int width, int lines, int alignment = KrTextBox::LEFT)
    {
        auto* box = new KrTextBox(font_.get(), width, lines * kLineHeight, 0, alignment);
        tree_.AddNode(nullptr, box);
        return box;
    }

    static std::vector<std::string> lineTexts(const KrTextBox& box)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < box.LineCount(); ++i) texts.push_back(box.GetLineText(i));
        return texts;
    }

    // The glyph sprites under the box's line nodes.
    static std::vector<KrSprite*> glyphs(const KrTextBox& box)
    {
        std::vector<KrSprite*> sprites;
        for (KrImNode* line = box.FirstChild(); line; line = line->NextSibling()) {
            for (KrImNode* glyph = line->FirstChild(); glyph; glyph = glyph->NextSibling())
                if (KrSprite* sprite = glyph->ToSprite()) sprites.push_back(sprite);
        }
        return sprites;
    }

    // Per line, one letter per character: the tint of its glyph ('w' white,
    // 'r' red, 'g' green, 'b' half-transparent blue, '?' any other) or '_'
    // where no glyph is drawn.
    static std::vector<std::string> tints(const KrTextBox& box)
    {
        std::vector<std::string> result;
        for (int i = 0; i < box.LineCount(); ++i) {
            std::string line(box.GetLineText(i).size(), '_');
            KrImNode* node = box.LineNode(i);
            for (KrImNode* glyph = node ? node->FirstChild() : nullptr; glyph; glyph = glyph->NextSibling()) {
                const KrColorTransform color = glyph->CTransform(0);
                const KrRGBA mul = color.Multipliers();
                const KrRGBA off = color.OffsetsAndAlpha();
                char tint = '?';
                if (off.red != 0 || off.green != 0 || off.blue != 0)
                    tint = '?';
                else if (mul == KrRGBA(255, 255, 255, 0) && off.alpha == 255)
                    tint = 'w';
                else if (mul == KrRGBA(255, 0, 0, 0) && off.alpha == 255)
                    tint = 'r';
                else if (mul == KrRGBA(0, 255, 0, 0) && off.alpha == 255)
                    tint = 'g';
                else if (mul == KrRGBA(0, 0, 255, 0) && off.alpha == 0x80)
                    tint = 'b';
                line.at(static_cast<std::size_t>(glyph->ZDepth())) = tint;
            }
            result.push_back(line);
        }
        return result;
    }

    std::unique_ptr<KrFontResource> font_;
    KrNodeTree tree_;
};

TEST_F(KrTextBoxTest, LineCountAndPlacesComeFromHeightLineHeightAndSpacing)
{
    const std::unique_ptr<KrFontResource> noGlyphs = fontWithoutGlyphs({});
    const struct {
        const char* name;
        KrFontResource* font;
        int height;
        int spacing;
        std::vector<int> ys;
    } cases[] = {
        {"four lines 25 apart", font_.get(), 100, 15, {0, 25, 50, 75}},
        {"lower than a line", font_.get(), 10, 15, {0}},
        {"spacing cancels the height", font_.get(), 100, -10, {0}},
        {"negative step", font_.get(), 100, -30, {0}},
        {"negative height", font_.get(), -50, 0, {0}},
        {"no font, no spacing", nullptr, 100, 0, {0}},
        {"no font, spacing only", nullptr, 20, 5, {0, 5, 10, 15}},
        {"a font without glyphs", noGlyphs.get(), 100, 0, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KrTextBox box(c.font, 100, c.height, c.spacing, KrTextBox::LEFT);
        ASSERT_EQ(box.LineCount(), static_cast<int>(c.ys.size()));
        for (int i = 0; i < box.LineCount(); ++i) EXPECT_EQ(box.LineY(i), c.ys[i]) << i;
    }
    KrTextBox huge(font_.get(), 100, 2000000000, 1, KrTextBox::LEFT);
    EXPECT_EQ(huge.LineCount(), KrTextBox::MAX_LINES);
}

TEST_F(KrTextBoxTest, AlignmentConstantsAreBitFlags)
{
    EXPECT_EQ(KrTextBox::LEFT, 1);
    EXPECT_EQ(KrTextBox::CENTER, 2);
    EXPECT_EQ(KrTextBox::RIGHT, 4);
    EXPECT_EQ(KrTextBox::TOP, 8);
    EXPECT_EQ(KrTextBox::VCENTER, 16);
    EXPECT_EQ(KrTextBox::BOTTOM, 32);
}

TEST_F(KrTextBoxTest, OneLineIsCutToTheBoxOrWidensItWithAutoWidth)
{
    KrTextBox* box = addBox(45, 2);
    box->SetText("abcdef", 0);
    EXPECT_EQ(box->GetLineText(0), "abcd");
    EXPECT_EQ(box->getLineWidth(0), 4 * kAdvance);
    EXPECT_EQ(glyphs(*box).size(), 4u);

    box->SetAutoWidth();
    box->SetText("abcdef", 1);
    EXPECT_EQ(box->GetLineText(1), "abcdef");
    EXPECT_EQ(box->Width(), 6 * kAdvance);

    box->SetText("zz", 2);
    box->SetText("zz", -1);
    EXPECT_EQ(lineTexts(*box), (std::vector<std::string>{"abcd", "abcdef"}));
    EXPECT_EQ(box->GetLineText(5), "");
    EXPECT_EQ(box->getLineWidth(5), 0);
}

TEST_F(KrTextBoxTest, LineTextsKeepTheLowByteOfEachCharacter)
{
    KrTextBox* box = addBox(200, 1);
    box->SetText("\xe9t\xe9", 0);
    EXPECT_EQ(box->GetLineText(0), "\xe9t\xe9");
    EXPECT_EQ(glyphs(*box).size(), 3u);
}

TEST_F(KrTextBoxTest, SettingTheSameTextAgainKeepsItsGlyphs)
{
    KrTextBox* box = addBox(200, 1);
    box->SetText("abc", 0);
    KrImNode* line = box->LineNode(0);
    const std::vector<KrSprite*> before = glyphs(*box);
    box->SetText("abc", 0);
    EXPECT_EQ(box->LineNode(0), line);
    EXPECT_EQ(glyphs(*box), before);
    box->SetText("abd", 0);
    EXPECT_EQ(glyphs(*box).size(), 3u);
    box->SetText("", 0);
    EXPECT_EQ(box->LineNode(0), nullptr);
    EXPECT_EQ(box->FirstChild(), nullptr);
}

TEST_F(KrTextBoxTest, GlyphsSitAtTheirAdvanceShowTheirFrameAndSkipEmptyFrames)
{
    KrTextBox* box = addBox(200, 2);
    box->SetText("a|b c", 1);
    KrImNode* line = box->LineNode(1);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->ZDepth(), 65536 + 1);
    EXPECT_EQ(line->Y(0), static_cast<float>(kLineHeight));
    const std::vector<KrSprite*> sprites = glyphs(*box);
    ASSERT_EQ(sprites.size(), 3u) << "no sprite for the empty '|' frame nor for the space";
    const struct {
        float x;
        int depth;
        wchar_t code;
    } expected[] = {{0, 0, L'a'}, {2 * kAdvance, 2, L'b'}, {4 * kAdvance, 4, L'c'}};
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        EXPECT_EQ(sprites[i]->X(0), expected[i].x) << i;
        EXPECT_EQ(sprites[i]->ZDepth(), expected[i].depth) << i;
        EXPECT_EQ(sprites[i]->Frame(), expected[i].code - fonttest::kFirstCode) << i;
    }
}

struct WrapCase {
    const char* name;
    int width;
    int lines;
    int alignment;
    std::wstring text;
    std::vector<std::string> expected;
    int consumed;
};

TEST_F(KrTextBoxTest, WrapsWordsOverTheLines)
{
    const int L = KrTextBox::LEFT;
    const WrapCase cases[] = {
        {"the second word wraps with the space kept", 45, 2, L, L"abc def", {"abc ", "def"}, 7},
        {"both words fit", 100, 2, L, L"abc def", {"abc def", ""}, 7},
        {"line feeds break lines", 100, 3, L, L"ab\ncd\n\nef", {"ab", "cd", ""}, 7},
        {"leading spaces are dropped", 100, 1, L, L"   ab", {"ab"}, 5},
        {"other white space is dropped", 100, 1, L, L"ab\tcd", {"abcd"}, 5},
        {"control characters are dropped", 100, 1, L, L"a\x01" L"b", {"ab"}, 3},
        {"characters beyond Latin-1 are dropped", 100, 1, L, L"a\x0100" L"b", {"ab"}, 3},
        {"accented letters and signs are word characters", 30, 2, L, L"\xe9\xd7\xf7 x", {"\xe9\xd7\xf7", "x"}, 5},
        {"a word wider than the box goes alone onto a line, cut", 30, 2, L, L"abcdef gh", {"abc", "gh"}, 9},
        {"a word wider than a one-line box is still shown", 30, 1, L, L"abcdef", {"abc"}, 6},
        {"no line left for a word: its start", 45, 1, L, L"abc def ghi", {"abc "}, 4},
        {"no line left at the end of the text", 45, 1, L, L"abc def", {"abc "}, 4},
        {"a line feed that ends the last line ends the page", 100, 2, L, L"ab\ncd\nef", {"ab", "cd"}, 6},
        {"a page that starts with a line feed makes progress", 100, 1, L, L"\nab", {""}, 1},
        {"a tilde empties the rest and returns its place", 100, 3, L, L"ab cd~ef", {"ab cd", "", ""}, 5},
        {"a tilde at the start", 100, 2, L, L"~ab", {"", ""}, 0},
        {"the empty text", 100, 2, L, L"", {"", ""}, 0},
        {"bottom alignment fills the last lines", 100, 4, KrTextBox::BOTTOM, L"ab\ncd", {"", "", "ab", "cd"}, 5},
        {"vertical centring", 100, 4, KrTextBox::VCENTER, L"ab\ncd", {"", "ab", "cd", ""}, 5},
        {"the count takes the tilde for a word", 100, 4, KrTextBox::BOTTOM, L"ab\n~", {"", "", "ab", ""}, 3},
        {"too long to centre starts at the top", 100, 2, KrTextBox::VCENTER, L"a\nb\nc", {"a", "b"}, 4},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        KrTextBox* box = addBox(c.width, c.lines, c.alignment);
        EXPECT_EQ(box->SetTextMultiLineColoredW(c.text), c.consumed);
        EXPECT_EQ(lineTexts(*box), c.expected);
        tree_.DeleteNode(box);
    }
}

TEST_F(KrTextBoxTest, NarrowMultiLineTextIsKeptAndWrapped)
{
    KrTextBox* box = addBox(45, 2);
    EXPECT_EQ(box->SetTextMultiLine("abc def"), 7);
    EXPECT_EQ(box->Text(), "abc def");
    EXPECT_EQ(box->WideText(), L"abc def");
    EXPECT_EQ(lineTexts(*box), (std::vector<std::string>{"abc ", "def"}));
    EXPECT_EQ(box->SetTextMultiLine("x"), 1);
    EXPECT_EQ(lineTexts(*box), (std::vector<std::string>{"x", ""})) << "every line is cleared first";
    EXPECT_EQ(glyphs(*box).size(), 1u);
}

struct ColorCase {
    const char* name;
    std::wstring text;
    std::vector<std::string> lines;
    std::vector<std::string> tints;
};

TEST_F(KrTextBoxTest, ColourMarksTintTheCharactersAfterThem)
{
    const ColorCase cases[] = {
        {"a mark makes the word red", L"#FF0000FFred", {"red", ""}, {"rrr", ""}},
        {"a mark inside a line", L"ab #00ff00ffcd", {"ab cd", ""}, {"ww_gg", ""}},
        {"two hash signs show both", L"a##b", {"a##b", ""}, {"wwww", ""}},
        {"a hash sign and two characters at the end", L"ab#12", {"ab#12", ""}, {"wwwww", ""}},
        {"eight characters that are not all hex digits are text", L"#FF00ZZFF ab", {"#FF00ZZFF ", "ab"}, {"wwwwwwwww_", "ww"}},
        {"the last run at one place wins", L"#FF0000FF#00FF00FFab", {"ab", ""}, {"gg", ""}},
        {"alpha comes from the mark", L"#0000FF80ab", {"ab", ""}, {"bb", ""}},
        {"a mark at the end tints nothing", L"ab#FF0000FF", {"ab", ""}, {"ww", ""}},
        {"a run after a dropped line feed starts at the next character", L"ab\n#FF0000FFcd", {"ab", "cd"}, {"ww", "rr"}},
        {"a run after dropped spaces", L"abcdefghi   \n  #FF0000FFx", {"abcdefghi ", "x"}, {"wwwwwwwww_", "r"}},
        {"carriage returns are dropped", L"a\r\n#FF0000FFb\x85", {"a", "b"}, {"w", "r"}},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.name);
        KrTextBox* box = addBox(100, 2);
        box->SetTextMultiLineColoredW(c.text);
        EXPECT_EQ(lineTexts(*box), c.lines);
        EXPECT_EQ(tints(*box), c.tints);
        tree_.DeleteNode(box);
    }
}

TEST_F(KrTextBoxTest, ColouredNarrowTextKeepsItsTintsWhenAddedLater)
{
    auto* box = new KrTextBox(font_.get(), 100, 2 * kLineHeight, 0, KrTextBox::LEFT);
    EXPECT_EQ(box->SetTextMultiLineColored("ab #FF0000FFcd"), 5);
    EXPECT_EQ(box->Text(), "ab #FF0000FFcd");
    EXPECT_EQ(box->WideText(), L"ab cd");
    EXPECT_EQ(box->FirstChild(), nullptr) << "no glyphs outside a tree";
    tree_.AddNode(nullptr, box);
    EXPECT_EQ(tints(*box), (std::vector<std::string>{"ww_rr", ""}));
    box->SetTextMultiLine("ab cd");
    tree_.RemoveNode(box);
    tree_.AddNode(nullptr, box);
    EXPECT_EQ(tints(*box), (std::vector<std::string>{"ww_ww", ""})) << "plain text drops the runs";
}

TEST_F(KrTextBoxTest, AlignmentPlacesEachLine)
{
    const struct {
        const char* name;
        int alignment;
        int width;
        float x;
    } cases[] = {
        {"left", KrTextBox::LEFT, 101, 0},
        {"centre", KrTextBox::CENTER, 101, 30},
        {"right", KrTextBox::RIGHT, 101, 61},
        {"centre with vertical centring", KrTextBox::CENTER | KrTextBox::VCENTER, 101, 30},
        {"centre of a box narrower than the text", KrTextBox::CENTER, 39, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KrTextBox* box = addBox(c.width, 1, c.alignment);
        box->SetTextMultiLine("abcd");
        ASSERT_NE(box->LineNode(0), nullptr);
        EXPECT_EQ(box->LineNode(0)->X(0), c.x);
        tree_.DeleteNode(box);
    }
}

TEST_F(KrTextBoxTest, ReAddingABoxRebuildsItsGlyphsOnce)
{
    KrTextBox* box = addBox(200, 2);
    box->SetTextMultiLine("abc\nde");
    ASSERT_EQ(glyphs(*box).size(), 5u);

    tree_.RemoveNode(box);
    tree_.AddNode(nullptr, box);
    EXPECT_EQ(glyphs(*box).size(), 5u);

    tree_.RemoveNode(box);
    box->SetText("xy", 0);
    box->SetText("", 1);
    tree_.AddNode(nullptr, box);
    const std::vector<KrSprite*> sprites = glyphs(*box);
    ASSERT_EQ(sprites.size(), 2u) << "text set outside the tree leaves no stale glyphs";
    EXPECT_EQ(sprites[0]->Frame(), L'x' - fonttest::kFirstCode);
    EXPECT_EQ(box->LineNode(1), nullptr);
    int lineNodes = 0;
    for (KrImNode* child = box->FirstChild(); child; child = child->NextSibling()) ++lineNodes;
    EXPECT_EQ(lineNodes, 1);

    // Deleted outside the tree, the box takes its line nodes along.
    tree_.RemoveNode(box);
    delete box;
}

TEST_F(KrTextBoxTest, ACloneHasTheSameLinesAndTints)
{
    KrTextBox* box = addBox(100, 2, KrTextBox::RIGHT);
    box->SetTextMultiLineColored("ab\n#FF0000FFcd");
    std::unique_ptr<KrImNode> detached(box->Clone());
    auto* clone = detached->ToTextBox();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Width(), 100);
    EXPECT_EQ(clone->GetAlignment(), KrTextBox::RIGHT);
    EXPECT_EQ(lineTexts(*clone), lineTexts(*box));
    tree_.AddNode(nullptr, detached.release());
    EXPECT_EQ(tints(*clone), (std::vector<std::string>{"ww", "rr"}));
    EXPECT_EQ(clone->LineNode(1)->X(0), 80.0f);
}

TEST_F(KrTextBoxTest, ABoxWithoutAFontOrGlyphsKeepsTextsAndDrawsNothing)
{
    const std::unique_ptr<KrFontResource> noActions = fontWithoutGlyphs({});
    const std::unique_ptr<KrFontResource> noFrames = fontWithoutGlyphs({{"GLYPHS", 0, {}}});
    const struct {
        const char* name;
        KrFontResource* font;
    } cases[] = {{"no font", nullptr}, {"a font without actions", noActions.get()}, {"an action without frames", noFrames.get()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* box = new KrTextBox(c.font, 50, 10, 0, KrTextBox::CENTER);
        tree_.AddNode(nullptr, box);
        EXPECT_EQ(box->SetTextMultiLineColored("ab #FF0000FFcd\nef"), 6) << "one line; the line feed ends it";
        EXPECT_EQ(box->GetLineText(0), "ab cd");
        EXPECT_EQ(box->getLineWidth(0), c.font ? 1 : 0) << "only the space has a width, the smallest";
        EXPECT_TRUE(glyphs(*box).empty());
        tree_.DeleteNode(box);
    }
}

}  // namespace
