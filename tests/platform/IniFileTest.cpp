#include "platform/IniFile.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/resource.h>

namespace {

using testsupport::fileText;
using testsupport::putFileText;

class IniFileTest : public ::testing::Test {
protected:
    testsupport::TempDir temp;
};

TEST_F(IniFileTest, WritesAndReadsBackThroughTheFile)
{
    const std::string path = temp.file("settings.ini");
    EXPECT_EQ(platform::readIniValue(path, "Config", "FullScreen"), std::nullopt);

    std::string error;
    ASSERT_TRUE(platform::writeIniValue(path, "Config", "FullScreen", "true", &error)) << error;
    ASSERT_TRUE(platform::writeIniValue(path, "Config", "VolumeFX", "0.5", &error)) << error;
    ASSERT_TRUE(platform::writeIniValue(path, "config", "fullscreen", "false", &error)) << error;

    EXPECT_EQ(fileText(path), "[Config]\nfullscreen=false\nVolumeFX=0.5\n");
    EXPECT_EQ(platform::readIniValue(path, "Config", "FullScreen"), "false");
    EXPECT_EQ(platform::readIniValue(path, "Config", "VolumeFX"), "0.5");
    EXPECT_EQ(platform::readIniValue(path, "Config", "VolumeMusic"), std::nullopt);
}

// Data written on Windows names its files with '\' and in any letter case.
TEST_F(IniFileTest, FindsWindowsStyleNames)
{
    temp.makeFolder("Data");
    putFileText(temp.file("Data/Config.INI"), "[Config]\r\nlocale=deu\r\n");
    const std::string windowsName = temp.path() + "\\data\\config.ini";

    EXPECT_EQ(platform::readIniValue(windowsName, "Config", "locale"), "deu");

    std::string error;
    ASSERT_TRUE(platform::writeIniValue(windowsName, "Config", "Max FPS", "30", &error)) << error;
    EXPECT_EQ(fileText(temp.file("Data/Config.INI")), "[Config]\r\nlocale=deu\r\nMax FPS=30\r\n");
    EXPECT_FALSE(std::filesystem::exists(temp.file("Data/config.ini")));
}

TEST_F(IniFileTest, RefusesAnEntryThatWouldNotReadBack)
{
    const std::string path = temp.file("settings.ini");
    putFileText(path, "[Config]\na=1\n");
    std::string error;
    EXPECT_FALSE(platform::writeIniValue(path, "Config", "a", "1\n[Other]", &error));
    EXPECT_NE(error.find("line break"), std::string::npos) << error;
    EXPECT_EQ(fileText(path), "[Config]\na=1\n");
}

TEST_F(IniFileTest, KeepsTheOldFileWhenTheWriteFails)
{
    const std::string path = temp.file("settings.ini");
    const std::string old = "[Config]\nVolumeFX=0.25\n";
    putFileText(path, old);

    // A file-size limit makes the write itself fail, even for root.
    const int result = testsupport::exitCodeInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8, 8};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
        std::string error;
        if (platform::writeIniValue(path, "Config", "VolumeMusic", "0.75", &error)) return 3;
        return error.empty() ? 4 : 0;
    });

    EXPECT_EQ(result, 0);
    EXPECT_EQ(fileText(path), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "the temporary file was left behind";
}

// A file that exists but cannot be read must not be replaced by one holding
// only the new key.
TEST_F(IniFileTest, DoesNotReplaceWhatItCannotRead)
{
    const std::string path = temp.makeFolder("settings.ini");
    putFileText(path + "/keep", "x");
    std::string error;
    EXPECT_FALSE(platform::writeIniValue(path, "Config", "a", "1", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(fileText(path + "/keep"), "x");
}

TEST_F(IniFileTest, ReportsAFolderThatIsNotThere)
{
    std::string error;
    EXPECT_FALSE(platform::writeIniValue(temp.file("missing/settings.ini"), "Config", "a", "1",
                                         &error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(temp.file("missing")));
}

}  // namespace
