// The particle file writer's bytes against the file layout, field by field.
#include "tools/particlewriter/ParticleWriter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::uint32_t u32At(const std::string& bytes, std::size_t offset)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(bytes[offset + i]);
    return v;
}

TEST(ParticleWriterTest, FieldsLandAtTheirOffsetsLittleEndian)
{
    particlewriter::ParticleParameters p;
    p.blendWord = 0x00060001u;
    p.emissionRate = -2;
    p.emitterLife = 1.0f;      // 0x3F800000
    p.relative = 1;
    p.speedMin = 2.0f;         // 0x40000000
    p.tangentialMax = -1.0f;   // 0xBF800000
    p.sizeStart = 0.5f;        // 0x3F000000
    p.colorStart = {0.25f, 0.0f, 0.0f, 0.0f};
    p.colorEnd = {0.0f, 0.0f, 0.0f, 4.0f};
    p.alphaVariation = 8.0f;   // 0x41000000
    const std::string bytes = particlewriter::Encode(p);
    ASSERT_EQ(bytes.size(), 128u);
    const struct {
        std::size_t offset;
        std::uint32_t value;
    } fields[] = {{0, 0x00060001u}, {4, 0xFFFFFFFEu}, {8, 0x3F800000u}, {28, 1u},
                  {32, 0x40000000u}, {60, 0xBF800000u}, {64, 0x3F000000u}, {88, 0x3E800000u},
                  {116, 0x40800000u}, {124, 0x41000000u}};
    for (const auto& f : fields) EXPECT_EQ(u32At(bytes, f.offset), f.value) << "offset " << f.offset;
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x01\x00\x06\x00", 4));
}

TEST(ParticleWriterTest, WritesTheFileWhole)
{
    testsupport::TempDir folder;
    const std::string path = folder.file("spark.psi");
    particlewriter::ParticleParameters p;
    p.emissionRate = 12;
    ASSERT_TRUE(particlewriter::WriteFile(path, p));
    std::ifstream in(path, std::ios::binary);
    const std::string read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(read, particlewriter::Encode(p));
    EXPECT_FALSE(particlewriter::WriteFile(folder.file("no/such/folder/spark.psi"), p));
}

}  // namespace
