// The vaults the fuzzer once found faults with (fuzz/regressions/vault/):
// each is refused at the frame that claims too much, with the reason, and
// nothing read from it lies beyond the picture bound.
#include "engine/pixels/KrRle.h"
#include "engine/PictureSize.h"
#include "engine/resources/KrAction.h"
#include "engine/resources/KrResourceVault.h"
#include "engine/resources/KrSpriteResource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

namespace {

struct Finding {
    const char* file;
    // What the error line says about the frame.
    const char* reason;
    std::size_t kept;
};

void PrintTo(const Finding& finding, std::ostream* out) { *out << finding.file; }

class VaultFindingsTest : public ::testing::TestWithParam<Finding> {};

TEST_P(VaultFindingsTest, RefusedWithinTheBound)
{
    const Finding& finding = GetParam();
    std::ifstream file(std::string(FUZZ_REGRESSIONS_DIR) + "/vault/" + finding.file, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(file), {});
    ASSERT_FALSE(bytes.empty());

    KrResourceVault vault;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(vault.Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), nullptr, "found.dat"));
    const std::string output = testing::internal::GetCapturedStdout();

    EXPECT_NE(output.find(finding.reason), std::string::npos) << output;
    EXPECT_EQ(vault.Resources().size(), finding.kept);
    for (KrResource* resource : vault.Resources()) {
        KrSpriteResource* sprite = resource->ToSpriteResource();
        for (KrAction* action : sprite ? sprite->Actions() : std::vector<KrAction*>()) {
            for (const KrRle* frame : action->Frames()) {
                EXPECT_TRUE(PictureSize::Allowed(frame->Width(), frame->Height()));
                EXPECT_LE(std::abs(std::int64_t{frame->HorizontalAdvance()}), PictureSize::kMaxSide);
                EXPECT_LE(std::abs(std::int64_t{frame->VerticalAdvance()}), PictureSize::kMaxSide);
            }
        }
    }
    // The scale caches are built from what was kept, within the bound.
    vault.BuildScaleCaches(0.5f, 0.5f);
    vault.FreeScaleCaches();
}

INSTANTIATE_TEST_SUITE_P(
    Vaults, VaultFindingsTest,
    ::testing::Values(Finding{"vault-1.bin", "run-length frame advances -1, 318767103", 0},
                      Finding{"vault-2.bin", "run-length frame of 19583x6 pixels", 0},
                      Finding{"vault-3.bin", "run-length frame of 1660944383x6 pixels", 0},
                      Finding{"vault-4.bin", "run-length frame advances 2147483646, 9", 3}),
    [](const ::testing::TestParamInfo<Finding>& info) { return "Vault" + std::to_string(info.index + 1); });

}  // namespace
