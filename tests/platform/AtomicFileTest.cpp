#include "platform/AtomicFile.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <ostream>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testsupport::fileText;
using testsupport::putFileText;

class AtomicFileTest : public ::testing::Test {
protected:
    std::set<std::string> entries(const std::string& folder) const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    testsupport::TempDir temp;
};

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNothingElse)
{
    const std::string path = temp.file("profile0.xml");
    putFileText(path, std::string(10000, 'o'));
    const std::string contents("new\0binary\n", 11);

    std::string error;
    ASSERT_TRUE(platform::writeFileAtomically(path, contents, &error)) << error;
    EXPECT_EQ(fileText(path), contents);
    EXPECT_EQ(entries(temp.path()), std::set<std::string>{"profile0.xml"});

    ASSERT_TRUE(platform::writeFileAtomically(path, "", &error)) << error;
    EXPECT_EQ(fileText(path), "");
}

TEST_F(AtomicFileTest, ReadsBackWhatItWrote)
{
    const std::string path = temp.file("data.bin");
    const std::string contents(200000, '\xAB');
    ASSERT_TRUE(platform::writeFileAtomically(path, contents));
    std::string read = "stale";
    ASSERT_TRUE(platform::readWholeFile(path, read));
    EXPECT_EQ(read, contents);
}

struct AccessCase {
    const char* name;
    platform::FileAccess access;
    mode_t umask;
    mode_t expected;
};

void PrintTo(const AccessCase& c, std::ostream* out)
{
    *out << c.name;
}

class AtomicFileAccessTest : public AtomicFileTest,
                             public ::testing::WithParamInterface<AccessCase> {
protected:
    void TearDown() override { ::umask(m_umask); }

    mode_t m_umask = ::umask(022);
};

// A game built by one user is installed for others: its data must be as
// readable as any file that user makes, a new file and a replaced one alike.
TEST_P(AtomicFileAccessTest, ModeOfTheWrittenFile)
{
    const AccessCase& c = GetParam();
    ::umask(c.umask);
    const std::string path = temp.file("text.dat");
    for (int write = 0; write < 2; ++write) {
        ASSERT_TRUE(platform::writeFileAtomically(path, "contents", nullptr, c.access));
        struct stat info;
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, c.expected) << "write " << write;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicFileAccessTest,
    ::testing::Values(AccessCase{"DataUnderUmask022", platform::FileAccess::FollowUmask, 022, 0644},
                      AccessCase{"DataUnderUmask027", platform::FileAccess::FollowUmask, 027, 0640},
                      AccessCase{"DataUnderUmask0", platform::FileAccess::FollowUmask, 0, 0666},
                      AccessCase{"ProfileUnderUmask022", platform::FileAccess::OwnerOnly, 022,
                                 0600}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AtomicFileTest, ReadOfAMissingFileFailsAndLeavesTheBuffer)
{
    std::string read = "untouched";
    EXPECT_FALSE(platform::readWholeFile(temp.file("missing"), read));
    EXPECT_EQ(read, "untouched");
}

struct FailureCase {
    const char* name;
    const char* target;     // below the temporary folder
    const char* failedStep;  // how the error text starts
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class AtomicFileFailureTest : public AtomicFileTest, public ::testing::WithParamInterface<FailureCase> {};

// Every case keeps the folder exactly as it was: no temporary left over, and
// an existing target (here a folder with a file in it) untouched.
TEST_P(AtomicFileFailureTest, NamesTheStepAndChangesNothing)
{
    const FailureCase& c = GetParam();
    putFileText(temp.file("plain"), "plain");
    temp.makeFolder("folder");
    putFileText(temp.file("folder/inside"), "inside");
    const std::set<std::string> before = entries(temp.path());

    std::string error;
    EXPECT_FALSE(platform::writeFileAtomically(temp.file(c.target), "contents", &error));
    EXPECT_EQ(error.rfind(c.failedStep, 0), 0u) << error;
    EXPECT_EQ(entries(temp.path()), before);
    EXPECT_EQ(fileText(temp.file("plain")), "plain");
    EXPECT_EQ(fileText(temp.file("folder/inside")), "inside");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicFileFailureTest,
    ::testing::Values(FailureCase{"FolderMissing", "missing/file", "create temporary file"},
                      FailureCase{"FolderIsAFile", "plain/file", "create temporary file"},
                      FailureCase{"TargetIsAFolder", "folder", "rename"},
                      FailureCase{"NoFileName", "folder/", "cannot write"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AtomicFileTest, FailedWriteKeepsTheOldFile)
{
    const std::string path = temp.file("settings.ini");
    putFileText(path, "old");

    // A file-size limit makes the write fail after a partial write, even for
    // root; the limit and the signal it raises stay in the child.
    const int result = testsupport::exitCodeInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4, 4};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
        std::string error;
        if (platform::writeFileAtomically(path, "much longer than four bytes", &error)) return 3;
        return error.rfind("write ", 0) == 0 && error.find("too large") != std::string::npos ? 0 : 4;
    });

    EXPECT_EQ(result, 0);
    EXPECT_EQ(fileText(path), "old");
    EXPECT_EQ(entries(temp.path()), std::set<std::string>{"settings.ini"});
}

TEST_F(AtomicFileTest, ReadOnlyFolderKeepsTheOldFile)
{
    const std::string folder = temp.makeFolder("locked");
    const std::string path = folder + "/settings.ini";
    putFileText(path, "old");
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);

    // Permission bits do not stop root, so root tries the write as an
    // unprivileged user.
    const int code = testsupport::exitCodeInChild([&] {
        if (::geteuid() == 0 &&
            (::chmod(temp.path().c_str(), 0755) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            return 2;
        }
        std::string error;
        if (platform::writeFileAtomically(path, "new", &error)) return 3;
        return error.find("Permission denied") != std::string::npos ? 0 : 4;
    });
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(fileText(path), "old");
}

}  // namespace
