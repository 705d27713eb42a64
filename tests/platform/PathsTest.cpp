#include "platform/Paths.h"

#include "tests/support/FileText.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Null means the variable is not set.
struct DataFolderCase {
    const char* dataHome;
    const char* home;
    const char* expected;
};

TEST(UserDataFolderTest, FollowsXdgThenHomeAndNeverTheRoot)
{
    const DataFolderCase cases[] = {
        {"/x/data", "/home/u", "/x/data"},
        {nullptr, "/home/u", "/home/u/.local/share"},
        {"", "/home/u", "/home/u/.local/share"},
        {nullptr, nullptr, ""},
        {"", "", ""},
    };
    for (const DataFolderCase& c : cases) {
        testsupport::ScopedEnvironment environment;
        environment.set("XDG_DATA_HOME", c.dataHome);
        environment.set("HOME", c.home);
        EXPECT_EQ(platform::userDataFolder(), c.expected)
            << "XDG_DATA_HOME=" << (c.dataHome ? c.dataHome : "(unset)")
            << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

struct TemporaryFolderCase {
    const char* temp;
    const char* tmp;
    const char* tmpdir;
    const char* expected;
};

TEST(TemporaryFolderTest, TakesTheFirstSetVariableAndEndsWithSlash)
{
    const TemporaryFolderCase cases[] = {
        {"/a", "/b", "/c", "/a/"},
        {nullptr, "/b/", "/c", "/b/"},
        {"", nullptr, "/c", "/c/"},
        {nullptr, "", "", "/tmp/"},
        {nullptr, nullptr, nullptr, "/tmp/"},
    };
    for (const TemporaryFolderCase& c : cases) {
        testsupport::ScopedEnvironment environment;
        environment.set("TEMP", c.temp);
        environment.set("TMP", c.tmp);
        environment.set("TMPDIR", c.tmpdir);
        EXPECT_EQ(platform::temporaryFolder(), c.expected)
            << "TEMP=" << (c.temp ? c.temp : "(unset)") << " TMP=" << (c.tmp ? c.tmp : "(unset)")
            << " TMPDIR=" << (c.tmpdir ? c.tmpdir : "(unset)");
    }
}

TEST(CreateDirectoryTest, AcceptsAnExistingFolderOnly)
{
    testsupport::TempDir temp;
    const std::string folder = temp.file("profiles");
    std::string error;
    ASSERT_TRUE(platform::createDirectory(folder, &error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(platform::createDirectory(folder, &error)) << error;

    testsupport::putFileText(temp.file("plain"), "x");
    EXPECT_FALSE(platform::createDirectory(temp.file("plain"), &error));
    EXPECT_NE(error.find("not a folder"), std::string::npos) << error;

    EXPECT_FALSE(platform::createDirectory(temp.file("missing/child"), &error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;

    EXPECT_FALSE(platform::createDirectory("", &error));
}

}  // namespace
