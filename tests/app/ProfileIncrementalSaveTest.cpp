// Saving a scene rewrites the saved state from the text of the unchanged
// scenes and a fresh print of the changed one, and leaves an unchanged
// profile list alone: the file must still read exactly as a full print of
// the saved state, through every way a state changes.

#include "tests/support/ProfileTestFolder.h"

#include <sys/stat.h>

namespace {

using profiletest::FakeStateObject;
using profiletest::ProfileTest;

class ProfileIncrementalSaveTest : public ProfileTest {
protected:
    // The file as TiXml prints what it parses from it.
    std::string canonical(const std::string& name) const
    {
        TiXmlPrinter printer;
        parse(name)->Accept(&printer);
        return printer.Str();
    }
};

TEST_F(ProfileIncrementalSaveTest, TheFileReadsAsAFullPrintThroughEveryChange)
{
    auto manager = load();
    manager->getProfile(0)->setName("Ann");
    FakeStateObject hall("Hall"), attic("Attic"), cellar("Cellar");
    hall.value = "lamp on";
    attic.value = "key <taken> & \"kept\"";
    cellar.value = "dark";
    for (FakeStateObject* scene : {&hall, &attic, &cellar}) manager->saveObjectState(scene);

    const struct {
        const char* label;
        std::function<void()> change;
    } steps[] = {
        {"one scene changed", [&] { attic.value = "key used"; manager->saveObjectState(&attic); }},
        {"a play time recorded",
         [&] { manager->getActiveProfile()->savePlayTime("Cellar", 12.5f); }},
        {"a state read", [&] {
             manager->loadObjectState(&hall);
             hall.value = "lamp off";
             manager->saveObjectState(&cellar);
         }},
        {"a new scene", [&] {
             FakeStateObject loft("Loft");
             loft.value = "dusty";
             manager->saveObjectState(&loft);
         }},
        {"the slot reset and played again", [&] {
             manager->getActiveProfile()->reset();
             manager->getProfile(0)->setName("Bo");
             manager->saveObjectState(&hall);
         }},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(text("profile0.xml"), canonical("profile0.xml")) << step.label;
    }
    auto reloaded = load();
    FakeStateObject check("Hall");
    ASSERT_TRUE(reloaded->loadObjectState(&check));
    EXPECT_EQ(check.loaded, "lamp off");
    EXPECT_FALSE(reloaded->loadObjectState(&attic)) << "gone with the reset";
}

TEST_F(ProfileIncrementalSaveTest, AnUnchangedListIsNotWrittenAgain)
{
    auto manager = load();
    manager->getProfile(0)->setName("Ann");
    FakeStateObject hall("Hall");
    manager->saveObjectState(&hall);
    struct stat before {};
    ASSERT_EQ(::stat(path("profiles.xml").c_str(), &before), 0);
    // A different file in place of the list shows whether it is replaced.
    put("profiles.xml", text("profiles.xml") + "\n");
    manager->saveObjectState(&hall);
    EXPECT_EQ(text("profiles.xml").back(), '\n');
    EXPECT_NE(text("profiles.xml").find("\n\n"), std::string::npos) << "left as it was";

    manager->getProfile(1)->setName("Bo");
    EXPECT_EQ(text("profiles.xml"), canonical("profiles.xml"));
    EXPECT_NE(text("profiles.xml").find("Bo"), std::string::npos);
}

}  // namespace
