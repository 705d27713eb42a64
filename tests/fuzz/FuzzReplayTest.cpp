// Every fuzz target on its seeds and on each input that once made it fail
// (fuzz/regressions/<target>/): the ordinary build runs the same bodies the
// fuzzers run, so a past finding that comes back fails here too.
#include "fuzz/FuzzTargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::string> targetNames()
{
    std::vector<std::string> names;
    for (const fuzz::Target& target : fuzz::targets()) names.push_back(target.name);
    return names;
}

void runOn(const fuzz::Target& target, const std::string& input)
{
    target.run(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

class FuzzReplayTest : public ::testing::TestWithParam<std::string> {
protected:
    const fuzz::Target& target() const { return *fuzz::findTarget(GetParam()); }
};

TEST_P(FuzzReplayTest, SeedsRun)
{
    const std::vector<std::string> seeds = target().seeds();
    ASSERT_FALSE(seeds.empty());
    for (const std::string& seed : seeds) {
        EXPECT_FALSE(seed.empty());
        runOn(target(), seed);
    }
}

// Inputs no reader accepts: nothing, one byte, a run of one byte value.
TEST_P(FuzzReplayTest, DegenerateInputsRun)
{
    for (const std::string& input : {std::string(), std::string(1, '\0'), std::string(4096, '\xFF'),
                                     std::string(300, '<')})
        runOn(target(), input);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayTest, ::testing::ValuesIn(targetNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Each folder of past findings is named after its target.
TEST(FuzzRegressionTest, PastFindingsRun)
{
    int replayed = 0;
    for (const auto& folder : std::filesystem::directory_iterator(FUZZ_REGRESSIONS_DIR)) {
        const fuzz::Target* target = fuzz::findTarget(folder.path().filename().string());
        ASSERT_NE(target, nullptr) << folder.path() << " names no fuzz target";
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            SCOPED_TRACE(entry.path().string());
            std::ifstream file(entry.path(), std::ios::binary);
            runOn(*target, std::string(std::istreambuf_iterator<char>(file), {}));
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0);
}

}  // namespace
