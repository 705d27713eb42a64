#include "tools/texttable/TextSource.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using texttable::TextTableWriter;

struct GoodCase {
    const char* name;
    std::string source;
    TextTableWriter expected;
};

TextTableWriter Table(std::initializer_list<std::initializer_list<std::string>> entries)
{
    TextTableWriter table;
    for (const auto& entry : entries) {
        const auto* field = entry.begin();
        table.Add(field[0], field[1], entry.size() > 2 ? field[2] : std::string());
    }
    return table;
}

TEST(TextSourceTest, ReadsEntriesInSourceOrder)
{
    const GoodCase cases[] = {
        {"Plain", "APP.CAPTION = Orrelind Demo\n", Table({{"APP.CAPTION", "Orrelind Demo"}})},
        {"NoFinalLineEnd", "A=x", Table({{"A", "x"}})},
        {"CommentsAndEmptyLines", "# heading\n\n  # indented\r\nA = a\n\t\nB = b # not a comment\n",
         Table({{"A", "a"}, {"B", "b # not a comment"}})},
        {"BlanksAroundDropped", " \tA\t =  two  words \t\r\n", Table({{"A", "two  words"}})},
        {"EmptyText", "A =\nB = | only extra\n", Table({{"A", ""}, {"B", "", "only extra"}})},
        {"Extra", "A = text | extra | more\n", Table({{"A", "text", "extra | more"}})},
        {"EqualsInText", "A = 1 + 1 = 2\n", Table({{"A", "1 + 1 = 2"}})},
        {"Escapes", "A = a\\nb\\tc\\\\d\\|e | x\\ny\n", Table({{"A", "a\nb\tc\\d|e", "x\ny"}})},
        {"HexBytesKeepBlanks", "A = \\x20caf\\xE9\\x20\\x00\n",
         Table({{"A", std::string(" caf\xE9 \0", 7)}})},
        {"EightBitPassesThrough", "A = \xA9 2025 \xC4\n", Table({{"A", "\xA9 2025 \xC4"}})},
        {"Latin1LettersStay", "A = caf\xE9s \xC4rger\nB = \xFC\xDF\n",
         Table({{"A", "caf\xE9s \xC4rger"}, {"B", "\xFC\xDF"}})},
        {"Utf8BecomesLatin1", "A = Caf\xC3\xA9 \xC2\xA9\nB = \xC3\x84rger | \xC3\xBF\n",
         Table({{"A", "Caf\xE9 \xA9"}, {"B", "\xC4rger", "\xFF"}})},
        {"Utf8ByteOrderMarkDropped",
         "\xEF\xBB\xBF"
         "A = a\nB = \xC3\xA9\n",
         Table({{"A", "a"}, {"B", "\xE9"}})},
        {"CommentsTakeAnyBytes", "# caf\xE9 \xE2\x86\x92\nA = Caf\xC3\xA9\n# \xFF\n",
         Table({{"A", "Caf\xE9"}})},
        {"Utf8WithHexEscapes", "A = \xC3\xA9\\xE9\n", Table({{"A", "\xE9\xE9"}})},
        {"Empty", "", TextTableWriter()},
    };
    for (const GoodCase& c : cases) {
        TextTableWriter table;
        std::string error;
        EXPECT_TRUE(texttable::ParseTextSource(c.source, "eng.txt", table, error)) << c.name << ": " << error;
        EXPECT_EQ(table.Bytes(), c.expected.Bytes()) << c.name;
    }
}

TEST(TextSourceTest, BadLinesNameTheLineAndTheFault)
{
    const struct {
        std::string source;
        std::string error;
    } cases[] = {
        {"A = a\nno equals sign\n", "eng.txt:2: expected ID = TEXT"},
        {"= text\n", "eng.txt:1: the id is empty"},
        {"TWO WORDS = text\n", "eng.txt:1: the id <TWO WORDS> is not one word"},
        {"A|B = text\n", "eng.txt:1: the id <A|B> is not one word"},
        {"# one\nA = a\n\nA = again\n", "eng.txt:4: the id A was given before, on line 2"},
        {"A = \\q\n", "eng.txt:1: unknown escape \\q"},
        {"A = text \\\n", "eng.txt:1: a backslash ends the line"},
        {"A = \\x4\n", "eng.txt:1: \\x needs two hexadecimal digits"},
        {"A = \\xG0\n", "eng.txt:1: \\x needs two hexadecimal digits"},
        {"A = ok | \\z\n", "eng.txt:1: unknown escape \\z"},
        {"A = a\nB = 10 \xE2\x82\xAC\n",
         "eng.txt:2: U+20AC is not in Latin-1, the character set of the game's texts"},
        {"A = \xF0\x9F\x98\x80\n",
         "eng.txt:1: U+1F600 is not in Latin-1, the character set of the game's texts"},
        {"A = Caf\xC3\xA9\n# caf\xE9\nB = caf\xE9\n",
         "eng.txt:3: byte E9 is not UTF-8, but line 1 is: save the whole file as UTF-8 or as "
         "Latin-1"},
        {"A = caf\xE9\nB = Caf\xC3\xA9\n", "eng.txt:1: byte E9 is not UTF-8, but line 2 is: save "
                                           "the whole file as UTF-8 or as Latin-1"},
        {"\xEF\xBB\xBF"
         "A = caf\xE9\n",
         "eng.txt:1: byte E9 is not UTF-8, but the file starts with a UTF-8 byte order mark: "
         "save the whole file as UTF-8 or as Latin-1"},
        {"A = \xC3\xA9 \xED\xA0\x80\n", "eng.txt:1: byte ED is not UTF-8, but line 1 is: save the "
                                        "whole file as UTF-8 or as Latin-1"},
    };
    for (const auto& c : cases) {
        TextTableWriter table;
        std::string error;
        EXPECT_FALSE(texttable::ParseTextSource(c.source, "eng.txt", table, error)) << c.source;
        EXPECT_EQ(error, c.error) << c.source;
    }
}

TEST(TextSourceTest, ReadsTheSourceFile)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("eng.txt");
    std::ofstream(path) << "A = a\nbroken\n";
    TextTableWriter table;
    std::string error;

    EXPECT_FALSE(texttable::ReadTextSource(path, table, error));
    EXPECT_EQ(error, path + ":2: expected ID = TEXT");

    EXPECT_FALSE(texttable::ReadTextSource(dir.file("absent.txt"), table, error));
    EXPECT_EQ(error.rfind("cannot open " + dir.file("absent.txt") + ": ", 0), 0u) << error;

    EXPECT_FALSE(texttable::ReadTextSource(dir.makeFolder("folder.txt"), table, error));
    EXPECT_EQ(error.rfind("cannot read " + dir.file("folder.txt") + ": ", 0), 0u) << error;
}

}  // namespace
