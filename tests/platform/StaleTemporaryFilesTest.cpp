// What atomic writes killed half-way leave behind is removed when the folder
// is opened again, and nothing else is.

#include "platform/AtomicFile.h"

#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

TEST(StaleTemporaryFilesTest, RemovesOnlyTheTemporariesOfTheNamedFiles)
{
    testsupport::TempDir temp;
    const std::string folder = temp.path() + "/";
    const std::set<std::string> stale{".profile0.xml.a1B2c3", ".profiles.xml.XXXXXX"};
    const std::set<std::string> others{
        "profile0.xml",          ".profile0.xml.a1B2c",   ".profile0.xml.a1B2c34", ".profile0.xml.a1B-c3",
        ".profile9.xml.a1B2c3",  "profile0.xml.a1B2c3",   ".profile0.xml.damaged", ".settings.ini.a1B2c3",
    };
    for (const std::string& name : stale) testsupport::putFileText(folder + name, "half a save");
    for (const std::string& name : others) testsupport::putFileText(folder + name, "keep");
    // A link of a temporary's name is not one of ours: the file it points to stays too.
    std::filesystem::create_symlink(folder + "profile0.xml", folder + ".profile1.xml.Zz9Zz9");

    const std::vector<std::string> removed =
        platform::removeStaleTemporaryFiles(folder, {"profiles.xml", "profile0.xml", "profile1.xml"});

    std::set<std::string> removedNames;
    for (const std::string& path : removed) removedNames.insert(path.substr(folder.size()));
    EXPECT_EQ(removedNames, stale);
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
        left.insert(entry.path().filename().string());
    }
    std::set<std::string> expected = others;
    expected.insert(".profile1.xml.Zz9Zz9");
    EXPECT_EQ(left, expected);
    EXPECT_EQ(testsupport::fileText(folder + "profile0.xml"), "keep");

    EXPECT_TRUE(platform::removeStaleTemporaryFiles(temp.file("missing/"), {"profile0.xml"}).empty());
}

}  // namespace
