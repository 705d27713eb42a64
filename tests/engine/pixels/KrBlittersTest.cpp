// The nine software blitters, one run at a time, against values worked out
// by hand from the blending rules.
#include "engine/pixels/KrBlitters.h"
#include "engine/KrColorTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string describe(const std::vector<KrRGBA>& pixels)
{
    std::ostringstream text;
    for (const KrRGBA& p : pixels)
        text << '(' << int(p.red) << ',' << int(p.green) << ',' << int(p.blue) << ','
             << int(p.alpha) << ')';
    return text.str();
}

// Red x 128/256 + 10, green x 255/256, blue replaced by 200.
KrColorTransform colourOnly()
{
    KrColorTransform t;
    t.Set(128, 10, 255, 0, 0, 200, 255);
    return t;
}

KrColorTransform alphaOnly(int alpha)
{
    KrColorTransform t;
    t.SetAlpha(alpha);
    return t;
}

KrColorTransform alphaAndColour(int alpha)
{
    KrColorTransform t;
    t.Set(128, 10, 255, 0, 0, 200, static_cast<std::uint8_t>(alpha));
    return t;
}

const KrRGBA BACKGROUND(10, 200, 30, 255);
const KrRGBA GUARD(1, 2, 3, 4);

struct BlitCase {
    const char* name;
    KrBlitterIndex index;
    std::function<KrColorTransform()> transform;
    std::vector<KrRGBA> source;
    std::vector<KrRGBA> expected;  // the target starts as BACKGROUND everywhere
};

void PrintTo(const BlitCase& c, std::ostream* out)
{
    *out << c.name;
}

class BlitterTest : public testing::TestWithParam<BlitCase> {};

TEST_P(BlitterTest, DrawsTheRunAndNothingBeyond)
{
    const BlitCase& c = GetParam();
    const int count = static_cast<int>(c.source.size());
    std::vector<KrRGBA> target(c.source.size(), BACKGROUND);
    target.push_back(GUARD);

    KR_STORE_BLITTERS[c.index](target.data(), c.source.data(), count, c.transform(), 1);

    EXPECT_EQ(describe(std::vector<KrRGBA>(target.begin(), target.end() - 1)),
              describe(c.expected));
    EXPECT_EQ(target.back(), GUARD);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlitterTest,
    testing::Values(
        BlitCase{"OpaqueCopiesAllFourBytes", KR_BLIT_OPAQUE, [] { return KrColorTransform(); },
                 {KrRGBA(250, 0, 90, 255), KrRGBA(1, 2, 3, 77)},
                 {KrRGBA(250, 0, 90, 255), KrRGBA(1, 2, 3, 77)}},
        // 10 + 200 x 128 / 256 = 110, 100 x 255 / 256 = 99, 200; alpha always 255.
        BlitCase{"OpaqueColour", KR_BLIT_OPAQUE_COLOR, colourOnly,
                 {KrRGBA(200, 100, 50, 255), KrRGBA(200, 100, 50, 0)},
                 {KrRGBA(110, 99, 200, 255), KrRGBA(110, 99, 200, 255)}},
        // (10 x 127 + 250 x 128) >> 8 = 129, (200 x 127) >> 8 = 99, (30 x 127 + 90 x 128) >> 8 = 59.
        BlitCase{"OpaqueAlpha", KR_BLIT_OPAQUE_ALPHA, [] { return alphaOnly(128); },
                 {KrRGBA(250, 0, 90, 255)}, {KrRGBA(129, 99, 59, 128)}},
        BlitCase{"OpaqueAlphaZeroLeavesTarget", KR_BLIT_OPAQUE_ALPHA, [] { return alphaOnly(0); },
                 {KrRGBA(250, 0, 90, 255)}, {BACKGROUND}},
        // Colour (110, 99, 200) at alpha 128 over the background:
        // (110 x 128 + 10 x 127) >> 8 = 59, (99 x 128 + 200 x 127) >> 8 = 148,
        // (200 x 128 + 30 x 127) >> 8 = 114.
        BlitCase{"OpaqueAlphaColour", KR_BLIT_OPAQUE_ALPHA_COLOR, [] { return alphaAndColour(128); },
                 {KrRGBA(200, 100, 50, 255)}, {KrRGBA(59, 148, 114, 128)}},
        BlitCase{"OpaqueAlphaColourZeroLeavesTarget", KR_BLIT_OPAQUE_ALPHA_COLOR,
                 [] { return alphaAndColour(0); }, {KrRGBA(200, 100, 50, 255)}, {BACKGROUND}},
        // Source alpha 64: (10 x 191 + 250 x 64) >> 8 = 69, (200 x 191) >> 8 = 149,
        // (30 x 191 + 90 x 64) >> 8 = 44.
        BlitCase{"TranslucentCopiesSkipsAndBlends", KR_BLIT_TRANSLUCENT,
                 [] { return KrColorTransform(); },
                 {KrRGBA(250, 0, 90, 255), KrRGBA(250, 0, 90, 0), KrRGBA(250, 0, 90, 64)},
                 {KrRGBA(250, 0, 90, 255), BACKGROUND, KrRGBA(69, 149, 44, 64)}},
        // Colour of (250, 0, 90): 10 + 125 = 135, 0, 200. At alpha 64:
        // (135 x 64 + 10 x 191) >> 8 = 41, 149, (200 x 64 + 30 x 191) >> 8 = 72.
        BlitCase{"TranslucentColour", KR_BLIT_TRANSLUCENT_COLOR, colourOnly,
                 {KrRGBA(250, 0, 90, 255), KrRGBA(250, 0, 90, 0), KrRGBA(250, 0, 90, 64)},
                 {KrRGBA(135, 0, 200, 255), BACKGROUND, KrRGBA(41, 149, 72, 64)}},
        // a = 255 x 128 >> 8 = 127: (250 x 127 + 10 x 128) >> 8 = 129,
        // (200 x 128) >> 8 = 100, (90 x 127 + 30 x 128) >> 8 = 59. Source
        // alpha 1 gives a = 0: the pixel is invisible.
        BlitCase{"TranslucentAlpha", KR_BLIT_TRANSLUCENT_ALPHA, [] { return alphaOnly(128); },
                 {KrRGBA(250, 0, 90, 255), KrRGBA(250, 0, 90, 1), KrRGBA(250, 0, 90, 0)},
                 {KrRGBA(129, 100, 59, 127), BACKGROUND, BACKGROUND}},
        // Colour (135, 0, 200) at a = 127: (135 x 127 + 10 x 128) >> 8 = 71, 100,
        // (200 x 127 + 30 x 128) >> 8 = 114.
        BlitCase{"TranslucentAlphaColour", KR_BLIT_TRANSLUCENT_ALPHA_COLOR,
                 [] { return alphaAndColour(128); },
                 {KrRGBA(250, 0, 90, 255), KrRGBA(250, 0, 90, 1)},
                 {KrRGBA(71, 100, 114, 127), BACKGROUND}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StridedCopyTest, TakesEveryStepthSourcePixel)
{
    std::vector<KrRGBA> source;
    for (int i = 0; i < 7; ++i) source.emplace_back(i, 10 * i, 100 + i, 200 + i);
    std::vector<KrRGBA> target(4, BACKGROUND);

    KR_STORE_BLITTERS[KR_BLIT_STRIDED_COPY](target.data(), source.data(), 3, alphaAndColour(9), 3);

    EXPECT_EQ(describe(target), describe({source[0], source[3], source[6], BACKGROUND}));
}

}  // namespace
