#include "app/TextManager.h"

#include "tests/support/RecordedLog.h"
#include "tests/support/TempDir.h"
#include "tools/texttable/TextTableWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using texttable::TextTableWriter;

// Every test loads its own table into the one manager of the program.
class TextManagerTest : public testing::Test {
protected:
    std::string save(const TextTableWriter& table, const std::string& name = "text.dat")
    {
        const std::string path = dir.file(name);
        std::string error;
        EXPECT_TRUE(table.WriteFile(path, error)) << error;
        return path;
    }

    TextManager& texts = *TextManager::getInstance();
    // The texts of the WARNING lines since the last clear.
    std::vector<std::string> warnings() { return log.linesOf("WARNING"); }

    testsupport::RecordedLog& log = testsupport::RecordedLog::start();
    testsupport::TempDir dir;
};

TEST_F(TextManagerTest, LooksUpTheStoredTexts)
{
    TextTableWriter table;
    table.Add("PLAIN", "Orrelind Demo");
    table.Add("EMPTY", "");
    table.Add("LATIN1", "caf\xE9 \xA9\xFF", "extra \x01");
    table.Add("LINES", "one\ntwo\r\nthree\t");
    table.Add("INNER_ZERO", std::string("a\0b", 3));
    table.Add("REPEATED", "first");
    table.Add("REPEATED", "second");
    table.SetZeroTerminated(true);
    table.Add("TERMINATED", "Orrelind Demo");
    table.Add("TERMINATED_EMPTY", "");
    table.Add("TWO_ZEROS", std::string("x\0", 2));
    table.Add("REPEATED", "third");
    ASSERT_TRUE(texts.load(save(table)));

    const struct {
        const char* id;
        std::string text;
    } cases[] = {
        {"PLAIN", "Orrelind Demo"},
        {"EMPTY", ""},
        {"LATIN1", "caf\xE9 \xA9\xFF"},
        {"LINES", "one\ntwo\r\nthree\t"},
        {"INNER_ZERO", std::string("a\0b", 3)},
        {"REPEATED", "first"},
        // The terminating zero belongs to the file, not to the text or the id.
        {"TERMINATED", "Orrelind Demo"},
        {"TERMINATED_EMPTY", ""},
        {"TWO_ZEROS", std::string("x\0", 2)},
    };
    for (const auto& c : cases) EXPECT_EQ(texts.getText(c.id), c.text) << c.id;
    EXPECT_TRUE(warnings().empty());
}

TEST_F(TextManagerTest, MissingIdGivesItselfWithAWarningOnEveryCall)
{
    TextTableWriter table;
    table.Add("KNOWN", "known");
    ASSERT_TRUE(texts.load(save(table)));

    EXPECT_EQ(texts.getText("MISSING.FIRST"), "MISSING.FIRST");
    EXPECT_EQ(texts.getText("MISSING.FIRST"), "MISSING.FIRST");
    EXPECT_EQ(texts.getText("known"), "known");
    EXPECT_EQ(warnings(), (std::vector<std::string>{"TextManager: no such id MISSING.FIRST",
                                                    "TextManager: no such id MISSING.FIRST",
                                                    "TextManager: no such id known"}));
}

TEST_F(TextManagerTest, TextKeptFromAMissMatchesItsIdAfterLaterMissesAndLoads)
{
    TextTableWriter table;
    table.Add("KNOWN", "known");
    ASSERT_TRUE(texts.load(save(table)));

    const std::string& kept = texts.getText("KEPT.MISSING");
    const std::string* where = &kept;
    // Enough later misses to make any growing table move its contents.
    for (int i = 0; i < 2000; ++i) texts.getText("OTHER.MISSING." + std::to_string(i));
    TextTableWriter other;
    other.Add("KEPT.MISSING", "now found");
    ASSERT_TRUE(texts.load(save(other, "other.dat")));

    EXPECT_EQ(kept, "KEPT.MISSING");
    EXPECT_EQ(&texts.getText("OTHER.MISSING.7"), &texts.getText("OTHER.MISSING.7"));
    EXPECT_EQ(texts.getText("KEPT.MISSING"), "now found");
    EXPECT_EQ(where, &kept);
}

TEST_F(TextManagerTest, UnreadableFileLeavesTheTableAsItWas)
{
    TextTableWriter table;
    table.Add("KNOWN", "known");
    ASSERT_TRUE(texts.load(save(table)));

    EXPECT_FALSE(texts.load(dir.file("absent.dat")));
    EXPECT_FALSE(texts.load(dir.makeFolder("folder.dat")));
    EXPECT_EQ(texts.getText("KNOWN"), "known");
    EXPECT_TRUE(warnings().empty());
}

TEST_F(TextManagerTest, LoadReplacesTheWholeTable)
{
    TextTableWriter first;
    first.Add("ONLY.IN.FIRST", "first");
    first.Add("IN.BOTH", "first");
    ASSERT_TRUE(texts.load(save(first)));
    TextTableWriter second;
    second.Add("IN.BOTH", "second");
    ASSERT_TRUE(texts.load(save(second, "second.dat")));
    EXPECT_EQ(texts.getText("IN.BOTH"), "second");
    EXPECT_EQ(texts.getText("ONLY.IN.FIRST"), "ONLY.IN.FIRST");

    ASSERT_TRUE(texts.load(save(TextTableWriter(), "empty.dat")));
    EXPECT_EQ(texts.getText("IN.BOTH"), "IN.BOTH");
}

TEST_F(TextManagerTest, PathIsResolvedLikeEveryDataPath)
{
    dir.makeFolder("data/eng");
    TextTableWriter table;
    table.Add("APP.CAPTION", "Resolved");
    save(table, "data/eng/text.dat");

    ASSERT_TRUE(texts.load(dir.path() + "\\DATA\\Eng\\Text.DAT"));
    EXPECT_EQ(texts.getText("APP.CAPTION"), "Resolved");
}

TEST_F(TextManagerTest, ReadsBackEveryByteTheWriterStores)
{
    // Ids and texts over all 256 byte values, with and without terminators,
    // long enough that a slip in a length shifts every later entry.
    TextTableWriter table;
    std::vector<std::pair<std::string, std::string>> expected;
    for (int i = 0; i < 600; ++i) {
        table.SetZeroTerminated(i % 3 == 0);
        std::string text;
        for (int b = 0; b < i % 97; ++b) text.push_back(static_cast<char>((i * 7 + b * 13) % 256));
        if (!text.empty() && text.back() == '\0') text.back() = '0';
        const std::string id = "ID." + std::to_string(i) + std::string(1, static_cast<char>(128 + i % 128));
        table.Add(id, text, std::string(static_cast<std::size_t>(i % 5), '\x7F'));
        expected.emplace_back(id, text);
    }
    ASSERT_TRUE(texts.load(save(table)));
    for (const auto& entry : expected) EXPECT_EQ(texts.getText(entry.first), entry.second) << entry.first;
    EXPECT_TRUE(warnings().empty());
}

}  // namespace
