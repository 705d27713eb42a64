// The laboratory as scripts see it: made and found through the scene
// manager, its table's constants and clamping, and table items that the
// table owns once they are added.
#include "hiddenobject/Laboratory.h"
#include "hiddenobject/LaboratoryTable.h"
#include "hiddenobject/TableItem.h"
#include "scenes/SceneManager.h"
#include "tests/support/SceneTestFixture.h"

#include <luabind/object.hpp>

#include <filesystem>
#include <memory>

namespace {

class LaboratoryBindingsTest : public scenetest::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        std::filesystem::create_directories("data/scenes");
        writeFile("data/scenes/scenes.xml", "<Scenes><Scene id=\"Laboratory\"/></Scenes>");
        writeFile("data/scenes/init_Laboratory.xml",
                  "<Scene><Node name='headTooltip'/><Textbox name='headTooltipText' width='100' height='20'/></Scene>");
        start();
        m_manager = std::make_unique<SceneManager>();
        luabind::globals(state())["scenes"] = m_manager.get();
    }

    void TearDown() override
    {
        m_manager.reset();
        SceneTest::TearDown();
    }

    std::unique_ptr<SceneManager> m_manager;
};

TEST_F(LaboratoryBindingsTest, TheFactoryMakesTheLaboratoryThatCarriesTheScenesMethods)
{
    EXPECT_EQ(evaluate("scenes:getLaboratory() == nil"), "true");
    run("lab = scenes:createLaboratory()\n"
        "again = scenes:getLaboratory()\n"
        "lab:setHeadTooltipVisibility(true)\n"
        "lab:setHeadTooltipText('hello')\n"
        "lab:setAfterGameMode(true)\n"
        "root = lab:getRoot()");
    Laboratory* made = m_manager->getLaboratory();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(luabind::object_cast_nothrow<Laboratory*>(luabind::globals(state())["again"]).get_value_or(nullptr),
              made);
    EXPECT_TRUE(made->getNodeByName(Laboratory::HEAD_TOOLTIP)->IsVisible(0));
    EXPECT_TRUE(made->isAfterGameMode());
    EXPECT_EQ(evaluate("scenes:createLaboratory() == lab"), "true");
}

TEST_F(LaboratoryBindingsTest, TheTableClampsToolsAndKeepsItsItemsPastACollection)
{
    run("lab = scenes:createLaboratory()\n"
        "table = lab:getTable()\n"
        "table:setActiveItem('vial', LaboratoryTable.OPENER)");
    LaboratoryTable* table = m_manager->getLaboratory()->getTable();
    EXPECT_EQ(evaluate("LaboratoryTable.OPENER"), "3");
    EXPECT_EQ(table->getActiveTool(), LaboratoryTable::OPENER);
    run("table:setActiveItem('flask', 4)");
    EXPECT_EQ(table->getActiveTool(), LaboratoryTable::LAB_TOOL_TYPE_MAX);
    EXPECT_EQ(table->getActiveItemName(), "flask");

    run("do local item = TableItem('vial', 'sprVial', 12, 34); table:addItem(item) end\n"
        "collectgarbage('collect')");
    ASSERT_EQ(table->getItems().size(), 1u);
    const TableItem* item = table->getItems()[0];
    EXPECT_EQ(item->getName(), "vial");
    EXPECT_EQ(item->getSpriteName(), "sprVial");
    EXPECT_EQ(item->getX(), 12);
    EXPECT_EQ(item->getY(), 34);
    run("table:clear()");
    EXPECT_TRUE(table->getItems().empty());
}

}  // namespace
