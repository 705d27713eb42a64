// Where and how the profile files are written: only in the save folder, and
// atomically, so a failed write leaves the old file.

#include "app/IniSettings.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ProfileTestFolder.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScopedWorkingFolder.h"

#include <csignal>
#include <cstdlib>
#include <ostream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using profiletest::FakeStateObject;
using profiletest::ProfileTest;

struct WriteFailureCase {
    const char* label;
    bool readOnlyFolder;  // otherwise a file-size limit cuts every write short
    const char* reason;
};

void PrintTo(const WriteFailureCase& c, std::ostream* out)
{
    *out << c.label;
}

class ProfileWriteFailureTest : public ProfileTest, public ::testing::WithParamInterface<WriteFailureCase> {
protected:
    // Applied in the child that makes the writes; false when it cannot be.
    bool makeWritesFail() const
    {
        if (!GetParam().readOnlyFolder) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{64, 64};
            return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        }
        // Permission bits do not stop root, so root writes as an unprivileged user.
        return ::geteuid() != 0 || (::chmod(temp.path().c_str(), 0755) == 0 && ::setgid(65534) == 0 &&
                                    ::setuid(65534) == 0);
    }
};

TEST_P(ProfileWriteFailureTest, LogsAnErrorAndKeepsTheOldFiles)
{
    {
        auto manager = load();
        manager->getProfile(0)->setName("Ann");
        FakeStateObject hall("Hall");
        hall.value = "old";
        manager->saveObjectState(&hall);
    }
    const std::string list = text("profiles.xml");
    const std::string state = text("profile0.xml");
    auto manager = load();
    const std::string folder = saveFolder + "profiles";
    if (GetParam().readOnlyFolder) {
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    }

    const int code = testsupport::exitCodeInChild([&] {
        if (!makeWritesFail()) return 2;
        log.clear();
        manager->getProfile(1)->setName("Bob");
        FakeStateObject hall("Hall");
        hall.value = "new";
        manager->saveObjectState(&hall);
        const auto errors = problems("ERROR: ProfileManager: can't save");
        if (errors.size() != 3) return 3;  // the list twice, the saved state once
        for (const std::string& line : errors) {
            if (line.find(GetParam().reason) == std::string::npos) return 4;
        }
        // The game goes on with what it holds.
        return manager->loadObjectState(&hall) && hall.loaded == "new" ? 0 : 5;
    });
    ::chmod(folder.c_str(), 0755);

    EXPECT_EQ(code, 0);
    EXPECT_EQ(text("profiles.xml"), list);
    EXPECT_EQ(text("profile0.xml"), state);
    EXPECT_EQ(files(), (std::set<std::string>{"profiles.xml", "profile0.xml", "profile1.xml",
                                              "profile2.xml", "profile3.xml"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileWriteFailureTest,
                         ::testing::Values(WriteFailureCase{"ReadOnlyFolder", true, "Permission denied"},
                                           WriteFailureCase{"WriteCutShort", false, "too large"}),
                         [](const auto& info) { return std::string(info.param.label); });

struct CutSaveCase {
    const char* label;
    rlim_t sizeLimit;       // bytes a file may have; the write that would pass it kills
    std::size_t valueSize;  // size of the saved state's value
};

void PrintTo(const CutSaveCase& c, std::ostream* out)
{
    *out << c.label;
}

class ProfileCutSaveTest : public ProfileTest, public ::testing::WithParamInterface<CutSaveCase> {};

// The process ends in the middle of a save (the file-size limit's signal cuts
// a write short, as a kill or a power cut would) while a player who has no
// name yet saves for the first time. Whatever the files then hold, the next
// start resumes it: progress in the saved state is not set aside as left from
// a player who is gone because the list had not recorded it yet.
TEST_P(ProfileCutSaveTest, NextStartResumesWhatTheFilesHold)
{
    auto manager = load();
    const std::string value(GetParam().valueSize, 'v');
    const int status = testsupport::waitStatusInChild([&] {
        const rlimit noCore{0, 0};
        const rlimit limit{GetParam().sizeLimit, GetParam().sizeLimit};
        if (::setrlimit(RLIMIT_CORE, &noCore) != 0 || ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
        FakeStateObject hall("Hall");
        hall.value = value;
        manager->saveObjectState(&hall);
        return 0;
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "wait status " << status;
    const bool saved = text("profile0.xml").find("<State name=\"Hall\"") != std::string::npos;

    auto next = load();
    FakeStateObject hall("Hall");
    EXPECT_EQ(next->loadObjectState(&hall), saved);
    if (saved) {
        EXPECT_EQ(hall.loaded, value);
    }
    EXPECT_EQ(files(), (std::set<std::string>{"profiles.xml", "profile0.xml", "profile1.xml",
                                              "profile2.xml", "profile3.xml"}));
    EXPECT_TRUE(problems("kept as").empty());
}

// The list of four free slots is some 400 bytes; the saved state is about 90
// bytes and the value.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileCutSaveTest,
                         ::testing::Values(CutSaveCase{"CutInTheList", 256, 1},
                                           CutSaveCase{"CutInTheSavedState", 1024, 2000}),
                         [](const auto& info) { return std::string(info.param.label); });

struct NoFolderCase {
    const char* label;
    bool fileInTheWay;  // the save folder names a file; otherwise there is none
};

void PrintTo(const NoFolderCase& c, std::ostream* out)
{
    *out << c.label;
}

class ProfileWithoutFolderTest : public ProfileTest, public ::testing::WithParamInterface<NoFolderCase> {
protected:
    const std::string workingFolder = temp.makeFolder("work");
    testsupport::ScopedWorkingFolder working{workingFolder};
};

// A profile folder that cannot be had must not become the working directory.
TEST_P(ProfileWithoutFolderTest, KeepsProfilesInMemoryAndWritesNothing)
{
    std::string folder;
    if (GetParam().fileInTheWay) {
        testsupport::putFileText(temp.file("plain"), "plain");
        folder = temp.file("plain") + "/";
    }

    ProfileManager manager(folder);
    EXPECT_FALSE(manager.isDamaged());
    manager.getProfile(2)->setName("Cid");
    manager.setActiveProfileIndex(2);
    FakeStateObject hall("Hall");
    hall.value = "kept";
    manager.saveObjectState(&hall);
    manager.getActiveProfile()->savePlayTime("Hall", 3.0f);

    EXPECT_TRUE(manager.loadObjectState(&hall));
    EXPECT_EQ(hall.loaded, "kept");
    EXPECT_EQ(manager.getActiveProfile()->getName(), "Cid");
    EXPECT_TRUE(std::filesystem::is_empty(workingFolder));
    EXPECT_EQ(problems("profiles are not saved").size(), 1u);
    EXPECT_TRUE(problems("Profile::loadState").empty());
    EXPECT_TRUE(problems("can't save").empty());
    if (GetParam().fileInTheWay) {
        EXPECT_EQ(testsupport::fileText(temp.file("plain")), "plain");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileWithoutFolderTest,
                         ::testing::Values(NoFolderCase{"NoSaveFolder", false},
                                           NoFolderCase{"SaveFolderIsAFile", true}),
                         [](const auto& info) { return std::string(info.param.label); });

// A player clears old saves while the game runs: what this run plays is
// still kept, in files only the player can read, as before.
TEST_F(ProfileTest, FolderRemovedWhileRunningIsMadeAgainAtTheNextSave)
{
    auto manager = load();
    manager->getProfile(0)->setName("Ann");
    std::filesystem::remove_all(saveFolder);

    FakeStateObject hall("Hall");
    hall.value = "kept";
    manager->saveObjectState(&hall);
    manager->getProfile(1)->setName("Bob");

    EXPECT_TRUE(problems("can't save").empty());
    auto next = load();
    FakeStateObject loaded("Hall");
    ASSERT_TRUE(next->loadObjectState(&loaded));
    EXPECT_EQ(loaded.loaded, "kept");
    EXPECT_EQ(next->getProfile(0)->getName(), "Ann");
    EXPECT_EQ(next->getProfile(1)->getName(), "Bob");
    for (const std::string& name : files()) {
        struct stat info;
        ASSERT_EQ(::stat(path(name).c_str(), &info), 0) << name;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }
}

// The instance is made once per process: it runs in a child.
TEST_F(ProfileTest, InstanceKeepsItsFilesInTheSaveFolder)
{
    const int code = testsupport::exitCodeInChild([&] {
        testsupport::ScopedEnvironment environment;
        environment.set("XDG_DATA_HOME", temp.path().c_str());
        // Never touch a real player's folder that an earlier test looked up.
        if (getSaveFolder() != temp.path() + "/Velto Productions/Orrelind/") return 3;
        ProfileManager* manager = ProfileManager::getInstance();
        if (manager != ProfileManager::getInstance()) return 2;
        manager->getProfile(3)->setName("Dee");
        return 0;
    });
    EXPECT_EQ(code, 0);

    const std::string profiles = temp.path() + "/Velto Productions/Orrelind/profiles/";
    EXPECT_TRUE(std::filesystem::exists(profiles + "profile3.xml"));
    EXPECT_NE(testsupport::fileText(profiles + "profiles.xml").find("name=\"Dee\""), std::string::npos);
}

}  // namespace
