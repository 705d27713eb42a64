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

// Without TEMP, TMP and TMPDIR the folder is the game's own in a place only
// the user can change, never the shared /tmp where anyone may plant a link or
// a FIFO under the log's name.
class PrivateTemporaryFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"TEMP", "TMP", "TMPDIR", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "HOME"}) {
            environment.set(name, nullptr);
        }
        std::filesystem::create_directory(runtime);
    }

    bool isPrivateFolder(const std::string& path) const
    {
        const auto status = std::filesystem::symlink_status(path);
        return status.type() == std::filesystem::file_type::directory &&
               (status.permissions() & std::filesystem::perms::all) == std::filesystem::perms::owner_all;
    }

    testsupport::ScopedEnvironment environment;
    testsupport::TempDir temp;
    const std::string runtime = temp.file("run");
};

TEST_F(PrivateTemporaryFolderTest, IsTheGamesFolderInTheRuntimeFolderElseTheCache)
{
    const std::string home = temp.path();
    const std::string cache = temp.file("cache");
    const struct {
        const char* label;
        std::string runtime;
        std::string cacheHome;
        std::string expected;
    } cases[] = {
        {"runtime folder", runtime, cache, runtime + "/Orrelind/"},
        {"runtime folder with a slash", runtime + "/", "", runtime + "/Orrelind/"},
        {"cache home", "", cache, cache + "/Orrelind/"},
        {"relative runtime folder", "run", cache, cache + "/Orrelind/"},
        {"cache in the home folder", "", "", home + "/.cache/Orrelind/"},
    };
    environment.set("HOME", home.c_str());
    for (const auto& c : cases) {
        environment.set("XDG_RUNTIME_DIR", c.runtime.empty() ? nullptr : c.runtime.c_str());
        environment.set("XDG_CACHE_HOME", c.cacheHome.empty() ? nullptr : c.cacheHome.c_str());
        EXPECT_EQ(platform::temporaryFolder(), c.expected) << c.label;
        EXPECT_TRUE(isPrivateFolder(c.expected)) << c.label;
    }
}

TEST_F(PrivateTemporaryFolderTest, PassesOverAFolderSomeoneElseCouldChange)
{
    const std::string cache = temp.file("cache");
    environment.set("XDG_RUNTIME_DIR", runtime.c_str());
    environment.set("XDG_CACHE_HOME", cache.c_str());

    // A link planted in the game's place, then a folder others may write to.
    std::filesystem::create_directory(temp.file("elsewhere"));
    std::filesystem::create_directory_symlink(temp.file("elsewhere"), runtime + "/Orrelind");
    EXPECT_EQ(platform::temporaryFolder(), cache + "/Orrelind/");

    std::filesystem::remove(runtime + "/Orrelind");
    std::filesystem::create_directory(runtime + "/Orrelind");
    std::filesystem::permissions(runtime + "/Orrelind", std::filesystem::perms::all);
    EXPECT_EQ(platform::temporaryFolder(), cache + "/Orrelind/");
}

TEST_F(PrivateTemporaryFolderTest, IsEmptyWithNowhereOfTheUsersOwn)
{
    EXPECT_EQ(platform::temporaryFolder(), "");
    environment.set("HOME", "");
    environment.set("XDG_CACHE_HOME", "cache");
    EXPECT_EQ(platform::temporaryFolder(), "");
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
