// Canvases, boxes and polygons are built in memory only: the vault format has
// no payload for them, so a record of their type ends the load with what was
// read before it and a line saying why.
#include "engine/resources/KrResource.h"
#include "engine/resources/KrResourceVault.h"
#include "tests/support/VaultTestData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(KrMemoryOnlyRecordTest, RecordOfABuiltInMemoryTypeEndsTheLoadWithSuccess)
{
    struct Case {
        std::int32_t type;
        const char* kind;
        std::string payload;
    };
    const Case cases[] = {
        {KrResource::BOX, "(Box)", std::string("box\0", 4) + std::string(16, '\x7f')},
        {KrResource::POLYGON, "(Polygon)", std::string(3, '\xff')},
        {KrResource::POLYGON, "(Polygon)", ""},
        {KrResource::CANVAS, "(Canvas)", std::string(40, '\0')},
    };
    for (const Case& c : cases) {
        vaultwriter::VaultWriter writer;
        writer.AddTextData({"BEFORE", 1, "a"});
        writer.AddRawRecord(static_cast<std::uint32_t>(c.type), c.payload);
        writer.AddTextData({"AFTER", 2, "b"});
        KrResourceVault vault;

        testing::internal::CaptureStdout();
        EXPECT_TRUE(vaulttest::LoadBytes(vault, writer.Bytes()));
        const std::string output = testing::internal::GetCapturedStdout();

        ASSERT_EQ(vault.Resources().size(), 1u) << c.kind;
        EXPECT_EQ(vault.Resources().front()->ResourceName(), "BEFORE");
        EXPECT_EQ(vault.GetResource(c.type, ""), nullptr);
        EXPECT_NE(output.find("ERROR: "), std::string::npos) << output;
        EXPECT_NE(output.find("record type " + std::to_string(c.type) + " " + c.kind), std::string::npos) << output;
        EXPECT_NE(output.find("built in memory only"), std::string::npos) << output;
    }
}

}  // namespace
