// The laboratory: which tool click completes it and what the head tooltip
// says otherwise, after-game mode, the tool hint, the mark on the expected
// tool, a scene file without the head tooltip, and the table's items and
// tool clamping.
#include "hiddenobject/Laboratory.h"

#include "engine/nodes/KrTextBox.h"
#include "hiddenobject/LaboratoryTable.h"
#include "hiddenobject/TableItem.h"
#include "scenes/Tooltip.h"
#include "scenes/XButton.h"
#include "tests/support/WindowTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using windowtest::button;

// Counts the completions the laboratory reports.
class RecordingLaboratory : public Laboratory {
public:
    explicit RecordingLaboratory(const std::string& name) : Laboratory(name) {}
    void onActionCompleted() override
    {
        ++actionsCompleted;
        Laboratory::onActionCompleted();
    }
    void onSceneCompleted() override
    {
        ++scenesCompleted;
        Laboratory::onSceneCompleted();
    }
    int actionsCompleted = 0;
    int scenesCompleted = 0;
};

int g_itemsDeleted = 0;

class CountedItem : public TableItem {
public:
    CountedItem() : TableItem("vial", "sprVial", 1, 2) {}
    ~CountedItem() override { ++g_itemsDeleted; }
};

std::string toolButton(const std::string& name, int x, int y)
{
    return "<Button name='" + name + "' x='" + std::to_string(x) + "' y='" + std::to_string(y) +
           "'><Sensor width='50' height='20'/><Tooltip text='TIP." + name + "' x='5' y='-30'/></Button>";
}

const std::string kHead = "<Node name='headTooltip'/>"
                          "<Textbox name='headTooltipText' width='1000' height='20' font='FIXED' align='left'/>";
const std::string kTools = toolButton("btnProjector", 100, 200) + toolButton("btnChemical", 200, 200) +
                           toolButton("btnApplique", 300, 200) + toolButton("btnOpener", 400, 200);

class LaboratoryTest : public windowtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        writeFile("data/scenes/scenes.xml",
                  "<Scenes><Scene id='Hall' fadeInTime='0' fadeOutTime='0'/>"
                  "<Scene id='Laboratory' fadeInTime='0' fadeOutTime='0'/></Scenes>");
        texttable::TextTableWriter table;
        table.Add("LABORATORY.TLTP_BTN_PROJECTOR", "Projector.");
        table.Add("LABORATORY.TLTP_BTN_CHEMICAL", "Chemical.");
        table.Add("LABORATORY.TLTP_BTN_OPENER", "Opener.");
        table.Add("LABORATORY.TLTP_ACTIVE_CHEMICAL", "Try a reagent.");
        table.Add("TIP.btnApplique", "Applique");
        std::string error;
        ASSERT_TRUE(table.WriteFile("text.dat", error)) << error;
        ASSERT_TRUE(TextManager::getInstance()->load("text.dat"));
        manager = std::make_unique<SceneManager>();
        g_itemsDeleted = 0;
    }

    RecordingLaboratory* makeLaboratory(const std::string& content)
    {
        writeFile("data/scenes/init_Laboratory.xml", "<Scene>" + content + "</Scene>");
        return manager->create<RecordingLaboratory>(Laboratory::SCENE_NAME);
    }

    static void click(Laboratory* lab, const std::string& name)
    {
        XButton* tool = lab->getButtonByName(name);
        ASSERT_NE(tool, nullptr) << name;
        ASSERT_NE(tool->getListener(), nullptr) << name << " has no listener";
        tool->getListener()->onClick(tool);
    }

    static bool headShown(Laboratory* lab) { return lab->getNodeByName(Laboratory::HEAD_TOOLTIP)->IsVisible(0); }
    static std::string headText(Laboratory* lab)
    {
        return lab->getTextBoxByName(Laboratory::HEAD_TOOLTIP_TEXT)->GetLineText(0);
    }
};

TEST_F(LaboratoryTest, ToolClicksCompleteOnlyOnTheExpectedToolAndOtherwiseNameTheToolAndHint)
{
    struct Case {
        int expected;
        const char* clicked;
        bool completes;
        const char* headText;
    };
    const Case cases[] = {
        {LaboratoryTable::CHEMICAL, "btnProjector", false, "Projector.Try a reagent."},
        {LaboratoryTable::CHEMICAL, "btnChemical", true, ""},
        {LaboratoryTable::PROJECTOR, "btnProjector", true, ""},
        // A hint without a text names its id.
        {LaboratoryTable::PROJECTOR, "btnOpener", false, "Opener.LABORATORY.TLTP_ACTIVE_PROJECTOR"},
        {LaboratoryTable::LAB_TOOL_TYPE_MAX, "btnChemical", false, "Chemical.LAB_TOOL_TYPE_MAX"},
        {LaboratoryTable::LAB_TOOL_TYPE_MAX, "btnOpener", false, "Opener.LAB_TOOL_TYPE_MAX"},
    };
    RecordingLaboratory* lab = makeLaboratory(kHead + kTools);
    ASSERT_EQ(manager->getLaboratory(), lab);
    ASSERT_NE(lab->getTable(), nullptr);
    EXPECT_FALSE(headShown(lab)) << "init hides the head tooltip";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.expected) + " clicked " + c.clicked);
        lab->setHeadTooltipVisibility(false);
        lab->setHeadTooltipText("");
        lab->scenesCompleted = lab->actionsCompleted = 0;
        lab->getTable()->setActiveItem("vial", c.expected);
        click(lab, c.clicked);
        EXPECT_EQ(lab->scenesCompleted, c.completes ? 1 : 0);
        EXPECT_EQ(lab->actionsCompleted, c.completes ? 1 : 0);
        EXPECT_FALSE(lab->isCompleted()) << "a completion resets the laboratory for its next use";
        EXPECT_EQ(headShown(lab), !c.completes);
        EXPECT_EQ(headText(lab), c.headText);
    }
}

TEST_F(LaboratoryTest, AfterGameModeSilencesTheToolsHidesTheContentAndEndsOnTheFirstMouseUp)
{
    RecordingLaboratory* lab = makeLaboratory(kHead + kTools);
    lab->getTable()->setActiveItem("vial", LaboratoryTable::CHEMICAL);
    lab->setAfterGameMode(true);
    for (const char* name : Laboratory::TOOL_BUTTONS) {
        XButton* tool = lab->getButtonByName(name);
        if (tool) {
            EXPECT_EQ(tool->getListener(), nullptr) << name;
        }
    }
    lab->setContentVisible(true);
    EXPECT_FALSE(lab->getCommonRoot()->IsVisible(0));

    EXPECT_FALSE(lab->onMouseUp(1, 10.0f, 10.0f, nullptr)) << "the event is not taken";
    EXPECT_EQ(lab->scenesCompleted, 1);
    EXPECT_FALSE(lab->isAfterGameMode()) << "the completion resets the mode";
    EXPECT_EQ(lab->getUpCount(), 0);
    click(lab, "btnChemical");
    EXPECT_EQ(lab->scenesCompleted, 2) << "the tools react again";

    EXPECT_FALSE(lab->onMouseUp(1, 10.0f, 10.0f, nullptr));
    EXPECT_EQ(lab->scenesCompleted, 2) << "outside after-game mode a mouse-up ends nothing";
    EXPECT_EQ(lab->getUpCount(), 1);
}

TEST_F(LaboratoryTest, HoveringAToolPlacesItsHintAtTheButtonAndLeavingHidesIt)
{
    RecordingLaboratory* lab =
        makeLaboratory(kHead + kTools +
                       "<Tooltip name='toolHint' type='hint'>"
                       "<Textbox name='tooltipText' width='300' height='20' font='FIXED' align='left'/></Tooltip>");
    auto* hint = dynamic_cast<Tooltip*>(lab->getNodeByName(Laboratory::TOOL_HINT));
    ASSERT_NE(hint, nullptr);
    XButton* applique = lab->getButtonByName("btnApplique");
    applique->getListener()->onMouseIn(applique);
    EXPECT_TRUE(hint->IsVisible(0));
    EXPECT_EQ(hint->getTextBox()->GetLineText(0), "Applique");
    EXPECT_FLOAT_EQ(hint->X(0), 305.0f);
    EXPECT_FLOAT_EQ(hint->Y(0), 170.0f);

    lab->setHeadTooltipVisibility(true);
    applique->getListener()->onMouseOut(applique);
    EXPECT_FALSE(hint->IsVisible(0));
    EXPECT_FALSE(headShown(lab));
}

TEST_F(LaboratoryTest, ComingMarksTheExpectedToolAndLeavingClearsTheMark)
{
    RecordingLaboratory* lab = makeLaboratory(kHead + kTools + "<Node name='activeToolFx' x='7' y='9'/>");
    KrImNode* fx = lab->getNodeByName(Laboratory::ACTIVE_TOOL_FX);
    ASSERT_NE(fx, nullptr);
    addRecordingNode("glow", fx);
    lab->getTable()->setActiveItem("vial", LaboratoryTable::APPLIQUE);
    showHall();
    manager->changeSceneFromCurrent(lab);
    settle();
    ASSERT_EQ(topName(), "Laboratory");
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        if (visit > 0) lab->startComing();
        EXPECT_FLOAT_EQ(fx->X(0), 300.0f) << "the mark sits on the tool on every visit";
        EXPECT_FLOAT_EQ(fx->Y(0), 200.0f);
        lab->startLeaving();
    }
    std::vector<std::string> marks;
    for (const std::string& command : nodes.commands) {
        if (command == "glow start" || command == "glow stop") marks.push_back(command);
    }
    EXPECT_EQ(marks, (std::vector<std::string>{"glow start", "glow stop", "glow start", "glow stop"}));

    lab->getTable()->setActiveItem("vial", LaboratoryTable::LAB_TOOL_TYPE_MAX);
    nodes.commands.clear();
    lab->startComing();
    EXPECT_EQ(nodes.commands, std::vector<std::string>{"glow stop"}) << "no tool expected, nothing marked";
    lab->startLeaving();
}

TEST_F(LaboratoryTest, ASceneWithoutTheHeadTooltipWarnsOnceAndShowsNoTooltip)
{
    RecordingLaboratory* lab = makeLaboratory(kTools);
    int told = 0;
    for (const std::string& line : linesOf("WARNING")) told += line.find("headTooltip") != std::string::npos;
    EXPECT_EQ(told, 1) << allLinesOf("WARNING");
    lab->getTable()->setActiveItem("vial", LaboratoryTable::CHEMICAL);
    click(lab, "btnProjector");
    lab->setHeadTooltipText("text");
    lab->setHeadTooltipVisibility(true);
    EXPECT_FALSE(lab->onMouseUp(1, 0.0f, 0.0f, nullptr));
    click(lab, "btnChemical");
    EXPECT_EQ(lab->scenesCompleted, 1);
}

// A scene file that lacks the expected tool's button leaves the player with
// no way on: the laboratory says which button is missing when it comes.
TEST_F(LaboratoryTest, ComingWithoutTheExpectedToolsButtonNamesTheButton)
{
    RecordingLaboratory* lab = makeLaboratory(kHead + toolButton("btnProjector", 100, 200) +
                                              toolButton("btnOpener", 400, 200));
    lab->getTable()->setActiveItem("vial", LaboratoryTable::OPENER);
    showHall();
    manager->changeSceneFromCurrent(lab);
    settle();
    ASSERT_EQ(topName(), "Laboratory");
    lab->startLeaving();
    EXPECT_TRUE(linesOf("ERROR").empty());
    for (const LaboratoryTable::LabToolType tool :
         {LaboratoryTable::PROJECTOR, LaboratoryTable::CHEMICAL,
          LaboratoryTable::LAB_TOOL_TYPE_MAX}) {
        SCOPED_TRACE(tool);
        lab->getTable()->setActiveItem("vial", tool);
        const std::size_t before = linesOf("ERROR").size();
        lab->startComing();
        lab->startLeaving();
        const std::vector<std::string> errors = linesOf("ERROR");
        const std::vector<std::string> added(errors.begin() + static_cast<std::ptrdiff_t>(before),
                                             errors.end());
        if (tool == LaboratoryTable::CHEMICAL) {
            EXPECT_EQ(added, std::vector<std::string>{
                                 "Laboratory::startComing - scene <Laboratory> has no button "
                                 "<btnChemical> of the expected tool: no tool the player has "
                                 "completes it"});
        } else {
            EXPECT_TRUE(added.empty()) << added.front();
        }
    }
}

TEST_F(LaboratoryTest, TheTableClampsToolsAndDeletesEachItemOnce)
{
    LaboratoryTable table;
    const std::pair<int, LaboratoryTable::LabToolType> tools[] = {
        {7, LaboratoryTable::LAB_TOOL_TYPE_MAX}, {-1, LaboratoryTable::PROJECTOR},
        {4, LaboratoryTable::LAB_TOOL_TYPE_MAX}, {2, LaboratoryTable::APPLIQUE}};
    for (const auto& [given, stored] : tools) {
        table.setActiveItem("vial", given);
        EXPECT_EQ(table.getActiveTool(), stored) << given;
    }
    EXPECT_EQ(table.getActiveItemName(), "vial");

    auto* item = new CountedItem();
    table.addItem(item);
    table.addItem(item);
    table.addItem(new CountedItem());
    table.addItem(nullptr);
    EXPECT_EQ(table.getItems().size(), 2u);
    table.clear();
    EXPECT_EQ(g_itemsDeleted, 2);
    EXPECT_TRUE(table.getItems().empty());
    table.addItem(new CountedItem());
}

}  // namespace
