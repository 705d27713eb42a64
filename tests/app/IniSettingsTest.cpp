#include "app/IniSettings.h"

#include "platform/AtomicFile.h"
#include "tests/support/RecordedLog.h"
#include "tests/support/ScopedWorkingFolder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Runs each test in a fresh working folder holding data/config.ini.
class IniSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(working.entered());
        ASSERT_EQ(mkdir("data", 0755), 0);
    }

    void TearDown() override
    {
        setSettingsFile("");
    }

    static void writeConfig(const std::string& body)
    {
        std::ofstream("data/config.ini") << "[Config]\n" << body;
    }

    testsupport::TempDir temp;
    const std::string& folder = temp.path();
    testsupport::ScopedWorkingFolder working{folder};
};

// Anything but true, false, 1 or 0 is a slip of the author or the player,
// read as false and said in a WARNING naming the key, the value and the file.
TEST_F(IniSettingsTest, BooleansAreTrueOnlyForTrueOrOne)
{
    struct Case {
        const char* value;
        bool expected;
        bool warned;
    } cases[] = {{"true", true, false},   {"TRUE", true, false},   {"True", true, false},
                 {"1", true, false},      {" 1 ", true, false},    {"0", false, false},
                 {"false", false, false}, {"FALSE", false, false}, {"yes", false, true},
                 {"on", false, true},     {"", false, true},       {"truex", false, true},
                 {"11", false, true},     {"abc", false, true}};
    testsupport::RecordedLog& log = testsupport::RecordedLog::start();
    for (const Case& c : cases) {
        writeConfig(std::string("WriteLogs=") + c.value + "\n");
        log.clear();
        EXPECT_EQ(getConfigBool("WriteLogs", CONFIG_FILE, !c.expected), c.expected) << c.value;
        const std::vector<std::string> warnings = log.matching("<WriteLogs> = <", {"WARNING"});
        EXPECT_EQ(warnings.size(), c.warned ? 1u : 0u) << c.value;
        if (c.warned && !warnings.empty()) {
            EXPECT_NE(warnings[0].find(std::string("<") + c.value + "> in <" + CONFIG_FILE + ">"),
                      std::string::npos)
                << warnings[0];
        }
    }
    log.clear();
    writeConfig("");
    EXPECT_TRUE(getConfigBool("WriteLogs", CONFIG_FILE, true));
    EXPECT_FALSE(getConfigBool("WriteLogs", CONFIG_FILE, false));
    EXPECT_TRUE(log.linesOf("WARNING").empty());
}

TEST_F(IniSettingsTest, FloatsFallBackToTheDefaultUnlessTheWholeValueIsANumber)
{
    struct Case {
        const char* line;
        float expected;
    } cases[] = {{"VolumeFX=0.25\n", 0.25f}, {"VolumeFX=abc\n", 0.5f}, {"VolumeFX=\n", 0.5f},
                 {"", 0.5f},                 {"VolumeFX=0.3x\n", 0.5f}, {"VolumeFX=nan\n", 0.5f},
                 {"VolumeFX=inf\n", 0.5f},   {"VolumeFX=1e-1\n", 0.1f}, {"VolumeFX= 0.75 \n", 0.75f}};
    for (const Case& c : cases) {
        writeConfig(c.line);
        EXPECT_FLOAT_EQ(getConfigFloat(CONFIG_FILE, "VolumeFX", 0.5f), c.expected) << c.line;
    }
}

TEST_F(IniSettingsTest, IntegersReadTheLeadingNumber)
{
    struct Case {
        const char* line;
        int expected;
    } cases[] = {{"Max FPS=25\n", 25}, {"Max FPS=60fps\n", 60}, {"Max FPS=fast\n", 0},
                 {"Max FPS=-3\n", -3}, {"", 42},               {"Max FPS=\n", 0}};
    for (const Case& c : cases) {
        writeConfig(c.line);
        EXPECT_EQ(getConfigInt("Max FPS", 42), c.expected) << c.line;
    }
}

TEST_F(IniSettingsTest, CheckedIntegersClampOrFallBack)
{
    struct Case {
        const char* line;
        int expected;
    } cases[] = {{"Max FPS=25\n", 25}, {"Max FPS=0\n", 1},       {"Max FPS=-40\n", 1},
                 {"Max FPS=fast\n", 25}, {"Max FPS=100000\n", 1000}, {"", 25},
                 {"Max FPS=99999999999999999999\n", 1000}};
    for (const Case& c : cases) {
        writeConfig(c.line);
        EXPECT_EQ(getConfigIntInRange("Max FPS", 25, 1, 1000), c.expected) << c.line;
    }
}

TEST_F(IniSettingsTest, CheckedFloatsClampOrFallBackWithAWarning)
{
    const std::string key = "Config: <gamesceneSolvedTimeout> = <";
    const std::string file = "> in <data\\config.ini> ";
    struct Case {
        const char* line;
        float expected;
        std::string warning;
    } cases[] = {
        {"gamesceneSolvedTimeout=2.5\n", 2.5f, ""},
        {"gamesceneSolvedTimeout= 60 \n", 60.0f, ""},
        {"", 3.0f, ""},
        {"gamesceneSolvedTimeout=1e20\n", 60.0f,
         key + "1e20" + file + "is outside 0..60, using 60"},
        {"gamesceneSolvedTimeout=-1\n", 0.0f, key + "-1" + file + "is outside 0..60, using 0"},
        {"gamesceneSolvedTimeout=1e999\n", 3.0f, key + "1e999" + file + "is not a number, using 3"},
        {"gamesceneSolvedTimeout=soon\n", 3.0f, key + "soon" + file + "is not a number, using 3"},
    };
    testsupport::RecordedLog& log = testsupport::RecordedLog::start();
    for (const Case& c : cases) {
        writeConfig(c.line);
        log.clear();
        EXPECT_FLOAT_EQ(
            getConfigFloatInRange(CONFIG_FILE, "gamesceneSolvedTimeout", 3.0f, 0.0f, 60.0f),
            c.expected)
            << c.line;
        const std::vector<std::string> expected =
            c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning};
        EXPECT_EQ(log.linesOf("WARNING"), expected) << c.line;
    }
}

TEST_F(IniSettingsTest, SettingsAreWrittenAsTheGameReadsThem)
{
    setSettingsFile(folder + "/settings.ini");
    ASSERT_TRUE(setSettingsFloat("VolumeFX", 0.7f));
    ASSERT_TRUE(setSettingsFloat("VolumeMusic", 0.5f));
    ASSERT_TRUE(setSettingsBool("FullScreen", false));
    ASSERT_TRUE(setSettingsBool("CustomCursor", true));

    std::string text;
    ASSERT_TRUE(platform::readWholeFile(getSettingsFile(), text));
    EXPECT_NE(text.find("VolumeFX=0.699999988"), std::string::npos) << text;
    EXPECT_NE(text.find("VolumeMusic=0.5"), std::string::npos) << text;
    EXPECT_NE(text.find("FullScreen=false"), std::string::npos) << text;
    EXPECT_NE(text.find("CustomCursor=true"), std::string::npos) << text;

    EXPECT_FLOAT_EQ(getConfigFloat(getSettingsFile(), "VolumeFX", 0.5f), 0.7f);
    EXPECT_FALSE(getConfigBool("FullScreen", getSettingsFile(), true));
}

// A save killed between creating its temporary file and renaming it leaves
// the temporary behind; choosing the settings file clears such leftovers.
TEST_F(IniSettingsTest, ChoosingTheSettingsFileRemovesTemporariesOfInterruptedSaves)
{
    std::ofstream(folder + "/.settings.ini.Ab12Cd") << "[Config]\nFull";
    std::ofstream(folder + "/.other.ini.Ab12Cd") << "not ours";

    setSettingsFile(folder + "/settings.ini");

    struct stat info;
    EXPECT_NE(stat((folder + "/.settings.ini.Ab12Cd").c_str(), &info), 0);
    EXPECT_EQ(stat((folder + "/.other.ini.Ab12Cd").c_str(), &info), 0);
}

TEST_F(IniSettingsTest, WritesWithoutAUsableSaveFolderFailAndChangeNothing)
{
    setSettingsFile("");
    EXPECT_FALSE(setSettingsBool("FullScreen", true));

    setSettingsFile(folder + "/missing/settings.ini");
    EXPECT_FALSE(setSettingsBool("FullScreen", true));
    struct stat info;
    EXPECT_NE(stat((folder + "/missing").c_str(), &info), 0);
}

TEST_F(IniSettingsTest, CreatePathMakesEveryMissingFolder)
{
    const std::string path = folder + "/a/b c/d/";
    ASSERT_TRUE(createPath(path));
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_TRUE(createPath(path));  // existing folders are fine

    std::ofstream(folder + "/file") << "x";
    EXPECT_FALSE(createPath(folder + "/file/sub"));
}

}  // namespace

namespace {

// The save folder is looked up once per process: each case runs in a child.
void exitWithSaveFolder(const char* xdgDataHome, const char* home, const std::string& expected)
{
    if (xdgDataHome) setenv("XDG_DATA_HOME", xdgDataHome, 1); else unsetenv("XDG_DATA_HOME");
    if (home) setenv("HOME", home, 1); else unsetenv("HOME");
    std::exit(getSaveFolder() == expected ? 0 : 1);
}

TEST(SaveFolderTest, ComesFromTheUsersDataFolderAndNeverTheRoot)
{
    EXPECT_EXIT(exitWithSaveFolder("/x/data", "/home/p", "/x/data/Velto Productions/Orrelind/"),
                ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(exitWithSaveFolder(nullptr, "/home/p", "/home/p/.local/share/Velto Productions/Orrelind/"),
                ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(exitWithSaveFolder(nullptr, nullptr, ""), ::testing::ExitedWithCode(0), "");
}

}  // namespace
