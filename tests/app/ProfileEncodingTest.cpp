// The profile files hold players' names as the game keeps them, in Latin-1,
// and say so, so that other XML tools read them as the game does.

#include "tests/support/ProfileTestFolder.h"

#include <ostream>

namespace {

using profiletest::FakeStateObject;
using profiletest::ProfileTest;

const char* const DECLARATION = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n";
// "Zoë Jürß" in Latin-1.
const std::string LATIN1_NAME = "Zo\xEB J\xFCr\xDF";

class ProfileEncodingTest : public ProfileTest {};

TEST_F(ProfileEncodingTest, EveryFileDeclaresTheLatin1ItHolds)
{
    {
        auto manager = load();
        manager->getProfile(1)->setName(LATIN1_NAME);
        manager->setActiveProfileIndex(1);
        FakeStateObject hall("Hall");
        hall.value = "\xE9t\xE9";
        manager->saveObjectState(&hall);
    }
    for (const char* name : {"profiles.xml", "profile0.xml", "profile1.xml"}) {
        const std::string contents = text(name);
        EXPECT_EQ(contents.rfind(DECLARATION, 0), 0u) << name << ":\n" << contents;
        // Once only, also after the files were read and written again.
        EXPECT_EQ(contents.find("<?xml", 1), std::string::npos) << name;
    }
    EXPECT_NE(text("profiles.xml").find("name=\"" + LATIN1_NAME + "\""), std::string::npos);

    auto manager = load();
    manager->getProfile(2)->setName("Bob");
    FakeStateObject hall("Hall");
    manager->saveObjectState(&hall);
    EXPECT_EQ(manager->getProfile(1)->getName(), LATIN1_NAME);
    for (const char* name : {"profiles.xml", "profile1.xml"}) {
        EXPECT_EQ(text(name).rfind(DECLARATION, 0), 0u) << name;
        EXPECT_EQ(text(name).find("<?xml", 1), std::string::npos) << name;
    }
}

struct OldFileCase {
    const char* label;
    const char* declaration;
};

void PrintTo(const OldFileCase& c, std::ostream* out)
{
    *out << c.label;
}

class ProfileEncodingReadTest : public ProfileTest,
                                public ::testing::WithParamInterface<OldFileCase> {};

// Files of earlier versions have no declaration and the same bytes.
TEST_P(ProfileEncodingReadTest, ReadsTheNameAsWritten)
{
    const std::string slot =
        "initialized=\"0\" hasSavedState=\"0\" name=\"" + defaultName + "\" />\n";
    put("profiles.xml",
        std::string(GetParam().declaration) + "<Profiles activeProfileIndex=\"0\">\n" +
            "<Profile name=\"" + LATIN1_NAME + "\" initialized=\"1\" hasSavedState=\"0\" />\n" +
            "<Profile " + slot + "<Profile " + slot + "<Profile " + slot + "</Profiles>\n");

    auto manager = load();
    EXPECT_EQ(manager->getProfile(0)->getName(), LATIN1_NAME);
    EXPECT_FALSE(manager->isDamaged());
    const std::vector<std::string> lines = problems("Profile");
    EXPECT_TRUE(lines.empty()) << lines.front();
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileEncodingReadTest,
                         ::testing::Values(OldFileCase{"WithoutDeclaration", ""},
                                           OldFileCase{"WithDeclaration", DECLARATION}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
