#include "tools/texttable/TextTableWriter.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using texttable::TextTableWriter;

std::string FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

int EntriesIn(const std::string& folder)
{
    int count = 0;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return -1;
    while (dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.') ++count;
    closedir(dir);
    return count;
}

TEST(TextTableWriterTest, LaysOutCountAndLengthPrefixedStrings)
{
    TextTableWriter table;
    EXPECT_EQ(table.Bytes(), std::string("\0\0\0\0", 4));

    table.Add("ID", "Text", "x");
    table.SetZeroTerminated(true);
    table.Add("B", "", "\xE9");
    EXPECT_EQ(table.Count(), 2u);
    EXPECT_EQ(table.Bytes(), std::string("\x02\0\0\0"
                                         "\x02\0\0\0ID"
                                         "\x04\0\0\0Text"
                                         "\x01\0\0\0x"
                                         "\x02\0\0\0B\0"
                                         "\x01\0\0\0\0"
                                         "\x02\0\0\0\xE9\0",
                                         4 + 6 + 8 + 5 + 6 + 5 + 6));

    table.OverrideCount(0x01020304);
    EXPECT_EQ(table.Bytes().substr(0, 4), "\x04\x03\x02\x01");
}

TEST(TextTableWriterTest, LengthsCountEveryByteOfLongTexts)
{
    TextTableWriter table;
    table.Add("LONG", std::string(70000, 'a'));
    const std::string bytes = table.Bytes();
    ASSERT_EQ(bytes.size(), 4 + 4 + 4 + 4 + 70000 + 4u);
    EXPECT_EQ(bytes.substr(12, 4), std::string("\x70\x11\x01\x00", 4));
}

TEST(TextTableWriterTest, WriteFileReplacesTheFileWhole)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("text.dat");
    std::ofstream(path) << "old contents";
    TextTableWriter table;
    table.Add("APP.CAPTION", "Caption");
    std::string error;

    ASSERT_TRUE(table.WriteFile(path, error)) << error;
    EXPECT_EQ(FileBytes(path), table.Bytes());
    EXPECT_EQ(EntriesIn(dir.path()), 1);
}

TEST(TextTableWriterTest, FailedWriteKeepsTheOldFileAndSaysWhy)
{
    testsupport::TempDir dir;
    TextTableWriter table;
    table.Add("APP.CAPTION", "Caption");
    std::string error;

    EXPECT_FALSE(table.WriteFile(dir.file("absent/text.dat"), error));
    EXPECT_NE(error.find(dir.file("absent/text.dat")), std::string::npos) << error;

    // A folder in the file's place: everything is written, the rename fails.
    const std::string folder = dir.makeFolder("text.dat");
    error.clear();
    EXPECT_FALSE(table.WriteFile(folder, error));
    EXPECT_NE(error.find("rename"), std::string::npos) << error;
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(EntriesIn(dir.path()), 1);
}

}  // namespace
