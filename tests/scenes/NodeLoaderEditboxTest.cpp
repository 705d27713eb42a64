// The Editbox element of node files: an edit box of the given size, font and
// capacity with the node attributes and input filter, the fallbacks and
// skips, and the scene's edit box lookup.
#include "engine/nodes/KrTextBox.h"
#include "engine/resources/KrFontResource.h"
#include "engine/widgets/KrEventManager.h"
#include "engine/widgets/XKrTextWidget.h"
#include "scenes/NodeTreeFunctions.h"
#include "tests/scenes/NodeLoaderTestTree.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/RecordedLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<KrResourceVault> fontVault(const std::vector<std::string>& fontNames)
{
    vaultwriter::VaultWriter writer;
    for (const std::string& name : fontNames) EXPECT_TRUE(writer.AddFont(fonttest::fixedAdvanceFont(name)));
    const std::string bytes = writer.Bytes();
    auto vault = std::make_unique<KrResourceVault>();
    EXPECT_TRUE(vault->Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), nullptr, "font.dat"));
    return vault;
}

// Node files loaded into the common root of a scene "Desk", with the fonts
// "FIRST" (the default) and "FIXED".
class NodeLoaderEditboxTest : public ::testing::Test {
protected:
    NodeLoaderEditboxTest()
    {
        KrEventManager::GetInstance()->Clear();
        setFontVault(m_fonts.get());
    }

    ~NodeLoaderEditboxTest() override
    {
        setFontVault(nullptr);
        KrEventManager::GetInstance()->Clear();
    }

    void load(const std::string& xml)
    {
        m_document = nodetest::parsed(xml);
        m_log = &testsupport::RecordedLog::start();
        const TiXmlElement* root = m_document->RootElement();
        loadNodesFromXML(&m_scene, m_scene.getCommonRoot(), root, root, nullptr);
    }

    // "font width x height capacity filter at x,y", or "none".
    std::string describeField(const std::string& name)
    {
        XKrTextWidget* field = m_scene.getEditBoxByName(name);
        if (!field) return "none";
        return field->Scheme().font->ResourceName() + " " + std::to_string(field->Width()) + "x" +
               std::to_string(field->Height()) + " " + std::to_string(field->Capacity()) + " " +
               std::to_string(field->GetInputFilter()) + " at " + std::to_string(static_cast<int>(field->X(0))) +
               "," + std::to_string(static_cast<int>(field->Y(0)));
    }

    nodetest::OwnTree m_tree;
    std::unique_ptr<KrResourceVault> m_fonts = fontVault({"FIRST", "FIXED"});
    nodetest::ProbeScene m_scene{"Desk"};
    std::unique_ptr<TiXmlDocument> m_document;
    testsupport::RecordedLog* m_log = nullptr;
};

TEST_F(NodeLoaderEditboxTest, EditboxElementsBecomeEditBoxes)
{
    const std::string skipped =
        "createKrTextBoxFromXML: Editbox e has no width or height in xml file of scene Desk, skipped";
    const struct {
        const char* name;
        const char* attributes;
        const char* field;
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
    } cases[] = {
        {"all given", "width='120' height='24' font='FIXED' capacity='12' x='30' y='40' inputFilter='0'",
         "FIXED 120x24 12 2 at 30,40", {}, {}},
        {"no capacity is 1000", "width='120' height='24' font='FIXED'", "FIXED 120x24 1000 0 at 0,0", {}, {}},
        {"sizes below 1 are 1", "width='0' height='-2' font='FIXED'", "FIXED 1x1 1000 0 at 0,0", {}, {}},
        {"an unknown font is the default one", "width='50' height='20' font='NOPE'", "FIRST 50x20 1000 0 at 0,0",
         {}, {"Can't find font resource NOPE. Using default font."}},
        {"no width", "height='20' font='FIXED'", "none", {skipped}, {}},
        {"no height", "width='50' font='FIXED'", "none", {skipped}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load(std::string("<Scene><Editbox name='e' ") + c.attributes + "/></Scene>");
        EXPECT_EQ(describeField("e"), c.field);
        EXPECT_EQ(m_log->linesOf("ERROR"), c.errors);
        EXPECT_EQ(m_log->linesOf("WARNING"), c.warnings);
        if (XKrTextWidget* field = m_scene.getEditBoxByName("e")) {
            EXPECT_TRUE(field->IsEditable());
            EXPECT_NE(field->TextBox(), nullptr) << "built in the tree";
            deleteNode(field);
        }
    }
}

TEST_F(NodeLoaderEditboxTest, WithoutAnyFontNoFieldIsMade)
{
    std::unique_ptr<KrResourceVault> empty = fontVault({});
    setFontVault(empty.get());
    load("<Scene><Editbox name='e' width='50' height='20' font='FIXED'/></Scene>");
    EXPECT_EQ(describeField("e"), "none");
    EXPECT_EQ(m_log->linesOf("ERROR"),
              std::vector<std::string>{"createKrTextBoxFromXML: Can't find font resource FIXED"});
}

TEST_F(NodeLoaderEditboxTest, TheSceneFindsOnlyEditBoxes)
{
    load("<Scene><Node name='panel'><Editbox name='e' width='50' height='20' font='FIXED'/></Node>"
         "<Textbox name='t' width='50' height='20' font='FIXED' align='left'/></Scene>");
    XKrTextWidget* field = m_scene.getEditBoxByName("panel:e");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(m_scene.getEditBoxByName("e"), field);
    EXPECT_EQ(m_scene.getEditBoxByName("t"), nullptr);
    EXPECT_EQ(m_scene.getEditBoxByName("panel"), nullptr);
    EXPECT_EQ(m_scene.getEditBoxByName("nothing"), nullptr);
    EXPECT_EQ(KrEventManager::GetInstance()->KeyFocus(), field) << "the scene's only field has the keys";
}

}  // namespace
