#include "platform/Paths.h"

#include "tests/support/FileText.h"
#include "tests/support/ScopedWorkingFolder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A small data tree; the cases resolve relative names from inside it, as the
// game does from its working folder.
class ResolveDataPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        temp.makeFolder("Data/Scenes");
        testsupport::putFileText(temp.file("Data/Scenes/Intro.XML"), "");
        temp.makeFolder("mix");
        for (const char* name : {"readme.txt", "Readme.txt", "README.TXT"}) {
            testsupport::putFileText(temp.file(std::string("mix/") + name), "");
        }
        testsupport::putFileText(temp.file(".VERSION"), "");
    }

    testsupport::TempDir temp;
    testsupport::ScopedWorkingFolder working{temp.path()};
};

TEST_F(ResolveDataPathTest, MatchesEachComponentIgnoringCase)
{
    const struct {
        const char* written;
        const char* expected;
    } cases[] = {
        {"data\\scenes\\intro.xml", "Data/Scenes/Intro.XML"},
        {"DATA/SCENES/INTRO.XML", "Data/Scenes/Intro.XML"},
        {"Data/Scenes/Intro.XML", "Data/Scenes/Intro.XML"},
        {"data\\Scenes/new.xml", "Data/Scenes/new.xml"},
        {"data\\nothing\\More\\x.ini", "Data/nothing/More/x.ini"},
        {"data\\", "Data/"},
        {".\\.version", "./.VERSION"},
        {"data\\..\\data\\scenes", "Data/../Data/Scenes"},
        {"mix/readme.txt", "mix/readme.txt"},
        {"mix/Readme.txt", "mix/Readme.txt"},
        {"mix/ReadMe.TXT", "mix/README.TXT"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::resolveDataPath(c.written), c.expected) << "written: " << c.written;
    }
}

TEST_F(ResolveDataPathTest, KeepsAnAbsolutePathAbsolute)
{
    EXPECT_EQ(platform::resolveDataPath(temp.path() + "\\DATA\\scenes\\intro.xml"),
              temp.path() + "/Data/Scenes/Intro.XML");
    EXPECT_EQ(platform::resolveDataPath(temp.path() + "/missing\\a"), temp.path() + "/missing/a");
}

}  // namespace
