// The particle system: its parameter file against the independent writer,
// emission, ageing, the cap, seeded golden values and software drawing.
#include "engine/nodes/KrNodeTree.h"
#include "engine/pixels/KrPaintInfo.h"
#include "engine/nodes/KrParticleSystem.h"
#include "engine/resources/KrResourceVault.h"
#include "engine/resources/KrSpriteResource.h"
#include "tests/support/ScopedWorkingFolder.h"
#include "tests/support/SpriteTestData.h"
#include "tests/support/TempDir.h"
#include "tools/particlewriter/ParticleWriter.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using particlewriter::ParticleParameters;

bool load(KrParticleSystem& system, const std::string& bytes)
{
    return system.LoadParameters(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), "test");
}

bool load(KrParticleSystem& system, const ParticleParameters& p)
{
    return load(system, particlewriter::Encode(p));
}

// Long-lived, unmoving particles at rate per second from an endless emitter.
ParticleParameters steadyEmitter(std::int32_t rate)
{
    ParticleParameters p;
    p.emissionRate = rate;
    p.emitterLife = particlewriter::kEndless;
    p.lifeMin = 100.0f;
    p.lifeMax = 100.0f;
    return p;
}

// The float fields in file order, of the writer's parameters or the reader's.
template <typename Parameters>
std::vector<float> floatFields(const Parameters& q)
{
    return {q.emitterLife, q.lifeMin, q.lifeMax, q.direction, q.spread, q.speedMin, q.speedMax,
            q.gravityMin, q.gravityMax, q.radialMin, q.radialMax, q.tangentialMin, q.tangentialMax,
            q.sizeStart, q.sizeEnd, q.sizeVariation, q.spinStart, q.spinEnd, q.spinVariation,
            q.colorStart.red, q.colorStart.green, q.colorStart.blue, q.colorStart.alpha,
            q.colorEnd.red, q.colorEnd.green, q.colorEnd.blue, q.colorEnd.alpha,
            q.colorVariation, q.alphaVariation};
}

bool allFinite(const KrParticleSystem::Particle& p)
{
    const float values[] = {p.x, p.y, p.vx, p.vy, p.gravity, p.radialAccel, p.tangentialAccel, p.spin,
                            p.spinDelta, p.size, p.sizeDelta, p.color.red, p.color.green, p.color.blue,
                            p.color.alpha, p.colorDelta.red, p.colorDelta.green, p.colorDelta.blue,
                            p.colorDelta.alpha, p.age, p.life};
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

TEST(KrParticleParametersTest, EveryFieldReadsBackFromTheWriter)
{
    ParticleParameters p;
    p.blendWord = particlewriter::kNormalBlend;
    p.emissionRate = 77;
    p.emitterLife = 2.5f;
    p.lifeMin = 0.5f;
    p.lifeMax = 1.5f;
    p.direction = 0.25f;
    p.spread = 1.25f;
    p.relative = 1;
    p.speedMin = 3.0f;
    p.speedMax = 4.0f;
    p.gravityMin = 5.0f;
    p.gravityMax = 6.0f;
    p.radialMin = -7.0f;
    p.radialMax = 8.0f;
    p.tangentialMin = -9.0f;
    p.tangentialMax = 10.0f;
    p.sizeStart = 0.125f;
    p.sizeEnd = 2.0f;
    p.sizeVariation = 0.375f;
    p.spinStart = -1.0f;
    p.spinEnd = 3.0f;
    p.spinVariation = 0.625f;
    p.colorStart = {0.1f, 0.2f, 0.3f, 0.4f};
    p.colorEnd = {0.5f, 0.6f, 0.7f, 0.8f};
    p.colorVariation = 0.75f;
    p.alphaVariation = 0.875f;

    KrParticleSystem system;
    ASSERT_TRUE(load(system, p));
    const KrParticleSystem::Parameters& q = system.GetParameters();
    EXPECT_EQ(q.blendWord, p.blendWord);
    EXPECT_EQ(q.emissionRate, 77);
    const std::vector<float> read = floatFields(q);
    const std::vector<float> written = floatFields(p);
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i], written[i]) << "field " << i;
    EXPECT_TRUE(q.relative);
    EXPECT_FALSE(system.IsAdditive());
    EXPECT_EQ(system.EmitterAge(), KrParticleSystem::NOT_EMITTING);
}

TEST(KrParticleParametersTest, BlendWordChoosesTheBlending)
{
    const struct {
        std::uint32_t word;
        bool additive;
    } cases[] = {{0x00060000u, false}, {0x0006FFFFu, false}, {0x00050000u, true}, {0u, true}, {0x00000006u, true}};
    for (const auto& c : cases) {
        ParticleParameters p;
        p.blendWord = c.word;
        KrParticleSystem system;
        ASSERT_TRUE(load(system, p));
        EXPECT_EQ(system.IsAdditive(), c.additive) << std::hex << c.word;
    }
}

TEST(KrParticleParametersTest, RelativeFlagIsItsFirstByteOnly)
{
    std::string bytes = particlewriter::Encode(ParticleParameters());
    bytes[29] = 1;  // an unused byte after the flag
    KrParticleSystem system;
    ASSERT_TRUE(load(system, bytes));
    EXPECT_FALSE(system.GetParameters().relative);
}

TEST(KrParticleParametersTest, DamagedFilesLeaveTheSystemInert)
{
    const std::string good = particlewriter::Encode(steadyEmitter(100));
    // The good file with the 4-byte field at offset replaced.
    const auto with = [&](std::size_t offset, auto v) {
        static_assert(sizeof v == 4, "every field is 4 bytes");
        std::string bytes = good;
        std::memcpy(&bytes[offset], &v, 4);
        return bytes;
    };
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"one byte short", good.substr(0, 127)},
        {"not-a-number life", with(16, std::numeric_limits<float>::quiet_NaN())},
        {"infinite speed", with(36, std::numeric_limits<float>::infinity())},
        {"infinite alpha variation", with(124, -std::numeric_limits<float>::infinity())},
        {"negative rate", with(4, std::int32_t(-5))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KrParticleSystem system;
        ASSERT_TRUE(load(system, good));
        system.Start();
        system.Update(0.5f);
        ASSERT_GT(system.ParticleCount(), 0);

        EXPECT_FALSE(load(system, c.bytes));
        EXPECT_EQ(system.GetParameters().emissionRate, 0);
        EXPECT_EQ(system.GetParameters().lifeMax, 0.0f);
        EXPECT_EQ(system.ParticleCount(), 0);
        EXPECT_EQ(system.EmitterAge(), KrParticleSystem::NOT_EMITTING);
        system.Start();
        system.Update(1.0f);
        EXPECT_EQ(system.ParticleCount(), 0);
    }
}

TEST(KrParticleParametersTest, ExtraBytesAfterTheBlockAreIgnored)
{
    KrParticleSystem system;
    EXPECT_TRUE(load(system, particlewriter::Encode(steadyEmitter(42)) + "trailing"));
    EXPECT_EQ(system.GetParameters().emissionRate, 42);
}

TEST(KrParticleParametersTest, VariationsAreHeldToZeroToOne)
{
    ParticleParameters p = steadyEmitter(1000);
    p.sizeStart = 1.0f;
    p.sizeEnd = 2.0f;
    p.sizeVariation = 5.0f;
    p.colorStart = {0.0f, 0.0f, 0.0f, 0.0f};
    p.colorEnd = {1.0f, 1.0f, 1.0f, 1.0f};
    p.colorVariation = -3.0f;
    p.alphaVariation = 9.0f;
    KrParticleSystem system;
    ASSERT_TRUE(load(system, p));
    EXPECT_EQ(system.GetParameters().sizeVariation, 1.0f);
    EXPECT_EQ(system.GetParameters().colorVariation, 0.0f);
    system.Start();
    system.Update(0.1f);
    ASSERT_EQ(system.ParticleCount(), 100);
    for (int i = 0; i < system.ParticleCount(); ++i) {
        const KrParticleSystem::Particle& particle = system.GetParticle(i);
        EXPECT_GE(particle.size, 1.0f);
        EXPECT_LE(particle.size, 2.0f);
        EXPECT_EQ(particle.color.red, 0.0f);
        EXPECT_GE(particle.color.alpha, 0.0f);
        EXPECT_LE(particle.color.alpha, 1.0f);
    }
}

// A node file's element read from a working folder holding
// data/particles/<file>, with the sprite in the first or the fallback vault.
class KrParticleXmlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_.makeFolder("data/particles");
        ASSERT_TRUE(particlewriter::WriteFile(folder_.file("data/particles/fire.psi"), steadyEmitter(30)));

        vaultwriter::VaultWriter writer;
        writer.AddSprite({"SPARK", 1, {{"NONE", 0, {spritetest::solidFrame(2, 2, vaultwriter::Pixel(255, 255, 255))}}}});
        const std::string bytes = writer.Bytes();
        ASSERT_TRUE(sprites_.Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), nullptr, "t"));
    }

    TiXmlElement element(const char* attributes)
    {
        TiXmlDocument document;
        document.Parse((std::string("<ParticleEffect name=\"fx\" ") + attributes + "/>").c_str());
        return *document.RootElement();
    }

    testsupport::TempDir folder_;
    testsupport::ScopedWorkingFolder working_{folder_.path()};
    KrResourceVault sprites_;
    KrResourceVault empty_;
};

TEST_F(KrParticleXmlTest, ReadsSpriteLocalFlagAndParameterFile)
{
    KrParticleSystem system;
    const TiXmlElement e = element("resource=\"SPARK\" localSystem=\"1\" fileName=\"FIRE.psi\" x=\"5\"");
    system.LoadFromXML(&e, &empty_, &sprites_);
    EXPECT_EQ(system.GetSpriteResource(), sprites_.GetSpriteResource("SPARK"));
    EXPECT_NE(system.GetSpriteResource(), nullptr);
    EXPECT_TRUE(system.IsLocal());
    EXPECT_EQ(system.GetParameters().emissionRate, 30);
    EXPECT_EQ(system.X(0), 5.0f);
    EXPECT_EQ(system.NodeName(), "fx");
}

TEST_F(KrParticleXmlTest, MissingPartsLeaveTheSystemQuiet)
{
    KrParticleSystem system;
    const TiXmlElement unknown = element("resource=\"NONE_SUCH\" fileName=\"absent.psi\"");
    system.LoadFromXML(&unknown, &sprites_, &sprites_);
    EXPECT_EQ(system.GetSpriteResource(), nullptr);
    EXPECT_FALSE(system.IsLocal());
    EXPECT_EQ(system.GetParameters().emissionRate, 0);

    const TiXmlElement bare = element("");
    system.LoadFromXML(&bare, nullptr, nullptr);
    EXPECT_EQ(system.GetSpriteResource(), nullptr);
    EXPECT_EQ(system.GetParameters().emissionRate, 0);
}

TEST(KrParticleEmissionTest, AccumulatorCarriesFractionsBetweenUpdates)
{
    KrParticleSystem system;
    ASSERT_TRUE(load(system, steadyEmitter(10)));
    system.Start();
    std::vector<int> counts;
    for (int i = 0; i < 6; ++i) {
        system.Update(0.05f);
        counts.push_back(system.ParticleCount());
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 1, 2, 2, 3}));
}

TEST(KrParticleEmissionTest, NothingIsEmittedBeforeStart)
{
    KrParticleSystem system;
    ASSERT_TRUE(load(system, steadyEmitter(100)));
    system.Update(1.0f);
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST(KrParticleEmissionTest, FiniteEmitterStopsAndItsParticlesLiveOn)
{
    ParticleParameters p = steadyEmitter(10);
    p.emitterLife = 2.0f;
    p.speedMin = p.speedMax = 10.0f;
    KrParticleSystem system;
    ASSERT_TRUE(load(system, p));
    system.Start();
    EXPECT_EQ(system.EmitterAge(), 0.0f);
    for (int i = 0; i < 19; ++i) system.Update(0.1f);
    EXPECT_GT(system.EmitterAge(), 0.0f);
    system.Update(0.15f);
    EXPECT_EQ(system.EmitterAge(), KrParticleSystem::NOT_EMITTING);

    const int count = system.ParticleCount();
    const float x = system.GetParticle(0).x;
    const float y = system.GetParticle(0).y;
    system.Update(1.0f);
    EXPECT_EQ(system.ParticleCount(), count);
    EXPECT_NE(std::make_pair(system.GetParticle(0).x, system.GetParticle(0).y), std::make_pair(x, y));

    // Start resumes emission beside the particles alive.
    system.Start();
    system.Update(0.5f);
    EXPECT_EQ(system.ParticleCount(), count + 5);
}

TEST(KrParticleEmissionTest, EndlessEmitterNeverStops)
{
    KrParticleSystem system;
    ASSERT_TRUE(load(system, steadyEmitter(1)));
    system.Start();
    for (int i = 0; i < 100; ++i) system.Update(1.0f);
    EXPECT_EQ(system.EmitterAge(), KrParticleSystem::ENDLESS);
    EXPECT_EQ(system.ParticleCount(), 100);
    system.StopEmission();
    system.Update(1.0f);
    EXPECT_EQ(system.ParticleCount(), 99);
}

TEST(KrParticleEmissionTest, NoMoreThanTheCapAndExtraBirthsAreDropped)
{
    const struct {
        std::int32_t rate;
        float dt;
    } cases[] = {{100000, 0.1f}, {INT_MAX, 1.0e6f}, {499, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        KrParticleSystem system;
        ASSERT_TRUE(load(system, steadyEmitter(c.rate)));
        system.Start();
        system.Update(c.dt);
        system.Update(c.dt);
        EXPECT_EQ(system.ParticleCount(), KrParticleSystem::MAX_PARTICLES);
    }
}

TEST(KrParticleAgeingTest, DyingParticlesMakeRoomWithTheLastLiveOne)
{
    ParticleParameters p = steadyEmitter(10);
    p.lifeMin = p.lifeMax = 0.25f;
    KrParticleSystem system;
    ASSERT_TRUE(load(system, p));
    system.Start();
    for (int i = 0; i < 3; ++i) system.Update(0.1f);  // ages 0.2, 0.1, 0 in slots 0, 1, 2
    ASSERT_EQ(system.ParticleCount(), 3);
    system.StopEmission();
    system.Update(0.1f);  // slot 0 dies; the newest moves into it
    ASSERT_EQ(system.ParticleCount(), 2);
    EXPECT_NEAR(system.GetParticle(0).age, 0.1f, 1e-6f);
    EXPECT_NEAR(system.GetParticle(1).age, 0.2f, 1e-6f);
    system.Update(0.1f);
    system.Update(0.1f);
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST(KrParticleAgeingTest, LifelessAndZeroRangeParticlesStayFinite)
{
    ParticleParameters p = steadyEmitter(100);
    p.lifeMin = p.lifeMax = 0.0f;
    p.radialMin = p.radialMax = 50.0f;
    p.tangentialMin = p.tangentialMax = -50.0f;
    p.sizeStart = 1.0f;
    p.sizeEnd = 3.0f;
    p.spinEnd = 2.0f;
    KrParticleSystem system;
    system.SetLocal(true);
    ASSERT_TRUE(load(system, p));
    system.Start();
    system.Update(0.1f);
    ASSERT_EQ(system.ParticleCount(), 10);
    for (int i = 0; i < system.ParticleCount(); ++i) {
        EXPECT_TRUE(allFinite(system.GetParticle(i)));
        EXPECT_EQ(system.GetParticle(i).sizeDelta, 0.0f);
    }
    // Born without a life, they go at the next update.
    system.StopEmission();
    system.Update(0.0f);
    EXPECT_EQ(system.ParticleCount(), 0);
}

// The generator and the birth and motion formulas, written out plainly.
class ModelRandom {
public:
    explicit ModelRandom(std::uint32_t seed) : state_(seed) {}
    float operator()(float a, float b)
    {
        state_ = state_ * 214013u + 2531011u;
        return a + (b - a) * (float(state_ >> 16) / 65535.0f);
    }

private:
    std::uint32_t state_;
};

TEST(KrParticleGoldenTest, SeededBirthAndFirstStep)
{
    ParticleParameters p;
    p.emissionRate = 1;
    p.emitterLife = -1.0f;
    p.lifeMin = 1.0f;
    p.lifeMax = 3.0f;
    p.direction = 0.5f;
    p.spread = 1.0f;
    p.speedMin = 10.0f;
    p.speedMax = 20.0f;
    p.gravityMin = 1.0f;
    p.gravityMax = 2.0f;
    p.radialMin = 3.0f;
    p.radialMax = 4.0f;
    p.tangentialMin = 5.0f;
    p.tangentialMax = 6.0f;
    p.sizeStart = 1.0f;
    p.sizeEnd = 2.0f;
    p.sizeVariation = 0.5f;
    p.spinStart = 0.0f;
    p.spinEnd = 1.0f;
    p.spinVariation = 1.0f;
    p.colorStart = {0.2f, 0.4f, 0.6f, 0.8f};
    p.colorEnd = {1.0f, 1.0f, 1.0f, 0.0f};
    p.colorVariation = 0.25f;
    p.alphaVariation = 0.5f;

    KrParticleSystem system;
    system.SetLocal(true);
    ASSERT_TRUE(load(system, p));
    KrParticleSystem::SeedRandom(12345);
    system.Start();
    system.Update(1.0f);
    ASSERT_EQ(system.ParticleCount(), 1);
    const KrParticleSystem::Particle& got = system.GetParticle(0);

    // Pinned by hand: the first draw of seed 12345 is 40352 / 65535.
    EXPECT_FLOAT_EQ(got.life, 1.0f + 2.0f * (40352.0f / 65535.0f));

    ModelRandom rnd(12345);
    const float life = rnd(1.0f, 3.0f);
    rnd(0.0f, 1.0f);
    const float x = rnd(-2.0f, 2.0f);
    const float y = rnd(-2.0f, 2.0f);
    const float angle = rnd(0.0f, 1.0f) + 0.5f - 3.14159265f / 2.0f - 0.5f;
    const float speed = rnd(10.0f, 20.0f);
    const float gravity = rnd(1.0f, 2.0f);
    const float radial = rnd(3.0f, 4.0f);
    const float tangential = rnd(5.0f, 6.0f);
    const float size = rnd(1.0f, 1.5f);
    const float spin = rnd(0.0f, 1.0f);
    const float red = rnd(0.2f, 0.4f);
    const float green = rnd(0.4f, 0.55f);
    const float blue = rnd(0.6f, 0.7f);
    const float alpha = rnd(0.8f, 0.4f);

    EXPECT_FLOAT_EQ(got.life, life);
    EXPECT_EQ(got.age, 0.0f);
    EXPECT_FLOAT_EQ(got.x, x);
    EXPECT_FLOAT_EQ(got.y, y);
    EXPECT_NEAR(got.vx, std::cos(angle) * speed, 1e-4f);
    EXPECT_NEAR(got.vy, std::sin(angle) * speed, 1e-4f);
    EXPECT_FLOAT_EQ(got.gravity, gravity);
    EXPECT_FLOAT_EQ(got.radialAccel, radial);
    EXPECT_FLOAT_EQ(got.tangentialAccel, tangential);
    EXPECT_FLOAT_EQ(got.size, size);
    EXPECT_FLOAT_EQ(got.sizeDelta, (2.0f - size) / life);
    EXPECT_FLOAT_EQ(got.spin, spin);
    EXPECT_FLOAT_EQ(got.spinDelta, (1.0f - spin) / life);
    EXPECT_FLOAT_EQ(got.color.red, red);
    EXPECT_FLOAT_EQ(got.color.green, green);
    EXPECT_FLOAT_EQ(got.color.blue, blue);
    EXPECT_FLOAT_EQ(got.color.alpha, alpha);
    EXPECT_FLOAT_EQ(got.colorDelta.alpha, (0.0f - alpha) / life);

    // One step of motion, from the emitter at the origin.
    const KrParticleSystem::Particle born = got;
    system.StopEmission();
    system.Update(0.5f);
    ASSERT_EQ(system.ParticleCount(), 1);
    const float length = std::sqrt(born.x * born.x + born.y * born.y);
    const float nx = born.x / length;
    const float ny = born.y / length;
    float vx = born.vx + 0.5f * (radial * nx - tangential * ny);
    float vy = born.vy + 0.5f * (radial * ny + tangential * nx);
    vy += 0.5f * gravity;
    EXPECT_NEAR(system.GetParticle(0).vx, vx, 1e-4f);
    EXPECT_NEAR(system.GetParticle(0).vy, vy, 1e-4f);
    EXPECT_NEAR(system.GetParticle(0).x, born.x + 0.5f * vx, 1e-4f);
    EXPECT_NEAR(system.GetParticle(0).y, born.y + 0.5f * vy, 1e-4f);
    EXPECT_NEAR(system.GetParticle(0).size, size + 0.5f * born.sizeDelta, 1e-6f);
    EXPECT_NEAR(system.GetParticle(0).color.alpha, alpha + 0.5f * born.colorDelta.alpha, 1e-6f);
}

// A system in a tree, so that its composite position follows the node.
class KrParticleTreeTest : public ::testing::Test {
protected:
    KrParticleTreeTest() : tree_(nullptr, {KrRect(0, 0, 199, 199)})
    {
        system_ = new KrParticleSystem();
        tree_.AddNode(nullptr, system_);
        ParticleParameters p = steadyEmitter(10);
        EXPECT_TRUE(load(*system_, p));
    }

    void moveTo(float x, float y)
    {
        system_->SetPos(x, y, KR_ALL_WINDOWS);
        tree_.UpdateTransforms();
    }

    KrNodeTree tree_;
    KrParticleSystem* system_;
};

TEST_F(KrParticleTreeTest, UnlocalParticlesAppearWhereTheNodeIsAndStayThere)
{
    moveTo(100.0f, 50.0f);
    system_->Start();
    system_->Update(0.1f);
    ASSERT_EQ(system_->ParticleCount(), 1);
    EXPECT_NEAR(system_->GetParticle(0).x, 100.0f, 2.0f);
    EXPECT_NEAR(system_->GetParticle(0).y, 50.0f, 2.0f);
    const float x = system_->GetParticle(0).x;

    moveTo(10.0f, 20.0f);
    system_->Update(0.1f);
    ASSERT_EQ(system_->ParticleCount(), 2);
    EXPECT_EQ(system_->GetParticle(0).x, x);
    EXPECT_NEAR(system_->GetParticle(1).x, 10.0f, 2.0f);
    EXPECT_NEAR(system_->GetParticle(1).y, 20.0f, 2.0f);
}

TEST_F(KrParticleTreeTest, LocalParticlesLiveInTheNodesCoordinates)
{
    system_->SetLocal(true);
    moveTo(100.0f, 50.0f);
    system_->Start();
    system_->Update(0.1f);
    ASSERT_EQ(system_->ParticleCount(), 1);
    EXPECT_NEAR(system_->GetParticle(0).x, 0.0f, 2.0f);
    EXPECT_NEAR(system_->GetParticle(0).y, 0.0f, 2.0f);
}

TEST_F(KrParticleTreeTest, BoundsAreTheOriginPoint)
{
    moveTo(12.75f, 30.25f);
    EXPECT_EQ(system_->Bounds(0).xmin, 12);
    EXPECT_EQ(system_->Bounds(0).xmax, 12);
    EXPECT_EQ(system_->Bounds(0).ymin, 30);
    EXPECT_EQ(system_->Bounds(0).ymax, 30);
    EXPECT_EQ(system_->ToImage(), system_);
}

// Drawing into a software target: each particle is the sprite's first frame,
// tinted by the particle's colour.
TEST(KrParticleDrawTest, EachParticleDrawsItsTintedFrame)
{
    auto sprite = spritetest::readSprite<KrSpriteResource>(
        {"SPARK", 1, {{"NONE", 0, {spritetest::solidFrame(3, 3, vaultwriter::Pixel(255, 255, 255))}}}});
    ParticleParameters p = steadyEmitter(10);
    p.blendWord = particlewriter::kNormalBlend;
    p.colorStart = p.colorEnd = {1.0f, 0.0f, 0.0f, 1.0f};
    KrParticleSystem system;
    system.SetLocal(true);
    ASSERT_TRUE(load(system, p));
    system.Start();
    system.Update(0.1f);
    ASSERT_EQ(system.ParticleCount(), 1);

    const int side = 40;
    std::vector<KrRGBA> pixels(side * side);
    auto target = KrPaintInfo::FromPixels(side, side, pixels.data());
    ASSERT_NE(target, nullptr);
    const KrRect clip(0, 0, side - 1, side - 1);
    system.SetPos(20.0f, 20.0f, KR_ALL_WINDOWS);
    system.CalcTransform(0);

    system.Draw(target.get(), clip, 0);
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](const KrRGBA& c) { return c.red == 0; }))
        << "drawn without a sprite";

    system.SetSpriteResource(sprite.get());
    system.Draw(target.get(), clip, 0);
    int red = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const KrRGBA& c = pixels[y * side + x];
            if (c.red == 0) continue;
            ++red;
            EXPECT_GT(c.red, 250);
            EXPECT_EQ(c.green, 0);
            EXPECT_EQ(c.blue, 0);
            EXPECT_LE(std::abs(x - 21), 3);
            EXPECT_LE(std::abs(y - 21), 3);
        }
    }
    EXPECT_EQ(red, 9);
}

}  // namespace
