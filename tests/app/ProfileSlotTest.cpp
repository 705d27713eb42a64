// The four player slots: names, the active slot, reset.

#include "tests/support/ProfileTestFolder.h"

namespace {

using profiletest::FakeStateObject;
using profiletest::ProfileTest;

TEST_F(ProfileTest, NamesAndTheActiveSlotAreSavedAtOnce)
{
    // 8-bit text and XML's own characters come back as they were typed.
    const std::string latin1Name = "\xC9mile & \"Zo\xEB\" <3";
    {
        auto manager = load();
        manager->getProfile(1)->setName(latin1Name);
        EXPECT_TRUE(manager->hasInitializedProfile());
        manager->setActiveProfileIndex(1);
        manager->setActiveProfileIndex(4);
        manager->setActiveProfileIndex(-1);
        EXPECT_EQ(manager->getProfile(4), nullptr);
        EXPECT_EQ(manager->getProfile(-1), nullptr);
    }
    auto manager = load();
    EXPECT_EQ(manager->getActiveProfile()->getIndex(), 1);
    EXPECT_EQ(manager->getActiveProfile()->getName(), latin1Name);
    EXPECT_TRUE(manager->getActiveProfile()->isInitialized());
    EXPECT_FALSE(manager->getProfile(0)->isInitialized());
    EXPECT_EQ(problems("setActiveProfileIndex - no profile").size(), 2u);
}

// Names are compared without the blanks at their ends, and only with the
// names of the slots in use: a free slot's label is no player's name.
TEST_F(ProfileTest, NameCheckComparesWithTheSlotsInUseInUpperCase)
{
    auto manager = load();
    manager->getProfile(0)->setName("Ann");
    manager->getProfile(2)->setName("\xC9mile");  // Émile
    manager->getProfile(3)->setName(" Cy ");      // as an older version kept it

    const struct {
        std::string name;
        int expected;
    } cases[] = {
        {"", 1},
        {"   ", 1},
        {" \t ", 1},
        {"\xA0", 1},  // no-break space
        {"Ann", 2},
        {"aNN", 2},
        {" Ann", 2},
        {"Ann \xA0", 2},
        {"\xE9MILE", 2},
        {"cy", 2},
        {defaultName, 0},
        {" EMPTY SLOT ", 0},
        {"Anne", 0},
        {"A nn", 0},
        {"Bob", 0},
        {"\xE9mil", 0},
        // "#" starts a colour mark where names are shown.
        {"#", 1},
        {"Bo#ff0000", 1},
        {"#Ann", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(manager->checkProfileName(c.name), c.expected) << c.name;
}

TEST_F(ProfileTest, ResetFreesTheSlotAndForgetsItsState)
{
    {
        auto manager = load();
        manager->setActiveProfileIndex(3);
        Profile* profile = manager->getActiveProfile();
        profile->setName("Ann");
        FakeStateObject hall("Hall");
        hall.value = "v";
        manager->saveObjectState(&hall);
        TiXmlElement* entry = manager->findProfileElement(profile);
        ASSERT_NE(entry, nullptr);
        entry->SetAttribute("rapidClickingTooltipShown", 1);
        entry->LinkEndChild(new TiXmlElement("Extra"));
        manager->save();

        profile->reset();
        EXPECT_FALSE(profile->isInitialized());
        EXPECT_FALSE(profile->hasSavedState());
        EXPECT_EQ(profile->getName(), defaultName);
        EXPECT_EQ(profile->findState("Hall"), nullptr);
        EXPECT_FALSE(manager->hasInitializedProfile());
    }

    const auto list = parse("profiles.xml");
    const TiXmlElement* entry = list->FirstChildElement("Profiles")->FirstChildElement("Profile");
    for (int i = 0; i < 3; ++i) entry = entry->NextSiblingElement("Profile");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->FirstChild(), nullptr);
    int attributes = 0;
    for (const TiXmlAttribute* a = entry->FirstAttribute(); a; a = a->Next()) ++attributes;
    EXPECT_EQ(attributes, 3);
    EXPECT_STREQ(entry->Attribute("initialized"), "0");
    EXPECT_STREQ(entry->Attribute("hasSavedState"), "0");
    EXPECT_EQ(entry->Attribute("name"), defaultName);
    EXPECT_EQ(parse("profile3.xml")->FirstChildElement("SavedState")->FirstChild(), nullptr);

    // The next player in the slot starts afresh.
    auto manager = load();
    manager->getProfile(3)->setName("Bob");
    FakeStateObject hall("Hall");
    EXPECT_FALSE(manager->loadObjectState(&hall));
}

// A saved state whose flag never reached the list (the program ended between
// the two writes) is the player's all the same, and goes with the player.
TEST_F(ProfileTest, ResetForgetsStateTheListDidNotRecord)
{
    put("profiles.xml",
        "<Profiles activeProfileIndex=\"1\"><Profile name=\"A\" initialized=\"1\"/>"
        "<Profile name=\"B\" initialized=\"1\" hasSavedState=\"0\"/><Profile/><Profile/></Profiles>");
    put("profile1.xml", "<SavedState><State name=\"Hall\"><Data value=\"B's\"/></State></SavedState>");
    auto manager = load();
    FakeStateObject hall("Hall");
    ASSERT_TRUE(manager->loadObjectState(&hall));

    manager->getActiveProfile()->reset();
    manager->getActiveProfile()->setName("New");

    EXPECT_FALSE(manager->loadObjectState(&hall));
    EXPECT_EQ(parse("profile1.xml")->FirstChildElement("SavedState")->FirstChild(), nullptr);
}

// Other parts keep their own flags on a slot's entry; with more than four
// entries the slot is still found by its position.
TEST_F(ProfileTest, SlotEntriesAreFoundByPositionAndKeepForeignAttributes)
{
    put("profiles.xml",
        "<Profiles activeProfileIndex=\"0\"><Profile name=\"A\" initialized=\"1\"/><Note/>"
        "<Profile name=\"B\" initialized=\"1\" rapidClickingTooltipShown=\"1\"/><Profile name=\"C\"/>"
        "<Profile name=\"D\"/><Profile name=\"E\"/></Profiles>");
    auto manager = load();
    for (int i = 0; i < 4; ++i) {
        const TiXmlElement* entry = manager->findProfileElement(manager->getProfile(i));
        ASSERT_NE(entry, nullptr) << i;
        EXPECT_EQ(entry->Attribute("name"), manager->getProfile(i)->getName()) << i;
    }
    EXPECT_EQ(manager->findProfileElement(nullptr), nullptr);

    manager->getProfile(1)->setName("Bea");
    auto again = load();
    const TiXmlElement* entry = again->findProfileElement(again->getProfile(1));
    EXPECT_STREQ(entry->Attribute("name"), "Bea");
    EXPECT_STREQ(entry->Attribute("rapidClickingTooltipShown"), "1");
    EXPECT_NE(text("profiles.xml").find("name=\"E\""), std::string::npos);
}

}  // namespace
