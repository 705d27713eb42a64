#include "tools/vaultwriter/VaultWriter.h"

#include "tests/support/TempDir.h"
#include "tests/tools/ReadBack.h"
#include "tools/vaultwriter/RecordEncoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using vaultwriter::Pixel;
using vaultwriter::PoolCounts;
using toolstest::ReadRecords;
using toolstest::ReadVault;
using vaultwriter::RleFrame;
using vaultwriter::RleSegment;

RleFrame Frame(int lines, int segmentsPerLine, int pixelsPerSegment)
{
    RleFrame frame;
    frame.width = 100;
    frame.lines.resize(std::size_t(lines));
    for (auto& line : frame.lines)
        for (int s = 0; s < segmentsPerLine; ++s)
            line.segments.push_back(
                RleSegment{std::uint16_t(s * 10), std::vector<std::uint32_t>(std::size_t(pixelsPerSegment), Pixel(1, 2, 3))});
    return frame;
}

TEST(VaultWriterTest, AnEmptyVaultIsTheHeaderAndTheEndRecord)
{
    vaultwriter::VaultWriter vault;
    vault.SetMagic("AB");
    vault.SetVersion("2.5");
    EXPECT_EQ(vault.Bytes(), std::string("AB\0\0" "2.5\0", 8) + std::string(12, '\0') +
                                 std::string("\x01\0\0\0\0\0\0\0", 8));
}

TEST(VaultWriterTest, RecordsKeepTheirOrderAndTypesWithSizesOfTheirPayloads)
{
    vaultwriter::VaultWriter vault;
    ASSERT_TRUE(vault.AddSprite({"S", 1, {{"A", 0, {Frame(2, 1, 3)}}}}));
    vault.AddTextData({"T", 2, "text"});
    vault.AddBinaryData({"B", 3, "bin"});
    vault.AddSound({"N", 4, vaultwriter::MakeAudioDescription(8000, 0x0008, 1, 64), "pcm"});
    ASSERT_TRUE(vault.AddFont({{"F", 5, {{"G", 0, {Frame(1, 1, 1)}}}}, 32, 0, 32}));
    vault.AddTile({"L", 6, vaultwriter::Picture(2, 2), false});
    ASSERT_TRUE(vault.AddTexture({"X", 7, 1, false, vaultwriter::TextureForm::Raw, vaultwriter::Picture(1, 1)}));
    vault.AddJpeg2000Texture("J", 8, 2, true, "c", "a");
    vault.AddTexSprite({"TS", 9, {{"A", 0, {vaultwriter::TexFrame{}}}}});
    vault.AddRawRecord(13, "junk");

    const ReadVault read = ReadRecords(vault.Bytes());
    const std::vector<std::uint32_t> types = {2, 7, 8, 9, 5, 3, 10, 10, 11, 13, 1};
    ASSERT_EQ(read.records.size(), types.size());
    for (std::size_t i = 0; i < types.size(); ++i) EXPECT_EQ(read.records[i].type, types[i]) << i;

    std::string text;
    vaultwriter::EncodeTextDataPayload({"T", 2, "text"}, text);
    EXPECT_EQ(read.records[1].payload, text);
    EXPECT_EQ(read.records[9].payload, "junk");
    EXPECT_EQ(read.records[10].size, 0u);
}

TEST(VaultWriterTest, DeclaredSizeOfARawRecordNeedNotMatchItsPayload)
{
    vaultwriter::VaultWriter vault;
    vault.AddRawRecord(8, 2, "four");
    const std::string bytes = vault.Bytes();
    const std::size_t header = 4 + 4 + 12;
    EXPECT_EQ(bytes.substr(header, 12), std::string("\x08\0\0\0\x02\0\0\0four", 12));
    EXPECT_EQ(bytes.size(), header + 12 + 8);
}

TEST(VaultWriterTest, PoolCountsAreTheExactTotalsOfFramesAndTiles)
{
    vaultwriter::VaultWriter vault;
    ASSERT_TRUE(vault.AddSprite({"S", 1, {{"A", 0, {Frame(3, 2, 4), Frame(0, 0, 0)}}, {"B", 1, {Frame(1, 0, 0)}}}}));
    ASSERT_TRUE(vault.AddFont({{"F", 2, {{"G", 0, {Frame(2, 1, 5)}}}}, 32, 0, 32}));
    vault.AddTile({"L", 3, vaultwriter::Picture(7, 3), true});
    ASSERT_TRUE(vault.AddTexture({"X", 4, 1, false, vaultwriter::TextureForm::Raw, vaultwriter::Picture(9, 9)}));
    vault.AddTexSprite({"TS", 5, {{"A", 0, {vaultwriter::TexFrame{}}}}});
    vault.AddRawRecord(2, "not counted");

    // Pixels: 3 lines x 2 segments x 4 + 2 x 5 + 21 tile pixels; lines: 3 + 0 + 1 + 2;
    // segments: 6 + 2. Textures and raw records take nothing from the pools.
    const PoolCounts expected{24 + 10 + 21, 6, 8};
    EXPECT_EQ(vault.ComputedPoolCounts(), expected);
    EXPECT_EQ(ReadRecords(vault.Bytes()).pools, expected);

    vault.OverridePoolCounts({0, 1, 2});
    EXPECT_EQ(ReadRecords(vault.Bytes()).pools, (PoolCounts{0, 1, 2}));
    EXPECT_EQ(vault.ComputedPoolCounts(), expected);
}

TEST(VaultWriterTest, AFailedAddLeavesTheVaultUnchanged)
{
    vaultwriter::VaultWriter vault;
    const std::string before = vault.Bytes();
    RleFrame tooWide = Frame(1, 1, 1);
    tooWide.lines[0].segments[0].first = 40000;
    EXPECT_FALSE(vault.AddSprite({"S", 1, {{"A", 0, {Frame(1, 1, 1), tooWide}}}}));
    EXPECT_FALSE(vault.AddFont({{"F", 1, {{"A", 0, {tooWide}}}}, 32, 0, 32}));
    EXPECT_FALSE(vault.AddTexture({"X", 1, 1, false, vaultwriter::TextureForm::Jpeg2000, vaultwriter::Picture()}));
    EXPECT_EQ(vault.Bytes(), before);
    EXPECT_EQ(vault.ComputedPoolCounts(), PoolCounts{});
}

TEST(VaultWriterTest, WritesTheFileAndReportsAFolderItCannotWriteTo)
{
    testsupport::TempDir dir;
    vaultwriter::VaultWriter vault;
    vault.AddTextData({"T", 1, "x"});
    ASSERT_TRUE(vault.WriteFile(dir.file("v.dat")));
    std::ifstream file(dir.file("v.dat"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), vault.Bytes());

    EXPECT_FALSE(vault.WriteFile(dir.file("missing/v.dat")));
}

} // namespace
