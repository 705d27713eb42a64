#include "platform/Shell.h"

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// PATH leads to an empty folder, so no test can start a real program even if
// a refusal were missing.
class OpenWithShellTest : public ::testing::Test {
protected:
    void SetUp() override { environment.set("PATH", temp.path().c_str()); }

    testsupport::TempDir temp;
    testsupport::ScopedEnvironment environment;
};

TEST_F(OpenWithShellTest, RefusesTargetsThatAreNotDocuments)
{
    const struct {
        const char* target;
        const char* reason;
    } cases[] = {
        {"", "empty"},
        {"-", "starts with '-'"},
        {"--help", "starts with '-'"},
        {"-x http://example.org/", "starts with '-'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(platform::openWithShell(c.target, &error)) << "target: " << c.target;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST_F(OpenWithShellTest, ReportsThatTheOpenerCannotStart)
{
    std::string error;
    EXPECT_FALSE(platform::openWithShell("http://example.org/", &error));
    EXPECT_NE(error.find("xdg-open"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

}  // namespace
