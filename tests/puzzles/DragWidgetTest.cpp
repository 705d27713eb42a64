// The drag widget under the mouse: panning within ranges, turning by
// dragging round a piece, buttons and clicks.
#include "puzzles/DragWidget.h"

#include "engine/nodes/KrImNodeListener.h"
#include "scenes/ExpressionNode.h"
#include "tests/puzzles/PuzzleTestTree.h"
#include "tests/support/RecordedLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using puzzletest::square;

class RecordingListener : public KrImNodeListener {
public:
    void onNodeEvent(std::string event, float) override { events.push_back(event); }
    std::vector<std::string> events;
};

// A panning widget whose handler starts at (200, 0) over a strip that
// catches the mouse.
const std::string kPan = "<DragWidget name='W' xRange='100, 300'>"
                         "<ExpressionNode name='Handler' x='200'/>" +
                         square("Strip", 0, 0, 600) + "</DragWidget>";

TEST(DragWidgetTest, PanningStopsAtTheRangeEndsAndFollowsAgainFromThere)
{
    puzzletest::PuzzleTree tree;
    DragWidget* widget = tree.load<DragWidget>(kPan);
    ASSERT_NE(widget, nullptr);
    ExpressionNode* handler = widget->handler();
    ASSERT_EQ(handler->NodeName(), "Handler");
    ASSERT_EQ(widget->sensors().size(), 1u);

    tree.send(widgetevents::motion(400, 50));
    tree.send(widgetevents::press(1, 400, 50));
    EXPECT_EQ(handler->Var(DragWidget::MOUSE_DOWN), 1.0f);
    tree.send(widgetevents::motion(450, 50));
    EXPECT_EQ(handler->X(0), 250.0f);
    tree.send(widgetevents::motion(550, 50));
    EXPECT_EQ(handler->X(0), 300.0f) << "stopped at the end, 50 short of the pointer";
    tree.send(widgetevents::motion(540, 50));
    EXPECT_EQ(handler->X(0), 300.0f) << "the pointer is still beyond the end";
    tree.send(widgetevents::motion(490, 50));
    EXPECT_EQ(handler->X(0), 290.0f) << "back past the end, it follows";
    tree.send(widgetevents::motion(0, 50));
    EXPECT_EQ(handler->X(0), 100.0f);
    tree.send(widgetevents::release(1, 0, 50));
    EXPECT_EQ(handler->Var(DragWidget::MOUSE_DOWN), 0.0f);
    EXPECT_EQ(handler->Var(DragWidget::CLICK_COUNT), 1.0f);
}

TEST(DragWidgetTest, RangesOfOneNumberFixTheAxisAndBackwardRangesAreTurnedRound)
{
    puzzletest::PuzzleTree tree;
    testsupport::RecordedLog& log = testsupport::RecordedLog::start();
    DragWidget* widget = tree.load<DragWidget>("<DragWidget name='W' xRange='50' yRange='300,100'>" +
                                               square("Strip", 0, 0, 600) + "</DragWidget>");
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->xRange().min, 50.0f);
    EXPECT_EQ(widget->xRange().max, 50.0f);
    EXPECT_EQ(widget->yRange().min, 100.0f);
    EXPECT_EQ(widget->yRange().max, 300.0f);
    EXPECT_EQ(log.linesOf("WARNING").size(), 1u);

    tree.drag(1, {{10, 10}, {200, 500}, {250, 20}});
    EXPECT_EQ(widget->handler()->X(0), 50.0f);
    EXPECT_GE(widget->handler()->Y(0), 100.0f);
    EXPECT_LE(widget->handler()->Y(0), 300.0f);
}

// A turning widget with a 500-wide square piece centred on (400, 300).
const std::string kRot = "<DragWidget name='W' type='ROT' selfTransform='SENSOR'>"
                         "<Polygon name='Piece' x='400' y='300' path='-250,-250,250,-250,250,250,-250,250'/>"
                         "</DragWidget>";

TEST(DragWidgetTest, DraggingRoundAPieceTurnsItButNotCloseToItsOrigin)
{
    puzzletest::PuzzleTree tree;
    DragWidget* widget = tree.load<DragWidget>(kRot);
    ASSERT_NE(widget, nullptr);
    KrImNode* piece = tree.find("Piece");

    tree.drag(1, {{403, 300}, {400, 303}});
    EXPECT_EQ(piece->RotZ(0), 0.0f) << "3 units from the origin there is no angle";

    tree.drag(1, {{430, 300}, {400, 330}});
    EXPECT_NEAR(piece->RotZ(0), 1.5707964f, 1e-3f);
    EXPECT_NEAR(widget->handler()->RotZ(0), 1.5707964f, 1e-3f);
}

TEST(DragWidgetTest, QuarterTurnsAtEveryRadiusGiveAnAngle)
{
    puzzletest::PuzzleTree tree;
    DragWidget* widget = tree.load<DragWidget>(kRot);
    ASSERT_NE(widget, nullptr);
    KrImNode* piece = tree.find("Piece");
    // Unit vectors at right angles: their cross product may round past 1.
    for (int r = 8; r < 170; ++r) {
        const float before = piece->RotZ(0);
        const float handlerBefore = widget->handler()->RotZ(0);
        tree.drag(1, {{400 + r, 300 + r}, {400 - r, 300 + r}});
        EXPECT_NEAR(piece->RotZ(0) - before, 1.5707964f, 1e-3f) << "radius " << r;
        EXPECT_NEAR(widget->handler()->RotZ(0) - handlerBefore, 1.5707964f, 1e-3f)
            << "radius " << r;
    }
}

TEST(DragWidgetTest, ButtonsAndClicksAsConfigured)
{
    puzzletest::PuzzleTree tree;
    RecordingListener listener;
    DragWidget* widget = tree.load<DragWidget>(
        "<DragWidget name='W' drugOnlyByButton='3' mouseUpEvent='let_go'>" + square("Strip", 0, 0, 600) +
        "</DragWidget>");
    ASSERT_NE(widget, nullptr);
    widget->SetListener(&listener);

    tree.drag(1, {{100, 100}, {200, 150}});
    EXPECT_EQ(widget->handler()->X(0), 0.0f) << "the left button does not drag";
    tree.drag(3, {{100, 100}, {200, 150}});
    EXPECT_EQ(widget->handler()->X(0), 100.0f);
    tree.click(1, 300, 300);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"let_go", "let_go", "let_go"}));
}

TEST(DragWidgetTest, DraggingBetweenClicksGoesOnAfterTheButtonUp)
{
    puzzletest::PuzzleTree tree;
    DragWidget* widget =
        tree.load<DragWidget>("<DragWidget name='W' dragBetweenClicks='1'>" + square("Strip", 0, 0, 600) + "</DragWidget>");
    ASSERT_NE(widget, nullptr);
    tree.click(1, 100, 100);
    tree.send(widgetevents::motion(700, 130));
    EXPECT_EQ(widget->handler()->X(0), 600.0f);
    EXPECT_EQ(widget->handler()->Y(0), 30.0f);
    tree.send(widgetevents::press(1, 700, 130));
    tree.send(widgetevents::release(1, 700, 130));
    tree.send(widgetevents::motion(750, 130));
    EXPECT_EQ(widget->handler()->X(0), 600.0f) << "the next press ended it";
}

// A widget that gives its sensors handlers of its own: A and B stand at
// (10, 10) and (50, 10) in the file, and its init moves B to (70, 90).
const std::string kAutoHandlers =
    "<DragWidget name='W' autoHandlers='1'>" + square("A", 10, 10) + square("B", 50, 10) +
    "<Node name='init' visible='0'><Node name='B' x='70' y='90'/></Node></DragWidget>";

TEST(DragWidgetTest, AutoHandlersAndInitPlaceTheSensors)
{
    puzzletest::PuzzleTree tree;
    DragWidget* widget = tree.load<DragWidget>(kAutoHandlers);
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->sensors().size(), 2u);
    for (const DragWidget::Sensor& sensor : widget->sensors()) {
        ASSERT_NE(sensor.handler, nullptr);
        EXPECT_EQ(sensor.handler->Parent(), sensor.node);
    }
    KrImNode* b = tree.find("W:B");
    EXPECT_EQ(b->X(0), 70.0f);
    EXPECT_EQ(widget->startTransform(b)->x, 50.0f) << "the start is where the file put it";
}

// A piece the author left out (the harbour without its boat) would leave
// the puzzle solved at once or never: its init says which piece is missing.
TEST(DragWidgetTest, AnInitPlaceOfNoPieceNamesTheMissingPiece)
{
    puzzletest::PuzzleTree tree;
    testsupport::RecordedLog& log = testsupport::RecordedLog::start();
    DragWidget* widget =
        tree.load<DragWidget>("<DragWidget name='Harbour'>" + square("Jetty", 10, 10) +
                              "<Node name='init' visible='0'><Node name='Boat' x='70' "
                              "y='90'/><Node name='Jetty' x='20' y='20'/></Node>"
                              "</DragWidget>");
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(tree.find("Harbour:Jetty")->X(0), 20.0f);
    EXPECT_EQ(log.linesOf("ERROR"),
              std::vector<std::string>{
                  "DragWidget Harbour: its init names <Boat>, which is no piece of it"});
}

TEST(DragWidgetTest, EnteringTheTreeAgainKeepsTheStartsWhereTheFilePutTheSensors)
{
    puzzletest::PuzzleTree tree;
    DragWidget* widget = tree.load<DragWidget>(kAutoHandlers);
    ASSERT_NE(widget, nullptr);
    KrImNode* a = tree.find("W:A");
    a->SetPos(300.0f, 200.0f, KR_ALL_WINDOWS);

    KrImNode* parent = widget->Parent();
    ASSERT_TRUE(tree.tree().RemoveNode(widget));
    ASSERT_TRUE(tree.tree().AddNode(parent, widget));
    ASSERT_EQ(widget->sensors().size(), 2u);
    EXPECT_EQ(widget->startTransform(a)->x, 10.0f) << "moved before it came again";
    EXPECT_EQ(widget->startTransform(tree.find("W:B"))->x, 50.0f) << "placed by init";
    for (const DragWidget::Sensor& sensor : widget->sensors()) {
        int handlers = 0;
        for (KrImNode* child = sensor.node->FirstChild(); child; child = child->NextSibling())
            handlers += child->NodeName() == "Handler";
        EXPECT_EQ(handlers, 1) << sensor.node->NodeName();
    }
}

}  // namespace
