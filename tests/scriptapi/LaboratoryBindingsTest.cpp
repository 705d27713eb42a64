// The laboratory as scripts see it: made and found through the scene
// manager, its table's constants and clamping, and table items that the
// table owns once they are added, and only once.
#include "hiddenobject/Laboratory.h"
#include "hiddenobject/LaboratoryTable.h"
#include "hiddenobject/TableItem.h"
#include "scenes/SceneManager.h"
#include "scriptapi/ScriptConstructor.h"
#include "tests/support/SceneTestFixture.h"

#include <luabind/luabind.hpp>
#include <luabind/object.hpp>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A table item that knows whether it is alive. Its memory is kept until the
// test ends, so an item deleted twice is counted instead of corrupting the
// heap, and no new item takes the place of a deleted one.
class CountedItem : public TableItem {
public:
    CountedItem() : TableItem("vial", "sprVial", 1, 2) { s_live.insert(this); }
    ~CountedItem() override
    {
        if (s_live.erase(this) == 0) ++s_deletedAgain;
    }

    static void* operator new(std::size_t size)
    {
        void* memory = ::operator new(size);
        s_kept.insert(memory);
        return memory;
    }
    static void operator delete(void*) {}

    static void freeKeptMemory()
    {
        for (void* memory : s_kept) ::operator delete(memory);
        s_kept.clear();
        s_live.clear();
        s_deletedAgain = 0;
    }

    static inline std::set<const TableItem*> s_live;
    static inline std::set<void*> s_kept;
    static inline int s_deletedAgain = 0;
};

bool holdsOnlyLiveItems(const LaboratoryTable& table)
{
    return std::all_of(table.getItems().begin(), table.getItems().end(),
                       [](const TableItem* item) { return CountedItem::s_live.count(item) != 0; });
}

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
        CountedItem::freeKeptMemory();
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

// A script keeps its value of an item after handing the item over: offering
// it again, once the table has deleted it or while another table holds it,
// must not hand a table what it does not own.
TEST_F(LaboratoryBindingsTest, AnItemIsHandedOverOnlyOnceWhateverTheScriptOffersLater)
{
    luabind::module(state())[luabind::class_<CountedItem, TableItem>("CountedItem")
                                 .def("__init", &scriptConstructor<CountedItem>)];
    LaboratoryTable other;
    luabind::globals(state())["other"] = &other;
    run("lab = scenes:createLaboratory()\n"
        "table = lab:getTable()\n"
        "cleared = CountedItem(); table:addItem(cleared); table:clear(); table:addItem(cleared)\n"
        "owned = CountedItem(); table:addItem(owned); other:addItem(owned)\n"
        "released = CountedItem(); table:addItem(released)");
    Laboratory* lab = m_manager->getLaboratory();
    ASSERT_EQ(lab->getTable()->getItems().size(), 2u) << "the owned and the released item";
    EXPECT_TRUE(holdsOnlyLiveItems(*lab->getTable()));
    EXPECT_TRUE(other.getItems().empty()) << "the laboratory's table owns that item";

    // The scene's release deletes its table with the items on it.
    lab->release();
    lab->init();
    run("lab:getTable():addItem(released); lab:getTable():addItem(owned); other:addItem(released)");
    EXPECT_TRUE(lab->getTable()->getItems().empty());
    EXPECT_TRUE(other.getItems().empty());
    EXPECT_TRUE(CountedItem::s_live.empty());
    const std::vector<std::string> warnings = linesOf("WARNING");
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(),
                         "LaboratoryTable.addItem: the item was given to a table before, refused"),
              5)
        << allLinesOf("WARNING");

    // Collecting the spent values deletes nothing either.
    run("cleared, owned, released = nil\n"
        "collectgarbage('collect')");
    lab->getTable()->clear();
    other.clear();
    EXPECT_EQ(CountedItem::s_deletedAgain, 0);
}

// The laboratory's table goes when the laboratory is released, and the
// laboratory with the scene manager: a script that kept either
// gets a Lua error naming what went, never a read of freed memory.
TEST_F(LaboratoryBindingsTest, ATableOrLaboratoryThatWentIsAnErrorToUse)
{
    run("lab = scenes:createLaboratory()\n"
        "table = lab:getTable()");
    Laboratory* lab = m_manager->getLaboratory();
    ASSERT_NE(lab, nullptr);
    lab->release();
    for (const char* call : {"table:clear()", "table:addItem(TableItem('vial', 'sprVial', 1, 2))",
                             "table:setActiveItem('vial', LaboratoryTable.OPENER)"}) {
        SCOPED_TRACE(call);
        const std::string error = errorOf(call);
        EXPECT_NE(error.find("the LaboratoryTable was released"), std::string::npos) << error;
    }
    EXPECT_EQ(evaluate("lab:getTable() == nil"), "true");

    m_manager.reset();
    const std::vector<std::pair<std::string, std::string>> gone = {
        {"lab:getNodeByName('headTooltip')", "the Laboratory was released"},
        {"lab:getTable()", "the Laboratory was released"},
        {"lab:setAfterGameMode(true)", "the Laboratory was released"},
        {"scenes:getLaboratory()", "the SceneManager was released"},
    };
    for (const auto& [call, message] : gone) {
        SCOPED_TRACE(call);
        const std::string error = errorOf(call);
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

}  // namespace
