// Loading "profiles.xml" and the saved-state files: the repair of every kind
// of damage, with the damaged file kept aside.

#include "tests/support/ProfileTestFolder.h"

#include <ostream>

namespace {

using profiletest::ProfileTest;

// A first run is what is expected: nothing in the log alarms.
TEST_F(ProfileTest, FirstRunWritesTheListAndFourEmptySavedStates)
{
    auto manager = load();

    EXPECT_TRUE(problems("Profile").empty()) << testing::PrintToString(problems("Profile"));
    EXPECT_FALSE(manager->isDamaged());
    EXPECT_FALSE(manager->hasInitializedProfile());
    EXPECT_EQ(manager->getActiveProfile()->getIndex(), 0);
    EXPECT_EQ(manager->getInitialName(), "");
    EXPECT_EQ(files(), (std::set<std::string>{"profiles.xml", "profile0.xml", "profile1.xml",
                                              "profile2.xml", "profile3.xml"}));

    const auto list = parse("profiles.xml");
    const TiXmlElement* root = list->FirstChildElement("Profiles");
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Attribute("activeProfileIndex"), "0");
    ASSERT_EQ(countChildren(root, "Profile"), 4);
    for (const TiXmlElement* entry = root->FirstChildElement("Profile"); entry;
         entry = entry->NextSiblingElement("Profile")) {
        EXPECT_EQ(entry->Attribute("name"), defaultName);
        EXPECT_STREQ(entry->Attribute("initialized"), "0");
        EXPECT_STREQ(entry->Attribute("hasSavedState"), "0");
    }
    for (int i = 0; i < 4; ++i) {
        const std::string name = "profile" + std::to_string(i) + ".xml";
        const auto state = parse(name);
        const TiXmlElement* root = state->FirstChildElement("SavedState");
        ASSERT_NE(root, nullptr) << name;
        EXPECT_EQ(root->FirstChild(), nullptr) << name;
    }
}

struct Slot {
    const char* name;
    bool initialized;
};

struct ListCase {
    const char* label;
    const char* contents;  // of profiles.xml
    bool damaged;          // flagged, and the file kept aside as it was
    int active;
    Slot slots[4];
    int profileElements;  // in the list written back
};

void PrintTo(const ListCase& c, std::ostream* out)
{
    *out << c.label;
}

const char* const DEFAULT = nullptr;  // the slot is empty and has the default name

const ListCase listCases[] = {
    {"Garbage", "garbage", true, 0, {{DEFAULT, false}, {DEFAULT, false}, {DEFAULT, false}, {DEFAULT, false}}, 4},
    {"Empty", "", true, 0, {{DEFAULT, false}, {DEFAULT, false}, {DEFAULT, false}, {DEFAULT, false}}, 4},
    {"CutShort",
     "<Profiles activeProfileIndex=\"1\"><Profile name=\"Ann\" initialized=\"1\" hasSavedState=\"1\"/><Prof",
     true, 0, {{DEFAULT, false}, {DEFAULT, false}, {DEFAULT, false}, {DEFAULT, false}}, 4},
    {"OtherRoot", "<Players><Profile name=\"Ann\" initialized=\"1\"/></Players>", true, 0,
     {{DEFAULT, false}, {DEFAULT, false}, {DEFAULT, false}, {DEFAULT, false}}, 4},
    {"DeclarationOnly", "<?xml version=\"1.0\"?>", true, 0,
     {{DEFAULT, false}, {DEFAULT, false}, {DEFAULT, false}, {DEFAULT, false}}, 4},
    {"TwoProfiles",
     "<Profiles activeProfileIndex=\"1\"><Profile name=\"Ann\" initialized=\"1\" hasSavedState=\"0\"/>"
     "<Profile name=\"Bob\" initialized=\"1\" hasSavedState=\"0\"/></Profiles>",
     true, 1, {{"Ann", true}, {"Bob", true}, {DEFAULT, false}, {DEFAULT, false}}, 4},
    {"NoProfiles", "<Profiles activeProfileIndex=\"2\"/>", true, 2,
     {{DEFAULT, false}, {DEFAULT, false}, {DEFAULT, false}, {DEFAULT, false}}, 4},
    {"SixProfiles",
     "<Profiles activeProfileIndex=\"3\"><Profile name=\"A\" initialized=\"1\"/><Profile name=\"B\" initialized=\"1\"/>"
     "<Profile name=\"C\" initialized=\"0\"/><Profile name=\"D\" initialized=\"1\"/>"
     "<Profile name=\"E\" initialized=\"1\"/><Profile name=\"F\" initialized=\"1\"/></Profiles>",
     false, 3, {{"A", true}, {"B", true}, {"C", false}, {"D", true}}, 6},
    {"ActiveIndexSeven",
     "<Profiles activeProfileIndex=\"7\"><Profile name=\"A\" initialized=\"1\"/><Profile name=\"B\" initialized=\"1\"/>"
     "<Profile name=\"C\" initialized=\"1\"/><Profile name=\"D\" initialized=\"1\"/></Profiles>",
     false, 0, {{"A", true}, {"B", true}, {"C", true}, {"D", true}}, 4},
    {"ActiveIndexNegativeOrText",
     "<Profiles activeProfileIndex=\"-1\"><Profile name=\"A\" initialized=\"1\"/><Profile name=\"B\" initialized=\"1\"/>"
     "<Profile name=\"C\" initialized=\"1\"/><Profile name=\"D\" initialized=\"1\"/></Profiles>",
     false, 0, {{"A", true}, {"B", true}, {"C", true}, {"D", true}}, 4},
    {"OnlyOneMeansInitialized",
     "<Profiles activeProfileIndex=\"x\"><Profile name=\"A\" initialized=\"2\"/><Profile initialized=\"1\"/>"
     "<Profile name=\"C\" initialized=\"true\"/><Profile name=\"D\" initialized=\"01\"/></Profiles>",
     false, 0, {{"A", false}, {"", true}, {"C", false}, {"D", true}}, 4},
};

class ProfileListRepairTest : public ProfileTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ProfileListRepairTest, FollowsTheRepairTable)
{
    const ListCase& c = GetParam();
    put("profiles.xml", c.contents);

    auto manager = load();

    EXPECT_EQ(manager->isDamaged(), c.damaged);
    EXPECT_EQ(exists("profiles.xml.damaged"), c.damaged);
    if (c.damaged) {
        EXPECT_EQ(text("profiles.xml.damaged"), c.contents);
        EXPECT_EQ(problems("profiles.xml.damaged").size(), 1u);
    }
    EXPECT_EQ(manager->getActiveProfile()->getIndex(), c.active);
    for (int i = 0; i < 4; ++i) {
        const Profile* profile = manager->getProfile(i);
        EXPECT_EQ(profile->getIndex(), i);
        EXPECT_EQ(profile->getName(), c.slots[i].name ? c.slots[i].name : defaultName) << i;
        EXPECT_EQ(profile->isInitialized(), c.slots[i].initialized) << i;
    }

    // The list on disk now reads back the same, with every slot present.
    const auto list = parse("profiles.xml");
    EXPECT_EQ(countChildren(list->FirstChildElement("Profiles"), "Profile"), c.profileElements);
    auto again = load();
    EXPECT_FALSE(again->isDamaged());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(again->getProfile(i)->getName(), manager->getProfile(i)->getName()) << i;
        EXPECT_EQ(again->getProfile(i)->isInitialized(), c.slots[i].initialized) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileListRepairTest, ::testing::ValuesIn(listCases),
                         [](const auto& info) { return std::string(info.param.label); });

struct StateCase {
    const char* label;
    const char* contents;  // of profile1.xml; null: no file
    bool damaged;
    bool warned;  // "error loading ..., creating a new one"
    bool kept;    // the state in the file is the profile's
};

void PrintTo(const StateCase& c, std::ostream* out)
{
    *out << c.label;
}

const char* const PLAYERS =
    "<Profiles activeProfileIndex=\"1\"><Profile name=\"A\" initialized=\"1\" hasSavedState=\"1\"/>"
    "<Profile name=\"B\" initialized=\"1\" hasSavedState=\"1\"/><Profile name=\"C\" initialized=\"1\"/>"
    "<Profile name=\"D\" initialized=\"1\"/></Profiles>";

const StateCase stateCases[] = {
    {"Missing", nullptr, false, true, false},
    {"Garbage", "\x01\x02 not xml", true, true, false},
    {"Empty", "", true, true, false},
    {"CutShort", "<SavedState><State name=\"Hall\"><Data value=\"v\"/></State><Sta", true, true, false},
    {"NoSavedStateRoot", "<State name=\"Hall\"><Data value=\"v\"/></State>", true, true, false},
    {"Whole", "<SavedState><State name=\"Hall\"><Data value=\"v\"/></State></SavedState>", false, false, true},
};

class ProfileStateRepairTest : public ProfileTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(ProfileStateRepairTest, FollowsTheRepairTable)
{
    const StateCase& c = GetParam();
    put("profiles.xml", PLAYERS);
    if (c.contents) put("profile1.xml", c.contents);

    auto manager = load();

    EXPECT_EQ(manager->isDamaged(), c.damaged);
    EXPECT_EQ(exists("profile1.xml.damaged"), c.damaged);
    if (c.damaged) {
        EXPECT_EQ(text("profile1.xml.damaged"), c.contents);
    }
    EXPECT_EQ(problems("Profile::loadState - error loading <" + path("profile1.xml") + ">, creating a new one").size(),
              c.warned ? 1u : 0u);

    profiletest::FakeStateObject hall("Hall");
    EXPECT_EQ(manager->loadObjectState(&hall), c.kept);
    EXPECT_EQ(hall.loaded, c.kept ? "v" : "");
    if (!c.kept) {
        const auto state = parse("profile1.xml");
        const TiXmlElement* root = state->FirstChildElement("SavedState");
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->FirstChild(), nullptr);
    }
    EXPECT_FALSE(load()->isDamaged());
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileStateRepairTest, ::testing::ValuesIn(stateCases),
                         [](const auto& info) { return std::string(info.param.label); });

// A saved state nested so deep that parsing it would block the game and
// overflow its stack, at every start until the player deleted it.
TEST_F(ProfileTest, ASavedStateNestedTooDeepIsKeptAsideAndTheOthersLoad)
{
    std::string deep = "<SavedState><State name=\"Hall\">";
    for (int i = 0; i < 50000; ++i) deep += "<Data>";
    put("profiles.xml", PLAYERS);
    put("profile0.xml", deep);
    for (const char* name : {"profile1.xml", "profile2.xml", "profile3.xml"})
        put(name, "<SavedState><State name=\"Hall\"><Data value=\"v\"/></State></SavedState>");

    testing::internal::CaptureStdout();
    auto manager = load();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARNING: XML file <" + path("profile0.xml") +
                  "> nests elements 50002 deep, more than 256, not read\n");

    EXPECT_TRUE(manager->isDamaged());
    EXPECT_EQ(text("profile0.xml.damaged"), deep);
    EXPECT_EQ(
        problems("<" + path("profile0.xml") + "> kept as <" + path("profile0.xml.damaged") + ">")
            .size(),
        1u);
    const auto fresh = parse("profile0.xml");
    ASSERT_NE(fresh->FirstChildElement("SavedState"), nullptr);
    EXPECT_EQ(fresh->FirstChildElement("SavedState")->FirstChild(), nullptr);

    for (int index = 0; index < ProfileManager::PROFILE_COUNT; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(manager->getProfile(index)->getName(),
                  std::string(1, static_cast<char>('A' + index)));
        manager->setActiveProfileIndex(index);
        profiletest::FakeStateObject hall("Hall");
        EXPECT_EQ(manager->loadObjectState(&hall), index != 0);
        EXPECT_EQ(hall.loaded, index != 0 ? "v" : "");
    }
}

}  // namespace
