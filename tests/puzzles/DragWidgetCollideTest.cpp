// The collision puzzle: solid pieces that stop at each other and slide
// along walls, groups that pass through each other, and the check.
#include "puzzles/DragWidgetCollide.h"

#include "engine/resources/KrResourceVault.h"
#include "scenes/ExpressionNode.h"
#include "tests/puzzles/PuzzleTestTree.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Opaque texture sprites: "BLOCK" 10 x 10, "HWALL" 30 x 4, "VWALL" 4 x 30,
// each placed by its top-left corner.
class SolidVault {
public:
    SolidVault()
    {
        vaultwriter::VaultWriter writer;
        vaultwriter::Texture texture;
        texture.name = "SOLID";
        texture.id = 1;
        texture.number = 1;
        texture.picture = vaultwriter::Picture(32, 32, vaultwriter::Pixel(90, 90, 90));
        writer.AddTexture(texture);
        addSprite(writer, "BLOCK", 2, 10, 10);
        addSprite(writer, "HWALL", 3, 30, 4);
        addSprite(writer, "VWALL", 4, 4, 30);
        const std::string bytes = writer.Bytes();
        EXPECT_TRUE(m_vault.Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                 nullptr, "solid.dat"));
    }
    KrResourceVault* get() { return &m_vault; }

private:
    static void addSprite(vaultwriter::VaultWriter& writer, const std::string& name, int id,
                          int width, int height)
    {
        vaultwriter::TexFrame frame;
        frame.textureNumber = 1;
        frame.width = width;
        frame.height = height;
        writer.AddTexSprite({name, id, {{"NONE", 0, {frame}}}});
    }

    KrResourceVault m_vault;
};

std::string sprite(const std::string& name, const std::string& resource, int x, int y,
                   const std::string& more = "")
{
    return "<Sprite name='" + name + "' resource='" + resource + "' x='" + std::to_string(x) +
           "' y='" + std::to_string(y) + "' " + more + "/>";
}

// A block at (20, 20) (columns and rows 20 .. 29) with a floor right below
// it (rows 30 .. 33, columns 10 .. 39) and a wall to its right (columns
// 50 .. 53, rows 0 .. 29).
const std::string kRoom = "<DragWidgetCollide name='Room'>" + sprite("Block", "BLOCK", 20, 20) +
                          sprite("Floor", "HWALL", 10, 30) + sprite("Wall", "VWALL", 50, 0) +
                          "</DragWidgetCollide>";

struct MoveCase {
    std::string name;
    int dx;
    int dy;
    DragWidgetCollide::Offset expected;
};

void PrintTo(const MoveCase& c, std::ostream* out)
{
    *out << c.name;
}

class FreeMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(FreeMoveTest, StopsAtWallsAndSlidesAlongThem)
{
    const MoveCase& c = GetParam();
    SolidVault vault;
    puzzletest::PuzzleTree tree;
    auto* room = tree.load<DragWidgetCollide>(kRoom, vault.get());
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->colliders().size(), 3u);
    KrImNode* block = tree.find("Block");

    DragWidgetCollide::Offset move;
    ASSERT_TRUE(room->freeMove(block, c.dx, c.dy, move));
    EXPECT_EQ(move.x, c.expected.x);
    EXPECT_EQ(move.y, c.expected.y);

    room->moveNodeBy(block, static_cast<float>(c.dx) + 0.7f * (c.dx > 0) - 0.7f * (c.dx < 0),
                     static_cast<float>(c.dy));
    EXPECT_EQ(block->X(0), 20.0f + static_cast<float>(c.expected.x)) << "offsets are truncated";
    EXPECT_EQ(block->Y(0), 20.0f + static_cast<float>(c.expected.y));
}

INSTANTIATE_TEST_SUITE_P(
    Moves, FreeMoveTest,
    ::testing::Values(MoveCase{"StraightIntoTheWallStopsAtItsLastFreeColumn", 40, 0, {20, 0}},
                      MoveCase{"StraightDownOntoTheFloorDoesNotMove", 0, 10, {0, 0}},
                      MoveCase{"DiagonalAlongTheFloorSlides", 10, 10, {10, 0}},
                      MoveCase{"DiagonalSlidesOffTheFloorsEndThenDownTheWall", 30, 30, {21, 11}},
                      MoveCase{"SteepAlongTheFloorSlidesToo", 4, 12, {0, 0}},
                      MoveCase{"AwayFromEverythingGoesAllTheWay", -15, -12, {-15, -12}},
                      MoveCase{"NothingToMove", 0, 0, {0, 0}}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST(DragWidgetCollideTest, PiecesOfOneGroupPassThroughEachOtherOthersDoNot)
{
    SolidVault vault;
    puzzletest::PuzzleTree tree;
    auto* room =
        tree.load<DragWidgetCollide>("<DragWidgetCollide name='Room'>" +
                                         sprite("Block", "BLOCK", 20, 20, "noncollideGroup='2'") +
                                         sprite("Ghost", "VWALL", 50, 0, "noncollideGroup='2'") +
                                         sprite("Wall", "VWALL", 80, 0) + "</DragWidgetCollide>",
                                     vault.get());
    ASSERT_NE(room, nullptr);
    KrImNode* block = tree.find("Block");
    EXPECT_EQ(room->group(block), 2);
    EXPECT_EQ(room->group(tree.find("Wall")), 0);

    room->moveNodeBy(block, 60.0f, 0.0f);
    EXPECT_EQ(block->X(0), 70.0f) << "through the ghost, stopped by the wall at column 80";
}

TEST(DragWidgetCollideTest, APieceThatOverlapsWhenItMovesGoesBackToItsLastValidPlace)
{
    SolidVault vault;
    puzzletest::PuzzleTree tree;
    auto* room = tree.load<DragWidgetCollide>(kRoom, vault.get());
    ASSERT_NE(room, nullptr);
    KrImNode* block = tree.find("Block");
    room->moveNodeBy(block, -5.0f, 0.0f);
    ASSERT_EQ(block->X(0), 15.0f);

    // Something put it into the floor behind the puzzle's back.
    block->SetPos(15.0f, 25.0f, KR_ALL_WINDOWS);
    DragWidgetCollide::Offset move;
    block->CalcTransformChain();
    EXPECT_FALSE(room->freeMove(block, -5, 0, move));
    room->moveNodeBy(block, -5.0f, 0.0f);
    EXPECT_EQ(block->X(0), 15.0f);
    EXPECT_EQ(block->Y(0), 20.0f);
}

TEST(DragWidgetCollideTest, DraggingTheBlockAgainstTheWallAndBackSolvesThePuzzle)
{
    SolidVault vault;
    puzzletest::PuzzleTree tree;
    auto* room = tree.load<DragWidgetCollide>(kRoom, vault.get());
    ASSERT_NE(room, nullptr);
    KrImNode* block = tree.find("Block");
    room->HandleCommand("scene_active");
    EXPECT_EQ(room->solvedNode()->Var(0), 1.0f) << "nothing has moved";

    tree.drag(1, {{25, 25}, {45, 24}, {75, 24}});
    EXPECT_EQ(block->X(0), 40.0f) << "stopped by the wall, however far the mouse went";
    EXPECT_EQ(block->Y(0), 19.0f);
    EXPECT_EQ(room->solvedNode()->Var(0), 0.0f);
    ExpressionNode* handler = room->sensorHandler(block);
    EXPECT_EQ(handler, nullptr) << "no handler asked for";

    // From the wall back: the handler still follows the mouse, so the
    // block only comes back as far as the pointer does.
    tree.drag(1, {{45, 24}, {25, 25}, {5, 25}});
    EXPECT_EQ(block->X(0), 0.0f);
    tree.drag(1, {{5, 25}, {25, 25}});
    EXPECT_EQ(block->X(0), 20.0f);
    EXPECT_EQ(block->Y(0), 20.0f);
    EXPECT_EQ(room->solvedNode()->Var(0), 1.0f);
}

}  // namespace
