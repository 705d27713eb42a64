// A profile list that is missing, damaged or cut short is rebuilt from the
// saved states that read: no player's progress is overwritten, emptied or
// moved aside with the list.

#include "tests/support/ProfileTestFolder.h"

#include <ostream>

namespace {

using profiletest::FakeStateObject;
using profiletest::ProfileTest;

const char* const EMPTY_STATE = "<SavedState/>";
const char* const STATE_ONE = "<SavedState><State name=\"Hall\"><Data value=\"one\"/></State></SavedState>";
const char* const STATE_TWO = "<SavedState><State name=\"Hall\"><Data value=\"two\"/></State></SavedState>";

struct RebuildCase {
    const char* label;
    const char* list;  // profiles.xml; null: no file
    const char* nameOfSlot0;
    bool slot0Initialized;
    int active;
    const char* rebuiltFrom;  // as the WARNING names them
};

void PrintTo(const RebuildCase& c, std::ostream* out)
{
    *out << c.label;
}

const RebuildCase rebuildCases[] = {
    {"Missing", nullptr, nullptr, false, 1, " profile1.xml profile2.xml"},
    {"Garbage", "garbage", nullptr, false, 1, " profile1.xml profile2.xml"},
    {"OtherRoot", "<Players><Profile name=\"Ann\" initialized=\"1\"/></Players>", nullptr, false, 1,
     " profile1.xml profile2.xml"},
    // The entries it has stay as they are, the active one too.
    {"OneEntry",
     "<Profiles activeProfileIndex=\"0\"><Profile name=\"Ann\" initialized=\"1\" hasSavedState=\"0\"/></Profiles>",
     "Ann", true, 0, " profile1.xml profile2.xml"},
    {"TwoEntries",
     "<Profiles activeProfileIndex=\"0\"><Profile name=\"Ann\" initialized=\"1\"/>"
     "<Profile name=\"Bob\" initialized=\"1\" hasSavedState=\"1\"/></Profiles>",
     "Ann", true, 0, " profile2.xml"},
};

class ProfileListRebuildTest : public ProfileTest, public ::testing::WithParamInterface<RebuildCase> {
protected:
    std::string loadedHall(ProfileManager& manager, int index)
    {
        manager.setActiveProfileIndex(index);
        FakeStateObject hall("Hall");
        return manager.loadObjectState(&hall) ? hall.loaded : "<none>";
    }
};

TEST_P(ProfileListRebuildTest, KeepsEverySavedStateThatReads)
{
    const RebuildCase& c = GetParam();
    if (c.list) put("profiles.xml", c.list);
    put("profile0.xml", EMPTY_STATE);
    put("profile1.xml", STATE_ONE);
    put("profile2.xml", STATE_TWO);

    auto manager = load();

    EXPECT_TRUE(manager->isDamaged());
    EXPECT_EQ(text("profile1.xml"), STATE_ONE);
    EXPECT_EQ(text("profile2.xml"), STATE_TWO);
    const std::set<std::string> listFiles = c.list ? std::set<std::string>{"profiles.xml", "profiles.xml.damaged"}
                                                   : std::set<std::string>{"profiles.xml"};
    std::set<std::string> expectedFiles = listFiles;
    for (const char* name : {"profile0.xml", "profile1.xml", "profile2.xml", "profile3.xml"}) expectedFiles.insert(name);
    EXPECT_EQ(files(), expectedFiles);

    EXPECT_EQ(manager->getActiveProfile()->getIndex(), c.active);
    EXPECT_EQ(manager->getProfile(0)->getName(), c.nameOfSlot0 ? c.nameOfSlot0 : defaultName);
    EXPECT_EQ(manager->getProfile(0)->isInitialized(), c.slot0Initialized);
    for (int i : {1, 2}) {
        EXPECT_TRUE(manager->getProfile(i)->isInitialized()) << i;
        EXPECT_TRUE(manager->getProfile(i)->hasSavedState()) << i;
    }
    EXPECT_FALSE(manager->getProfile(3)->isInitialized());
    EXPECT_EQ(problems("could not be recovered"),
              std::vector<std::string>{"WARNING: ProfileManager: <" + path("profiles.xml") +
                                       "> rebuilt from the saved states in" + c.rebuiltFrom +
                                       "; the names of these players could not be recovered" +
                                       (c.list && c.nameOfSlot0 ? "" : ", nor which of them played last")});

    // The rebuilt list holds, and each player gets their own progress back.
    manager.reset();
    auto again = load();
    EXPECT_FALSE(again->isDamaged());
    EXPECT_EQ(again->getActiveProfile()->getIndex(), c.active);
    EXPECT_EQ(loadedHall(*again, 1), "one");
    EXPECT_EQ(loadedHall(*again, 2), "two");
    EXPECT_EQ(loadedHall(*again, 0), "<none>");
    EXPECT_EQ(problems("could not be recovered").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileListRebuildTest, ::testing::ValuesIn(rebuildCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Without any progress to go by, a missing list is a first run as before.
TEST_F(ProfileTest, AMissingListBesideEmptySavedStatesIsAFirstRun)
{
    for (int i = 0; i < 4; ++i) put("profile" + std::to_string(i) + ".xml", EMPTY_STATE);

    auto manager = load();

    EXPECT_FALSE(manager->isDamaged());
    EXPECT_FALSE(manager->hasInitializedProfile());
    EXPECT_TRUE(problems("ProfileManager").empty());
}

// Writes killed between creating their temporary file and renaming it leave
// the temporary behind; opening the folder clears them away.
TEST_F(ProfileTest, OpeningTheFolderRemovesTemporariesOfInterruptedSaves)
{
    put("profile0.xml", STATE_ONE);
    put(".profile0.xml.Ab12Cd", "<SavedState><State name=");
    put(".profiles.xml.x9Y8z7", "<Profiles");
    put(".notes.txt.Ab12Cd", "not ours");

    auto manager = load();

    EXPECT_EQ(files(), (std::set<std::string>{".notes.txt.Ab12Cd", "profiles.xml", "profile0.xml", "profile1.xml",
                                              "profile2.xml", "profile3.xml"}));
    EXPECT_EQ(problems("left by a save that was cut short").size(), 2u);
    FakeStateObject hall("Hall");
    ASSERT_TRUE(manager->loadObjectState(&hall));
    EXPECT_EQ(hall.loaded, "one");
}

}  // namespace
