// The Textbox element of node files: the box's size, font, alignment, text
// from the text table and colour, the fallbacks for unknown fonts and text
// ids, the elements that are skipped, and the scene's text box lookup.
#include "engine/KrColorTransform.h"
#include "engine/nodes/KrTextBox.h"
#include "engine/resources/KrFontResource.h"
#include "app/TextManager.h"
#include "scenes/NodeTreeFunctions.h"
#include "tests/support/RecordedLog.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/scenes/NodeLoaderTestTree.h"
#include "tests/support/TempDir.h"
#include "tools/texttable/TextTableWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<KrResourceVault> vaultOf(const std::vector<std::string>& fontNames)
{
    vaultwriter::VaultWriter writer;
    for (const std::string& name : fontNames) EXPECT_TRUE(writer.AddFont(fonttest::fixedAdvanceFont(name)));
    const std::string bytes = writer.Bytes();
    auto vault = std::make_unique<KrResourceVault>();
    EXPECT_TRUE(vault->Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), nullptr, "font.dat"));
    return vault;
}

// Node files loaded into the common root of a scene "Hall", with the fonts
// "FIRST" (the default) and "FIXED" and a text table of the test's own.
class NodeLoaderTextboxTest : public ::testing::Test {
protected:
    NodeLoaderTextboxTest()
    {
        setFontVault(m_fonts.get());
        texttable::TextTableWriter table;
        table.Add("HELLO.Hall", "ab cd");
        table.Add("LONG", "abc def ghi");
        useTable(table);
    }

    ~NodeLoaderTextboxTest() override
    {
        setFontVault(nullptr);
        useTable(texttable::TextTableWriter());
    }

    void useTable(const texttable::TextTableWriter& table)
    {
        const std::string path = m_folder.file("text.dat");
        std::string error;
        ASSERT_TRUE(table.WriteFile(path, error)) << error;
        ASSERT_TRUE(TextManager::getInstance()->load(path));
    }

    void load(const std::string& xml)
    {
        m_document = nodetest::parsed(xml);
        m_log = &testsupport::RecordedLog::start();
        const TiXmlElement* root = m_document->RootElement();
        loadNodesFromXML(&m_scene, m_scene.getCommonRoot(), root, root, nullptr);
    }

    // "font width lines alignment [line|line...]", or "none".
    std::string describeBox(const std::string& name)
    {
        KrTextBox* box = m_scene.getTextBoxByName(name);
        if (!box) return "none";
        std::string text = box->Font()->ResourceName() + " " + std::to_string(box->Width()) + " " +
                           std::to_string(box->LineCount()) + " " + std::to_string(box->GetAlignment()) + " [";
        for (int i = 0; i < box->LineCount(); ++i) text += (i ? "|" : "") + box->GetLineText(i);
        return text + "]";
    }

    testsupport::TempDir m_folder;
    nodetest::OwnTree m_tree;
    std::unique_ptr<KrResourceVault> m_fonts = vaultOf({"FIRST", "FIXED"});
    nodetest::ProbeScene m_scene{"Hall"};
    std::unique_ptr<TiXmlDocument> m_document;
    testsupport::RecordedLog* m_log = nullptr;
};

TEST_F(NodeLoaderTextboxTest, TextboxElementsBecomeTextBoxes)
{
    const std::string skipped = "createKrTextBoxFromXML: Textbox t has no width or height in xml file of scene Hall, skipped";
    const struct {
        const char* name;
        const char* attributes;
        const char* box;
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
    } cases[] = {
        {"the scene's text, centred", "width='100' height='20' font='FIXED' align='center' id='HELLO.$SCENE$'",
         "FIXED 100 2 2 [ab cd|]", {}, {}},
        {"wrapped over the lines with spacing", "width='45' height='30' li='5' font='FIXED' align='left' id='LONG'",
         "FIXED 45 2 1 [abc |def ]", {}, {}},
        {"any other alignment is right", "width='50' height='10' font='FIXED' align='middle'", "FIXED 50 1 4 []", {}, {}},
        {"no alignment is right", "width='50' height='10' font='FIXED'", "FIXED 50 1 4 []", {}, {}},
        {"an unknown font is the default one", "width='50' height='10' font='NOPE' align='left'", "FIRST 50 1 1 []",
         {}, {"Can't find font resource NOPE. Using default font."}},
        {"an unknown text id shows itself", "width='100' height='10' font='FIXED' align='left' id='NO.SUCH'",
         "FIXED 100 1 1 [NO.SUCH]", {}, {"TextManager: no such id NO.SUCH"}},
        {"no width", "height='10' font='FIXED' id='LONG'", "none", {skipped}, {}},
        {"no height", "width='10' font='FIXED' id='LONG'", "none", {skipped}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load(std::string("<Scene><Textbox name='t' ") + c.attributes + "/></Scene>");
        EXPECT_EQ(describeBox("t"), c.box);
        EXPECT_EQ(m_log->linesOf("ERROR"), c.errors);
        EXPECT_EQ(m_log->linesOf("WARNING"), c.warnings);
        if (KrTextBox* box = m_scene.getTextBoxByName("t")) deleteNode(box);
    }
}

TEST_F(NodeLoaderTextboxTest, ABoxIsLaidOutTintedAndPlacedByTheNodeAttributes)
{
    load("<Scene><Node name='panel'><Textbox name='t' width='100' height='10' font='FIXED' align='left' "
         "id='HELLO.$SCENE$' x='7' y='9' R='255' G='0' B='0'/></Node></Scene>");
    KrTextBox* box = m_scene.getTextBoxByName("panel:t");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->X(0), 7.0f);
    EXPECT_EQ(box->Y(0), 9.0f);
    const KrColorTransform color = box->CTransform(0);
    EXPECT_EQ(color.Multipliers(), KrRGBA(255, 0, 0, 0));
    EXPECT_EQ(color.Alpha(), 255);
    ASSERT_NE(box->LineNode(0), nullptr);
    int glyphs = 0;
    for (KrImNode* glyph = box->LineNode(0)->FirstChild(); glyph; glyph = glyph->NextSibling()) ++glyphs;
    EXPECT_EQ(glyphs, 4) << "glyphs of \"ab cd\" but the space";
}

TEST_F(NodeLoaderTextboxTest, WithoutAnyFontTheElementIsSkipped)
{
    const std::unique_ptr<KrResourceVault> empty = vaultOf({});
    setFontVault(empty.get());
    load("<Scene><Textbox name='t' width='50' height='10' font='FIXED'/><Node name='after'/></Scene>");
    EXPECT_EQ(describeBox("t"), "none");
    EXPECT_NE(m_scene.getNodeByName("after"), nullptr);
    EXPECT_EQ(m_log->linesOf("ERROR"), (std::vector<std::string>{"createKrTextBoxFromXML: Can't find font resource FIXED"}));
}

TEST_F(NodeLoaderTextboxTest, TheSceneFindsOnlyTextBoxesAsTextBoxes)
{
    load("<Scene><Node name='plain'/><Textbox name='t' width='50' height='10' font='FIXED'/></Scene>");
    EXPECT_NE(m_scene.getNodeByName("plain"), nullptr);
    EXPECT_EQ(m_scene.getTextBoxByName("plain"), nullptr);
    EXPECT_EQ(m_scene.getTextBoxByName("missing"), nullptr);
    KrTextBox* box = m_scene.getTextBoxByName("t");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box, m_scene.getNodeByName("t"));
}

TEST(SetTextColorTest, SetsTheMultipliersAndAlphaAndKeepsTheRest)
{
    KrTextBox box(nullptr, 10, 10, 0, KrTextBox::LEFT);
    KrColorTransform start;
    start.SetAdditive(true);
    start.SetRed(10, 20);
    box.SetColor(start, KR_ALL_WINDOWS);
    setTextColor(&box, 255, 0, 256, 511);
    for (int window = 0; window < KR_MAX_WINDOWS; ++window) {
        const KrColorTransform color = box.CTransform(window);
        EXPECT_EQ(color.Multipliers(), KrRGBA(255, 0, 0, 0)) << "256 is 0";
        EXPECT_EQ(color.OffsetsAndAlpha(), KrRGBA(0, 0, 0, 255));
        EXPECT_TRUE(color.IsAdditive());
    }
    setTextColor(nullptr, 1, 2, 3, 4);
}

}  // namespace
