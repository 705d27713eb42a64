// Tooltips read from node files: their attributes, the two parts they find
// by name, the bubble's background stretched to each text, the hint's
// wrapped text, texts from the text table, and parts that are missing or
// go away.
#include "scenes/Tooltip.h"

#include "app/TextManager.h"
#include "engine/nodes/KrSprite.h"
#include "engine/nodes/KrTextBox.h"
#include "tests/scenes/NodeLoaderTestTree.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/RecordedLog.h"
#include "tests/support/TempDir.h"
#include "tools/texttable/TextTableWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

constexpr int kBubbleWidth = 40;

// "BUBBLE": a 40 x 12 picture; "BARE": a sprite whose action has no frame.
std::unique_ptr<KrResourceVault> pictureVault()
{
    vaultwriter::VaultWriter writer;
    EXPECT_TRUE(writer.AddSprite({"BUBBLE", 1, {{"NONE", 0, {spritetest::solidFrame(kBubbleWidth, 12, vaultwriter::Pixel(250, 250, 200))}}}}));
    EXPECT_TRUE(writer.AddSprite({"BARE", 2, {{"NONE", 0, {}}}}));
    EXPECT_TRUE(writer.AddFont(fonttest::fixedAdvanceFont("FIXED")));
    const std::string bytes = writer.Bytes();
    auto vault = std::make_unique<KrResourceVault>();
    EXPECT_TRUE(vault->Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), nullptr, "tips.dat"));
    return vault;
}

// Node files loaded into the common root of a scene "Hall" and linked as the
// scene links them; every character of the font "FIXED" is 10 pixels wide.
class TooltipTest : public ::testing::Test {
protected:
    TooltipTest()
    {
        setFontVault(m_vault.get());
        texttable::TextTableWriter table;
        table.Add("TIP.SHORT", "ab");
        table.Add("TIP.LONG", "abcdefgh");
        const std::string path = m_folder.file("text.dat");
        std::string error;
        EXPECT_TRUE(table.WriteFile(path, error)) << error;
        EXPECT_TRUE(TextManager::getInstance()->load(path));
    }

    ~TooltipTest() override { setFontVault(nullptr); }

    // The tooltip named "tip" of the file, after its links are resolved.
    Tooltip* load(const std::string& xml)
    {
        m_document = nodetest::parsed(xml);
        m_log = &testsupport::RecordedLog::start();
        const TiXmlElement* root = m_document->RootElement();
        loadNodesFromXML(&m_scene, m_scene.getCommonRoot(), root, root, m_vault.get());
        m_scene.getRoot()->ResolveLinks(nullptr);
        return dynamic_cast<Tooltip*>(m_scene.getNodeByName("tip"));
    }

    // A bubble or hint (type) with the background sprite and a text box.
    Tooltip* loadWithParts(const std::string& attributes, const std::string& imageAttributes = "",
                           const std::string& boxSize = "width='100' height='10'")
    {
        return load("<Scene><Tooltip name='tip' " + attributes + "><Sprite name='tooltipImage' resource='BUBBLE' " +
                    imageAttributes + "/><Textbox name='tooltipText' font='FIXED' align='left' " + boxSize +
                    "/></Tooltip></Scene>");
    }

    // Bounds of the background after the tree has worked out its transforms.
    KrRect drawnBounds(KrSprite* background)
    {
        if (!m_scene.getRoot()->Parent()) addNode(m_scene.getRoot(), nullptr);
        m_tree.tree().UpdateTransforms();
        return background->Bounds(0);
    }

    testsupport::TempDir m_folder;
    std::unique_ptr<KrResourceVault> m_vault = pictureVault();
    nodetest::OwnTree m_tree;
    nodetest::ProbeScene m_scene{"Hall"};
    std::unique_ptr<TiXmlDocument> m_document;
    testsupport::RecordedLog* m_log = nullptr;
};

TEST_F(TooltipTest, AttributesGiveTheTypeTheStartingVisibilityAndTheDepth)
{
    const std::string unsupported = "Warning: unsupported type for Tooltip: <Bubble>";
    const struct {
        const char* attributes;
        int type;
        bool visible;
        Lines warnings;
    } cases[] = {
        {"", Tooltip::BUBBLE, false, {}},
        {"type='hint'", Tooltip::HINT, false, {}},
        {"type='bubble'", Tooltip::BUBBLE, false, {}},
        {"type=''", Tooltip::BUBBLE, false, {}},
        {"type='Bubble'", Tooltip::BUBBLE, false, {unsupported}},
        {"type='Hint' visible='1'", Tooltip::BUBBLE, true, {"Warning: unsupported type for Tooltip: <Hint>"}},
        {"visible=''", Tooltip::BUBBLE, false, {}},
        {"visible='0'", Tooltip::BUBBLE, false, {}},
        {"visible='false'", Tooltip::BUBBLE, false, {}},
        {"visible='1'", Tooltip::BUBBLE, true, {}},
        {"visible='true'", Tooltip::BUBBLE, true, {}},
        {"visible='shown'", Tooltip::BUBBLE, true, {}},
        {"visible='2' depth='5'", Tooltip::BUBBLE, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        Tooltip* tip = loadWithParts(c.attributes);
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->getType(), c.type);
        for (int window = 0; window < KR_MAX_WINDOWS; ++window) EXPECT_EQ(tip->IsVisible(window), c.visible);
        EXPECT_EQ(tip->ZDepth(), 10000);
        EXPECT_EQ(m_log->linesOf("WARNING"), c.warnings);
        // The words "true" and "false" are no bad numbers here.
        EXPECT_EQ(m_log->linesOf("ERROR"), Lines{});
        deleteNode(tip);
    }
}

TEST_F(TooltipTest, PartsAreFoundByNameAndWrongOrMissingOnesAreLogged)
{
    const std::string image = "<Sprite name='tooltipImage' resource='BUBBLE'/>";
    const std::string box = "<Textbox name='tooltipText' width='100' height='10' font='FIXED' align='left'/>";
    const std::string noSprite = "Tooltip <tip> doesn't have a Sprite for background image, name = <:tooltipImage> !";
    const std::string notSprite =
        "Tooltip <tip> have a Node for background image, name = <:tooltipImage>, but it is not a Sprite!";
    const std::string noBox = "Tooltip <tip> doesn't have a TextBox node!";
    const std::string notBox = "Tooltip <tip> has a TextBox node, but it is not KrTextBox type!";
    const struct {
        const char* name;
        std::string children;
        bool background;
        bool textBox;
        Lines warnings;
        Lines errors;
    } cases[] = {
        {"both parts", image + box, true, true, {}, {}},
        {"both parts further down", "<Node name='frame'>" + image + box + "</Node>", true, true, {}, {}},
        {"no background", box, false, true, {noSprite}, {}},
        {"a plain node for a background", "<Node name='tooltipImage'/>" + box, false, true, {notSprite}, {}},
        {"no text box", image, true, false, {}, {noBox}},
        {"a sprite for a text box", image + "<Sprite name='tooltipText' resource='BUBBLE'/>", true, false, {}, {notBox}},
        {"nothing", "", false, false, {noSprite}, {noBox}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tooltip* tip = load("<Scene><Tooltip name='tip'>" + c.children + "</Tooltip></Scene>");
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->getBackground() != nullptr, c.background);
        EXPECT_EQ(tip->getTextBox() != nullptr, c.textBox);
        EXPECT_EQ(m_log->linesOf("WARNING"), c.warnings);
        EXPECT_EQ(m_log->linesOf("ERROR"), c.errors);
        // A tooltip with parts missing takes texts all the same.
        tip->setTextAsIs("abc");
        if (KrTextBox* textBox = tip->getTextBox()) {
            EXPECT_EQ(textBox->GetLineText(0), "abc");
        }
        deleteNode(tip);
    }
}

// The bubble's background is as wide as each text, from whatever scale the
// texts before left it with: an empty text shrinks it to nothing and the
// next one brings it back.
TEST_F(TooltipTest, TheBubbleBackgroundSpansEachTextWhateverCameBefore)
{
    Tooltip* tip = loadWithParts("", "scX='3' scY='2'");
    ASSERT_NE(tip, nullptr);
    KrSprite* background = tip->getBackground();
    KrTextBox* box = tip->getTextBox();
    ASSERT_NE(background, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsAutoWidth());
    EXPECT_EQ(tip->getBackgroundScaleX(), 1.0f) << "no text yet";

    const struct {
        const char* text;
        int width;
        float scale;
    } steps[] = {
        {"abcd", 40, 1.0f},
        {"ab", 20, 0.5f},
        {"", 0, 0.0f},
        {"abc", 30, 0.75f},
        {"abcdefgh ijkl", 130, 3.25f},
        {"a", 10, 0.25f},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        tip->setTextAsIs(step.text);
        EXPECT_EQ(box->GetLineText(0), step.text);
        EXPECT_EQ(box->getLineWidth(0), step.width);
        EXPECT_TRUE(std::isfinite(tip->getBackgroundScaleX()));
        EXPECT_FLOAT_EQ(tip->getBackgroundScaleX(), step.scale);
        for (int window = 0; window < KR_MAX_WINDOWS; ++window) {
            EXPECT_FLOAT_EQ(background->ScaleX(window), step.scale);
            EXPECT_FLOAT_EQ(background->ScaleY(window), 1.0f);
        }
        if (step.width > 0) {
            const KrRect bounds = drawnBounds(background);
            EXPECT_NEAR(bounds.xmax - bounds.xmin, step.width, 1);
        }
    }
}

TEST_F(TooltipTest, ABubbleShowsOneLineAndTheBoxFollowsItsWidth)
{
    Tooltip* tip = loadWithParts("", "", "width='30' height='30'");
    ASSERT_NE(tip, nullptr);
    KrTextBox* box = tip->getTextBox();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->LineCount(), 3);
    box->SetText("left over", 2);
    tip->setTextAsIs("a longer text than the box");
    EXPECT_EQ(box->GetLineText(0), "a longer text than the box");
    EXPECT_EQ(box->Width(), 260);
    EXPECT_EQ(box->GetLineText(1), "");
    EXPECT_EQ(box->GetLineText(2), "");
}

TEST_F(TooltipTest, AHintWrapsItsTextAndNeverRescalesItsBackground)
{
    Tooltip* tip = loadWithParts("type='hint'", "scX='2'", "width='50' height='30'");
    ASSERT_NE(tip, nullptr);
    KrTextBox* box = tip->getTextBox();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsAutoWidth());
    for (const char* text : {"abc def ghi", "", "abcdefgh"}) {
        SCOPED_TRACE(text);
        tip->setTextAsIs(text);
        EXPECT_FLOAT_EQ(tip->getBackground()->ScaleX(0), 2.0f);
        EXPECT_EQ(tip->getBackgroundScaleX(), 1.0f);
        EXPECT_EQ(box->Width(), 50);
    }
    tip->setTextAsIs("abc def ghi");
    EXPECT_EQ(box->GetLineText(0), "abc ");
    EXPECT_EQ(box->GetLineText(1), "def ");
    EXPECT_EQ(box->GetLineText(2), "ghi");
}

TEST_F(TooltipTest, TextIdsComeFromTheTextTableAndUnknownOnesShowThemselves)
{
    Tooltip* tip = loadWithParts("textId='TIP.LONG'");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getTextId(), "TIP.LONG");
    KrTextBox* box = tip->getTextBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetLineText(0), "abcdefgh");
    EXPECT_FLOAT_EQ(tip->getBackgroundScaleX(), 2.0f) << "the id's text was set while linking";

    tip->setText("TIP.SHORT");
    EXPECT_EQ(box->GetLineText(0), "ab");
    EXPECT_FLOAT_EQ(tip->getBackground()->ScaleX(0), 0.5f);

    m_log = &testsupport::RecordedLog::start();
    tip->setText("TIP.NONE");
    EXPECT_EQ(box->GetLineText(0), "TIP.NONE");
    EXPECT_FLOAT_EQ(tip->getBackground()->ScaleX(0), 2.0f);
    EXPECT_EQ(m_log->linesOf("WARNING"), Lines{"TextManager: no such id TIP.NONE"});
}

TEST_F(TooltipTest, ABackgroundWithoutAFrameKeepsItsScale)
{
    Tooltip* tip = load("<Scene><Tooltip name='tip'><Sprite name='tooltipImage' resource='BARE' scX='2'/>"
                        "<Textbox name='tooltipText' width='10' height='10' font='FIXED' align='left'/></Tooltip></Scene>");
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(tip->getBackground(), nullptr);
    tip->setTextAsIs("abc");
    EXPECT_EQ(tip->getTextBox()->GetLineText(0), "abc");
    EXPECT_FLOAT_EQ(tip->getBackground()->ScaleX(0), 2.0f);
    EXPECT_EQ(tip->getBackgroundScaleX(), 1.0f);
}

// Scripts may delete a tooltip's parts: the tooltip then forgets them
// instead of touching freed nodes, and finds new ones when linked again.
TEST_F(TooltipTest, PartsDeletedAfterLinkingAreForgottenAndNewOnesFoundOnTheNextLink)
{
    Tooltip* tip = loadWithParts("");
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(tip->getTextBox(), nullptr);
    deleteNode(tip->getTextBox());
    deleteNode(tip->getBackground());
    EXPECT_EQ(tip->getTextBox(), nullptr);
    EXPECT_EQ(tip->getBackground(), nullptr);
    tip->setTextAsIs("abc");

    const std::unique_ptr<KrFontResource> font = fonttest::readFixedAdvanceFont();
    auto* box = new KrTextBox(font.get(), 10, 10, 0, KrTextBox::LEFT);
    box->SetNodeName("tooltipText");
    addNode(box, tip);
    tip->ResolveLinks(nullptr);
    ASSERT_EQ(tip->getTextBox(), box);
    EXPECT_TRUE(box->IsAutoWidth());
    tip->setTextAsIs("abc");
    EXPECT_EQ(box->GetLineText(0), "abc");
    deleteNode(box);
}

}  // namespace
