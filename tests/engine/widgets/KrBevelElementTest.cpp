// The bevel's four lines: colours from the scheme, raised and sunken
// placements, and sizes below one pixel.
#include "engine/widgets/KrBevelElement.h"

#include "engine/nodes/KrBox.h"
#include "engine/resources/KrBoxResource.h"
#include "tests/support/WidgetTestTree.h"

#include <gtest/gtest.h>

namespace {

enum { DARK_H = 0, LIGHT_H = 1, DARK_V = 2, LIGHT_V = 3 };

struct Place {
    float x, y;
};

Place at(const KrBevelElement& bevel, int line)
{
    return {bevel.Box(line)->X(0), bevel.Box(line)->Y(0)};
}

TEST(KrBevelElementTest, LinesTakeTheSchemeColoursAndTheFrameSize)
{
    KrScheme scheme;
    scheme.primary = KrRGBA(100, 200, 0, 255);
    KrBevelElement bevel(40, 20, scheme);
    // 195 x value / 256, plus 60 for the light lines.
    EXPECT_EQ(bevel.Resource(DARK_H)->Colour(), KrRGBA(76, 152, 0, 255));
    EXPECT_EQ(bevel.Resource(LIGHT_H)->Colour(), KrRGBA(136, 212, 60, 255));
    EXPECT_EQ(bevel.Resource(DARK_V)->Colour(), bevel.Resource(DARK_H)->Colour());
    EXPECT_EQ(bevel.Resource(LIGHT_V)->Colour(), bevel.Resource(LIGHT_H)->Colour());
    EXPECT_EQ(bevel.Resource(DARK_H)->Width(), 40);
    EXPECT_EQ(bevel.Resource(LIGHT_H)->Height(), 1);
    EXPECT_EQ(bevel.Resource(DARK_V)->Width(), 1);
    EXPECT_EQ(bevel.Resource(LIGHT_V)->Height(), 20);
    EXPECT_EQ(bevel.Resource(LIGHT_V)->Type(), KrBoxResource::FILL);
    EXPECT_EQ(bevel.Resource(4), nullptr);
}

TEST(KrBevelElementTest, RaisedAndSunkenPlacements)
{
    WidgetTestTree scene;
    auto* parent = new KrImNode();
    scene.tree.AddNode(nullptr, parent);
    KrBevelElement bevel(40, 20, KrScheme());
    bevel.Place(KrBevelElement::SUNKEN);  // nothing before it is attached
    bevel.AddToTree(&scene.tree, parent, KrBevelElement::RAISED);
    ASSERT_NE(bevel.Box(0), nullptr);
    EXPECT_EQ(bevel.Box(DARK_H)->Parent(), parent);

    struct Case {
        KrBevelElement::Placement placement;
        Place darkH, lightH, darkV, lightV;
    };
    const Case cases[] = {
        {KrBevelElement::RAISED, {0, 19}, {0, 0}, {39, 0}, {0, 0}},
        {KrBevelElement::SUNKEN, {0, 0}, {0, 19}, {0, 0}, {39, 0}},
    };
    for (const Case& c : cases) {
        bevel.Place(c.placement);
        const Place expected[] = {c.darkH, c.lightH, c.darkV, c.lightV};
        for (int line = 0; line < 4; ++line) {
            EXPECT_EQ(at(bevel, line).x, expected[line].x) << c.placement << " line " << line;
            EXPECT_EQ(at(bevel, line).y, expected[line].y) << c.placement << " line " << line;
        }
    }
}

TEST(KrBevelElementTest, SizesBelowOnePixelBecomeOne)
{
    const int sizes[][2] = {{0, 0}, {-5, 10}, {10, -1}, {INT32_MIN, 0}};
    for (const auto& size : sizes) {
        KrBevelElement bevel(size[0], size[1], KrScheme());
        EXPECT_EQ(bevel.Width(), size[0] < 1 ? 1 : size[0]);
        EXPECT_EQ(bevel.Height(), size[1] < 1 ? 1 : size[1]);
        for (int line = 0; line < 4; ++line) {
            EXPECT_GE(bevel.Resource(line)->Width(), 1);
            EXPECT_GE(bevel.Resource(line)->Height(), 1);
        }
    }
}

}  // namespace
