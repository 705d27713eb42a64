// The readable particle source: every key lands in its field of the file,
// in the file's units, and a bad line stops the read with its line number.
#include "tools/particlewriter/ParticleSource.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using particlewriter::ParticleParameters;

constexpr float kPi = 3.14159265f;

TEST(ParticleSourceTest, EveryKeyLandsInItsFieldInFileUnits)
{
    const std::string source =
        "# fireflies\r\n"
        "blend = normal\r\n"
        "\n"
        "  rate\t=  12   # per second\n"
        "emitterLife = 2.5\n"
        "life = 1 3\n"
        "direction = 90\n"
        "spread = 360\n"
        "relative = yes\n"
        "speed = -4 8.5\n"
        "gravity = -1 1\n"
        "radial = 2 3\n"
        "tangential = -6 6\n"
        "size = 0.5 1.5\n"
        "sizeVariation = 0.25\n"
        "spin = 180 -90\n"
        "spinVariation = 1\n"
        "colorStart = 1 0.5 0.25 0\n"
        "colorEnd = 0 0.125 1 1\n"
        "colorVariation = 0.3\n"
        "alphaVariation = 0.7";
    ParticleParameters p;
    std::string error;
    ASSERT_TRUE(particlewriter::ParseParticleSource(source, "fireflies.txt", p, error)) << error;

    EXPECT_EQ(p.blendWord, particlewriter::kNormalBlend);
    EXPECT_EQ(p.emissionRate, 12);
    EXPECT_FLOAT_EQ(p.emitterLife, 2.5f);
    EXPECT_FLOAT_EQ(p.lifeMin, 1.0f);
    EXPECT_FLOAT_EQ(p.lifeMax, 3.0f);
    EXPECT_FLOAT_EQ(p.direction, kPi / 2);
    EXPECT_FLOAT_EQ(p.spread, 2 * kPi);
    EXPECT_EQ(p.relative, 1);
    EXPECT_FLOAT_EQ(p.speedMin, -4.0f);
    EXPECT_FLOAT_EQ(p.speedMax, 8.5f);
    EXPECT_FLOAT_EQ(p.gravityMin, -1.0f);
    EXPECT_FLOAT_EQ(p.gravityMax, 1.0f);
    EXPECT_FLOAT_EQ(p.radialMin, 2.0f);
    EXPECT_FLOAT_EQ(p.radialMax, 3.0f);
    EXPECT_FLOAT_EQ(p.tangentialMin, -6.0f);
    EXPECT_FLOAT_EQ(p.tangentialMax, 6.0f);
    EXPECT_FLOAT_EQ(p.sizeStart, 0.5f);
    EXPECT_FLOAT_EQ(p.sizeEnd, 1.5f);
    EXPECT_FLOAT_EQ(p.sizeVariation, 0.25f);
    EXPECT_FLOAT_EQ(p.spinStart, kPi);
    EXPECT_FLOAT_EQ(p.spinEnd, -kPi / 2);
    EXPECT_FLOAT_EQ(p.spinVariation, 1.0f);
    EXPECT_FLOAT_EQ(p.colorStart.red, 1.0f);
    EXPECT_FLOAT_EQ(p.colorStart.green, 0.5f);
    EXPECT_FLOAT_EQ(p.colorStart.blue, 0.25f);
    EXPECT_FLOAT_EQ(p.colorStart.alpha, 0.0f);
    EXPECT_FLOAT_EQ(p.colorEnd.red, 0.0f);
    EXPECT_FLOAT_EQ(p.colorEnd.green, 0.125f);
    EXPECT_FLOAT_EQ(p.colorEnd.blue, 1.0f);
    EXPECT_FLOAT_EQ(p.colorEnd.alpha, 1.0f);
    EXPECT_FLOAT_EQ(p.colorVariation, 0.3f);
    EXPECT_FLOAT_EQ(p.alphaVariation, 0.7f);
}

TEST(ParticleSourceTest, WordsOfTheChoiceKeysAndAbsentKeys)
{
    ParticleParameters p;
    std::string error;
    ASSERT_TRUE(particlewriter::ParseParticleSource("blend = additive\nemitterLife = endless\nrelative = no\n",
                                                    "s", p, error))
        << error;
    EXPECT_EQ(p.blendWord, particlewriter::kAdditiveBlend);
    EXPECT_EQ(p.emitterLife, particlewriter::kEndless);
    EXPECT_EQ(p.relative, 0);

    // A source that names nothing gives the file of a new parameter set.
    ParticleParameters fromEmpty;
    ASSERT_TRUE(particlewriter::ParseParticleSource("# nothing yet\n\n", "s", fromEmpty, error)) << error;
    EXPECT_EQ(particlewriter::Encode(fromEmpty), particlewriter::Encode(ParticleParameters()));
}

TEST(ParticleSourceTest, BadLinesAreRefusedWithTheirLineNumber)
{
    const struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"rate = 3\nspeed 4 5\n", "p.txt:2: expected 'key = value'"},
        {"Rate = 3\n", "p.txt:1: unknown key 'Rate'"},
        {"rate = 3\n\nrate = 4\n", "p.txt:3: 'rate' is given twice"},
        {"life = 1\n", "p.txt:1: life: takes 2 values, not 1"},
        {"life =\n", "p.txt:1: life: takes 2 values, not 0"},
        {"sizeVariation = 0.1 0.2\n", "p.txt:1: sizeVariation: takes 1 value, not 2"},
        {"speed = 1 fast\n", "p.txt:1: speed: 'fast' is not a number"},
        {"speed = 1,5 2\n", "p.txt:1: speed: '1,5' is not a number"},
        {"speed = 1 nan\n", "p.txt:1: speed: 'nan' is not a number"},
        {"gravity = -inf 0\n", "p.txt:1: gravity: '-inf' is not a number"},
        {"speed = 1e39 1e40\n", "p.txt:1: speed: '1e39' is not a number"},
        {"speed = 5 4\n", "p.txt:1: speed: the minimum is larger than the maximum"},
        {"life = -1 2\n", "p.txt:1: life: values must be at least 0"},
        {"size = -0.5 1\n", "p.txt:1: size: values must be at least 0"},
        {"rate = -1\n", "p.txt:1: rate: takes a whole number of particles per second, 0 .. 100000"},
        {"rate = 2.5\n", "p.txt:1: rate: takes a whole number of particles per second, 0 .. 100000"},
        {"emitterLife = 0\n", "p.txt:1: emitterLife: takes a number of seconds above 0, or 'endless'"},
        {"emitterLife = forever\n", "p.txt:1: emitterLife: takes a number of seconds above 0, or 'endless'"},
        {"blend = ADD\n", "p.txt:1: blend: takes 'normal' or 'additive'"},
        {"relative = 1\n", "p.txt:1: relative: takes 'yes' or 'no'"},
        {"colorStart = 1 1 1.5 1\n", "p.txt:1: colorStart: values must lie in 0 .. 1"},
        {"spread = 400\n", "p.txt:1: spread: values must lie in 0 .. 360"},
    };
    for (const auto& c : cases) {
        ParticleParameters p;
        std::string error;
        EXPECT_FALSE(particlewriter::ParseParticleSource(c.source, "p.txt", p, error)) << c.source;
        EXPECT_EQ(error, c.error) << c.source;
    }
}

TEST(ParticleSourceTest, ReadsAFileNamedByItsPath)
{
    testsupport::TempDir folder;
    const std::string path = folder.file("snow.txt");
    std::ofstream(path, std::ios::binary) << "rate = 30\nlife = 2 x\n";
    ParticleParameters p;
    std::string error;
    EXPECT_FALSE(particlewriter::ReadParticleSource(path, p, error));
    EXPECT_EQ(error, path + ":2: life: 'x' is not a number");

    EXPECT_FALSE(particlewriter::ReadParticleSource(folder.file("none.txt"), p, error));
    EXPECT_EQ(error, folder.file("none.txt") + ": cannot be read");
}

}  // namespace
