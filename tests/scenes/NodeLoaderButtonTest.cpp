// The Button element of node files: icon, sensor, texts, tooltip,
// selection and accelerator; children without what they need; the scene as
// the buttons' listener and its lookup of buttons.
#include "app/TextManager.h"
#include "engine/nodes/KrSprite.h"
#include "engine/nodes/KrTextBox.h"
#include "engine/widgets/DragableButton.h"
#include "scenes/XButton.h"
#include "tests/scenes/NodeLoaderTestTree.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/RecordedLog.h"
#include "tests/support/TempDir.h"
#include "tools/texttable/TextTableWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A scene that records the events its buttons send.
class EventScene : public nodetest::ProbeScene {
public:
    EventScene() : ProbeScene("Hall") {}
    void sendEvent(const std::string& event) override { events.push_back(event); }
    std::vector<std::string> events;
};

class NodeLoaderButtonTest : public ::testing::Test {
protected:
    NodeLoaderButtonTest()
    {
        vaultwriter::VaultWriter writer;
        EXPECT_TRUE(writer.AddFont(fonttest::fixedAdvanceFont("FIXED")));
        const std::string bytes = writer.Bytes();
        m_fonts = std::make_unique<KrResourceVault>();
        EXPECT_TRUE(m_fonts->Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), nullptr, "f.dat"));
        setFontVault(m_fonts.get());
        texttable::TextTableWriter table;
        table.Add("GO", "Go on");
        const std::string path = m_folder.file("text.dat");
        std::string error;
        EXPECT_TRUE(table.WriteFile(path, error)) << error;
        EXPECT_TRUE(TextManager::getInstance()->load(path));
    }
    ~NodeLoaderButtonTest() override { setFontVault(nullptr); }

    void load(const std::string& xml)
    {
        m_document = nodetest::parsed(xml);
        m_log = &testsupport::RecordedLog::start();
        const TiXmlElement* root = m_document->RootElement();
        loadNodesFromXML(&m_scene, m_scene.getCommonRoot(), root, root, m_vault.get());
    }

    testsupport::TempDir m_folder;
    nodetest::OwnTree m_tree;
    std::unique_ptr<KrResourceVault> m_vault = nodetest::testVault();
    std::unique_ptr<KrResourceVault> m_fonts;
    EventScene m_scene;
    std::unique_ptr<TiXmlDocument> m_document;
    testsupport::RecordedLog* m_log = nullptr;
};

TEST_F(NodeLoaderButtonTest, ButtonElementsBuildTheirButtons)
{
    load("<Scene>"
         "<Button name='next' x='10' y='20' selectable='1' accel='32'>"
         "  <Sprite name='BALL' x='2'/>"
         "  <Sensor x='-5' y='-6' width='70' height='30'/>"
         "  <Text id='GO' font='FIXED' align='center' x='3' y='4' width='60' height='10'"
         "        nR='10' nG='20' nB='30' nA='255' hR='1' hG='2' hB='3' hA='4' pR='5' pG='6' pB='7' pA='8'/>"
         "  <Tooltip text='Onwards' x='1.5'/>"
         "  <Unknown/>"
         "</Button>"
         "</Scene>");
    XButton* button = m_scene.getButtonByName("next");
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(button->X(0), 10.0f);
    EXPECT_EQ(button->getListener(), &m_scene);
    EXPECT_TRUE(button->isSelectable());
    EXPECT_EQ(button->getXmlAccelerator(), XButton::SPACE);
    EXPECT_EQ(button->getXmlTooltipText(), "Onwards");
    EXPECT_FLOAT_EQ(button->getXmlTooltipX(), 1.5f);
    EXPECT_FLOAT_EQ(button->getXmlTooltipY(), 0.0f);

    ASSERT_NE(button->getIcon(), nullptr);
    KrSprite* sprite = button->getIcon()->FirstChild()->ToSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->X(0), 2.0f);
    EXPECT_EQ(button->getIcon()->ZDepth(), XButton::ICON_DEPTH);

    DragableButton* sensor = button->getSensor();
    EXPECT_EQ(sensor->Width(), 70);
    EXPECT_EQ(sensor->Height(), 30);
    EXPECT_FLOAT_EQ(sensor->X(0), -5.0f);
    EXPECT_FLOAT_EQ(sensor->Y(0), -6.0f);

    KrTextBox* normal = button->getText(XButton::NORMAL);
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->GetLineText(0), "Go on");
    EXPECT_EQ(normal->GetAlignment(), KrTextBox::CENTER);
    EXPECT_FLOAT_EQ(normal->X(0), 3.0f);
    EXPECT_EQ(normal->CTransform(0).Multipliers().green, 20);
    EXPECT_EQ(button->getText(XButton::NORMAL_HIGHLIGHTED)->CTransform(0).Alpha(), 4);
    EXPECT_EQ(button->getText(XButton::NORMAL_PRESSED)->CTransform(0).Multipliers().red, 5);
    EXPECT_EQ(button->getText(XButton::NORMAL_DISABLED)->CTransform(0).Multipliers().red, 10)
        << "without d attributes the disabled text keeps the colour of all";
    EXPECT_TRUE(m_log->linesOf("ERROR").empty());
}

TEST_F(NodeLoaderButtonTest, ChildrenWithoutWhatTheyNeedAreSkippedWithAWarning)
{
    const struct {
        const char* child;
        const char* warning;
    } cases[] = {
        {"<Text font='FIXED' align='left'/>", "XButton <b>: Text without id, skipped"},
        {"<Text id='GO' align='left'/>", "XButton <b>: Text without font, skipped"},
        {"<Text id='GO' font='FIXED'/>", "XButton <b>: Text without align, skipped"},
        {"<Tooltip x='3'/>", "XButton <b>: Tooltip without text, skipped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.child);
        load(std::string("<Scene><Button name='b'>") + c.child + "</Button></Scene>");
        XButton* button = m_scene.getButtonByName("b");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getText(XButton::NORMAL), nullptr);
        EXPECT_EQ(button->getXmlTooltipText(), "");
        EXPECT_EQ(m_log->linesOf("WARNING"), std::vector<std::string>{c.warning});
        deleteNode(button);
    }
}

TEST_F(NodeLoaderButtonTest, AlignmentWordsAndAMissingSprite)
{
    load("<Scene>"
         "<Button name='r'><Text id='GO' font='FIXED' align='right' width='60' height='10'/></Button>"
         "<Button name='m'><Text id='GO' font='FIXED' align='middle' width='60' height='10'/></Button>"
         "<Button name='l'><Text id='GO' font='FIXED' align='left' width='60' height='10'/>"
         "  <Sprite name='NOPE'/></Button>"
         "</Scene>");
    EXPECT_EQ(m_scene.getButtonByName("r")->getText(XButton::NORMAL)->GetAlignment(), KrTextBox::RIGHT);
    EXPECT_EQ(m_scene.getButtonByName("m")->getText(XButton::NORMAL)->GetAlignment(), KrTextBox::RIGHT);
    EXPECT_EQ(m_scene.getButtonByName("l")->getText(XButton::NORMAL)->GetAlignment(), KrTextBox::LEFT);
    EXPECT_EQ(m_scene.getButtonByName("l")->getIcon(), nullptr);
    EXPECT_EQ(m_log->linesOf("ERROR"), std::vector<std::string>{"createSpriteFromXML: Can't find SpriteResource NOPE"});
    EXPECT_FALSE(m_scene.getButtonByName("l")->isSelectable());
}

TEST_F(NodeLoaderButtonTest, TheSceneHearsItsButtonsAndFindsOnlyButtons)
{
    load("<Scene><Node name='panel'><Button name='quit'/></Node><Sprite name='BALL'/></Scene>");
    XButton* button = m_scene.getButtonByName("panel:quit");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(m_scene.getButtonByName("BALL"), nullptr);
    EXPECT_EQ(m_scene.getButtonByName("nothing"), nullptr);

    m_scene.onMouseIn(button);
    m_scene.onPress(button);
    m_scene.onClick(button);
    m_scene.onSelect(button);
    m_scene.onDeselect(button);
    m_scene.onMouseOut(button);
    EXPECT_EQ(m_scene.events, (std::vector<std::string>{"mouse_in_quit", "press_quit", "mouse_out_quit"}));
}

}  // namespace
