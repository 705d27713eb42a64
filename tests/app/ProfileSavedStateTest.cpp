// Objects saving and loading their state in the active profile.

#include "tests/support/ProfileTestFolder.h"

namespace {

using profiletest::FakeStateObject;
using profiletest::ProfileTest;

TEST_F(ProfileTest, StateSavedTwiceKeepsOneElementAndThePlayTime)
{
    {
        auto manager = load();
        manager->setActiveProfileIndex(2);
        manager->getActiveProfile()->setName("Ann");
        FakeStateObject hall("Hall");
        FakeStateObject stories("Stories");
        hall.value = "first";
        stories.value = "chapter 1";
        manager->saveObjectState(&hall);
        manager->saveObjectState(&stories);
        manager->getActiveProfile()->savePlayTime("Hall", 0.7f);
        hall.value = "second";
        manager->saveObjectState(&hall);
        EXPECT_TRUE(manager->getActiveProfile()->hasSavedState());
    }

    const auto saved = parse("profile2.xml");
    const TiXmlElement* root = saved->FirstChildElement("SavedState");
    ASSERT_EQ(countChildren(root, "State"), 2);
    const TiXmlElement* hallState = root->FirstChildElement("State");
    EXPECT_STREQ(hallState->Attribute("name"), "Hall");
    EXPECT_STREQ(hallState->Attribute("playTime"), "0.699999988");
    EXPECT_EQ(countChildren(hallState, "Data"), 1);
    EXPECT_NE(text("profiles.xml").find("hasSavedState=\"1\""), std::string::npos);

    auto manager = load();
    EXPECT_EQ(manager->getActiveProfile()->getIndex(), 2);
    EXPECT_TRUE(manager->getActiveProfile()->hasSavedState());
    FakeStateObject hall("Hall");
    FakeStateObject stories("Stories");
    FakeStateObject cellar("Cellar");
    EXPECT_TRUE(manager->loadObjectState(&hall));
    EXPECT_TRUE(manager->loadObjectState(&stories));
    EXPECT_FALSE(manager->loadObjectState(&cellar));
    EXPECT_EQ(hall.loaded, "second");
    EXPECT_EQ(stories.loaded, "chapter 1");
    EXPECT_EQ(cellar.loaded, "");

    // Each profile has its own state.
    manager->setActiveProfileIndex(0);
    EXPECT_FALSE(manager->loadObjectState(&hall));
}

TEST_F(ProfileTest, PlayTimeCreatesItsStateWithoutEmptyingOne)
{
    auto manager = load();
    Profile* profile = manager->getActiveProfile();
    profile->savePlayTime("Attic", 12.5f);
    FakeStateObject hall("Hall");
    hall.value = "v";
    manager->saveObjectState(&hall);
    profile->savePlayTime("Hall", 1.0f / 3.0f);

    EXPECT_STREQ(profile->findState("Attic")->Attribute("playTime"), "12.5");
    EXPECT_STREQ(profile->findState("Hall")->Attribute("playTime"), "0.333333343");
    EXPECT_TRUE(manager->loadObjectState(&hall));
    EXPECT_EQ(hall.loaded, "v");
    EXPECT_EQ(profile->findState("Cellar"), nullptr);

    // createState empties the content and keeps the attributes.
    TiXmlElement* state = profile->createState("Hall");
    EXPECT_EQ(state, profile->findState("Hall"));
    EXPECT_EQ(state->FirstChild(), nullptr);
    EXPECT_STREQ(state->Attribute("playTime"), "0.333333343");
}

TEST_F(ProfileTest, WithoutKeepStateNothingIsSavedOrLoaded)
{
    auto manager = load();
    FakeStateObject hall("Hall");
    hall.value = "v";
    manager->saveObjectState(&hall);
    const std::string saved = text("profile0.xml");

    manager->setKeepState(false);
    hall.value = "changed";
    manager->saveObjectState(&hall);
    EXPECT_FALSE(manager->loadObjectState(&hall));
    EXPECT_EQ(hall.loaded, "");
    EXPECT_EQ(text("profile0.xml"), saved);

    manager->setKeepState(true);
    manager->saveObjectState(nullptr);
    EXPECT_FALSE(manager->loadObjectState(nullptr));
    EXPECT_TRUE(manager->loadObjectState(&hall));
    EXPECT_EQ(hall.loaded, "v");
}

// What a slot's file holds while the slot has no player is left from one who
// is gone: a new player there starts afresh, and the old file is kept as a copy.
struct OrphanCase {
    const char* label;
    const char* list;
    bool kept;         // the state is the slot's player's
    bool copyAside;    // the old file is kept as profile1.xml.old
};

const char* const ORPHAN_STATE =
    "<SavedState><State name=\"Hall\"><Data value=\"old player\"/></State></SavedState>";

const OrphanCase orphanCases[] = {
    {"FreeSlot",
     "<Profiles activeProfileIndex=\"1\"><Profile name=\"A\" initialized=\"1\"/>"
     "<Profile name=\"B\" initialized=\"0\" hasSavedState=\"1\"/><Profile/><Profile/></Profiles>",
     false, true},
    {"FreeSlotWithoutTheFlag",
     "<Profiles activeProfileIndex=\"1\"><Profile name=\"A\" initialized=\"1\"/>"
     "<Profile name=\"B\" initialized=\"0\" hasSavedState=\"0\"/><Profile/><Profile/></Profiles>",
     false, true},
    // Played on before a player was named: the progress stays until one is.
    {"FreeSlotPlayedWithoutAName",
     "<Profiles activeProfileIndex=\"1\"><Profile name=\"A\" initialized=\"1\"/>"
     "<Profile name=\"B\" initialized=\"0\" hasSavedState=\"1\"/><Profile/><Profile/></Profiles>",
     true, false},
    // Saved state written, list update lost: the state is still the player's.
    {"PlayerWithoutTheFlag",
     "<Profiles activeProfileIndex=\"1\"><Profile name=\"A\" initialized=\"1\"/>"
     "<Profile name=\"B\" initialized=\"1\" hasSavedState=\"0\"/><Profile/><Profile/></Profiles>",
     true, false},
};

void PrintTo(const OrphanCase& c, std::ostream* out)
{
    *out << c.label;
}

class ProfileOrphanedStateTest : public ProfileTest, public ::testing::WithParamInterface<OrphanCase> {};

TEST_P(ProfileOrphanedStateTest, IsNotInheritedByANewPlayer)
{
    const OrphanCase& c = GetParam();
    put("profiles.xml", c.list);
    put("profile1.xml", ORPHAN_STATE);

    auto manager = load();
    manager->setActiveProfileIndex(1);
    if (!c.kept) manager->getActiveProfile()->setName("New");

    FakeStateObject hall("Hall");
    EXPECT_EQ(manager->loadObjectState(&hall), c.kept);
    if (!c.kept) {
        EXPECT_FALSE(manager->getActiveProfile()->hasSavedState());
    }
    EXPECT_FALSE(exists("profile1.xml.damaged"));
    EXPECT_EQ(exists("profile1.xml.old"), c.copyAside);
    if (c.copyAside) {
        EXPECT_EQ(text("profile1.xml.old"), ORPHAN_STATE);
    }
    if (!c.kept) {
        EXPECT_EQ(parse("profile1.xml")->FirstChildElement("SavedState")->FirstChild(), nullptr);
    }

    EXPECT_EQ(load()->loadObjectState(&hall), c.kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileOrphanedStateTest, ::testing::ValuesIn(orphanCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ProfileTest, ACopyNeverReplacesAnEarlierOne)
{
    put("profiles.xml",
        "<Profiles activeProfileIndex=\"0\"><Profile name=\"A\" initialized=\"0\" hasSavedState=\"1\"/>"
        "<Profile/><Profile/><Profile/></Profiles>");
    put("profile0.xml", ORPHAN_STATE);
    put("profile0.xml.old", "earlier copy");

    load()->getProfile(0)->setName("New");

    EXPECT_EQ(text("profile0.xml.old"), "earlier copy");
    EXPECT_EQ(text("profile0.xml.old.1"), ORPHAN_STATE);
    // Taking a free slot is what every new player does, a first start too.
    EXPECT_TRUE(problems("Profile").empty()) << testing::PrintToString(problems("Profile"));
    EXPECT_EQ(log.matching("kept as <" + path("profile0.xml.old.1") + ">", {"DEBUG"}).size(), 1u);
}

}  // namespace
