// The polygon hit area of hidden-object states: point tests, parsing of its
// "points" text and its centre.
#include "scenes/PolySensorShape.h"

#include "tests/support/RecordedLog.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

PolySensorShape shapeOf(const std::string& points)
{
    PolySensorShape shape;
    shape.parsePoints(points);
    return shape;
}

std::pair<float, float> averageOf(const PolySensorShape& shape)
{
    std::pair<float, float> average{-1.0f, -1.0f};
    shape.getAveragePoint(&average.first, &average.second);
    return average;
}

struct PointCase {
    const char* name;
    std::string points;
    float x;
    float y;
    bool inside;
};

void PrintTo(const PointCase& c, std::ostream* out)
{
    *out << c.name;
}

class PolygonPointTest : public testing::TestWithParam<PointCase> {};

TEST_P(PolygonPointTest, TestsThePixelCentre)
{
    const PointCase& c = GetParam();
    EXPECT_EQ(shapeOf(c.points).isPointInShape(c.x, c.y), c.inside);
}

const char* const SQUARE = "0,0, 10,0, 10,10, 0,10";
// An L: the notch is x 10..20, y 5.5..10, and its floor is a horizontal edge.
const char* const ELL = "0,0, 20,0, 20,5.5, 10,5.5, 10,10, 0,10";
// Its left and right corners lie on the level y = 5.5.
const char* const DIAMOND = "5,0, 10,5.5, 5,11, 0,5.5";
// The test ray ends at x = 10000: shapes are screen areas, well left of it.
const char* const LONG = "0,0, 9000,0, 9000,10, 0,10";
const char* const WIDE = "0,0, 30000,0, 30000,10, 0,10";

INSTANTIATE_TEST_SUITE_P(
    Cases, PolygonPointTest,
    testing::Values(PointCase{"SquareCentre", SQUARE, 5, 5, true},
                    PointCase{"SquareTopLeftPixel", SQUARE, 0, 0, true},
                    PointCase{"SquareLastPixel", SQUARE, 9, 9, true},
                    PointCase{"SquareRightEdgeCentreOutside", SQUARE, 10, 5, false},
                    PointCase{"SquareBottomEdgeCentreOutside", SQUARE, 5, 10, false},
                    PointCase{"LeftOfSquare", SQUARE, -1, 5, false},
                    PointCase{"AboveSquare", SQUARE, 5, -1, false},
                    PointCase{"FractionalInside", SQUARE, 9.4f, 0.2f, true},
                    PointCase{"EllArm", ELL, 15, 2, true},
                    PointCase{"EllOnTheNotchFloorLevel", ELL, 2, 5, true},
                    PointCase{"EllNotch", ELL, 15, 8, false},
                    PointCase{"DiamondAtCornerLevel", DIAMOND, 2, 5, true},
                    PointCase{"RightOfDiamondAtCornerLevel", DIAMOND, 12, 5, false},
                    PointCase{"LeftOfDiamondAtCornerLevel", DIAMOND, -3, 5, false},
                    PointCase{"BesideAnApexOnItsLevel", "0,0, 10,0, 5,10.5", -5, 10, false},
                    PointCase{"BelowAnApex", "0,0, 10,0, 5,10.5", 4, 8, true},
                    PointCase{"LongBeforeTheRayEnd", LONG, 8990, 5, true},
                    PointCase{"WideBeyondTheRayEnd", WIDE, 20000, 5, false},
                    PointCase{"EmptyShape", "", 0, 0, false},
                    PointCase{"SingleVertex", "3,3", 3, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Every text below means the square 0..10, however it was written.
struct ParseCase {
    const char* name;
    std::string points;
    bool warns;
};

void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << c.name;
}

class PolygonParseTest : public testing::TestWithParam<ParseCase> {
protected:
    std::vector<std::string> warnings() { return log.linesOf("WARNING"); }

    testsupport::RecordedLog& log = testsupport::RecordedLog::start();
};

TEST_P(PolygonParseTest, ReadsTheSquare)
{
    const PolySensorShape shape = shapeOf(GetParam().points);

    EXPECT_EQ(averageOf(shape), std::make_pair(5.0f, 5.0f));
    EXPECT_TRUE(shape.isPointInShape(5, 5));
    EXPECT_FALSE(shape.isPointInShape(10, 5));
    EXPECT_FALSE(shape.isPointInShape(5, 10));
    EXPECT_EQ(!warnings().empty(), GetParam().warns);
    for (const std::string& line : warnings())
        EXPECT_EQ(line.rfind("PolySensorShape::parsePoints - ", 0), 0u) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PolygonParseTest,
    testing::Values(ParseCase{"Plain", "0,0,10,0,10,10,0,10", false},
                    ParseCase{"Blanks", " 0 ,\t0, 10,0 ,10 , 10,0,10\r\n", false},
                    ParseCase{"NumberForms", "0.0,-0,1e1,+0,10.,10,0,1.0e+1", false},
                    ParseCase{"DanglingX", "0,0,10,0,10,10,0,10,77", true},
                    ParseCase{"EmptyPieces", ",0,0,,10,0,10,10,0,10,", true},
                    ParseCase{"NotNumbers", "0,0,ten,10,0,10,10,0x1,0,10", true},
                    ParseCase{"NotFinite", "0,nan,0,inf,10,0,10,10,0,-inf,10", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PolygonParseAppendTest, SecondTextAddsVertices)
{
    PolySensorShape shape;
    shape.parsePoints("0,0, 10,0");
    shape.parsePoints("10,10, 0,10");

    EXPECT_EQ(averageOf(shape), std::make_pair(5.0f, 5.0f));
    EXPECT_TRUE(shape.isPointInShape(5, 5));
}

TEST(PolygonAverageTest, IsTheMeanOfTheVertices)
{
    EXPECT_EQ(averageOf(shapeOf("1,2, 4,8, 7,-1")), std::make_pair(4.0f, 3.0f));
    EXPECT_EQ(averageOf(shapeOf("3.5,-2")), std::make_pair(3.5f, -2.0f));
}

TEST(PolygonAverageTest, EmptyShapeIsTheOrigin)
{
    EXPECT_EQ(averageOf(PolySensorShape()), std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(averageOf(shapeOf("5")), std::make_pair(0.0f, 0.0f));
    // Either output may be left out.
    float x = -1;
    shapeOf(SQUARE).getAveragePoint(&x, nullptr);
    EXPECT_EQ(x, 5.0f);
}

}  // namespace
