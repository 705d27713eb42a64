#include "app/TextManager.h"

#include "platform/AtomicFile.h"
#include "tests/support/RecordedLog.h"
#include "tests/support/TempDir.h"
#include "tools/texttable/TextTableWriter.h"
#include "tools/vaultwriter/ByteWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using texttable::TextTableWriter;

// A damaged text table must give the entries that are whole and one WARNING;
// no count or length in it may size an allocation.
class TextTableDamageTest : public testing::Test {
protected:
    void loadBytes(const std::string& bytes)
    {
        const std::string path = dir.file("text.dat");
        ASSERT_TRUE(platform::writeFileAtomically(path, bytes));
        log.clear();
        ASSERT_TRUE(texts.load(path));
    }

    // Whether id has a text of its own (a missing id gives itself).
    bool has(const std::string& id)
    {
        const bool found = texts.getText(id) != id;
        log.clear();
        return found;
    }

    TextManager& texts = *TextManager::getInstance();
    // The texts of the WARNING lines since the last clear.
    std::vector<std::string> warnings() { return log.linesOf("WARNING"); }

    testsupport::RecordedLog& log = testsupport::RecordedLog::start();
    testsupport::TempDir dir;
};

TEST_F(TextTableDamageTest, FileCutAtEveryOffsetGivesTheWholeEntries)
{
    struct Entry {
        std::string id, text, extra;
        bool terminated;
    };
    const std::vector<Entry> entries = {
        {"A", "alpha", "", false}, {"B", "beta", "x", true}, {"C", "", "", false}, {"D", "delta", "yz", false}};
    TextTableWriter table;
    std::vector<std::size_t> ends;  // where each entry's bytes end
    for (const Entry& e : entries) {
        table.SetZeroTerminated(e.terminated);
        table.Add(e.id, e.text, e.extra);
        ends.push_back(table.Bytes().size());
    }
    const std::string whole = table.Bytes();

    for (std::size_t size = 0; size <= whole.size(); ++size) {
        SCOPED_TRACE("cut at " + std::to_string(size));
        loadBytes(whole.substr(0, size));
        EXPECT_EQ(warnings().size(), size < whole.size() ? 1u : 0u);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (size >= ends[i]) {
                EXPECT_EQ(texts.getText(entries[i].id), entries[i].text) << entries[i].id;
            } else {
                EXPECT_FALSE(has(entries[i].id)) << entries[i].id;
            }
        }
    }
}

TEST_F(TextTableDamageTest, CountsAndLengthsBeyondTheFileStopTheReading)
{
    const std::uint32_t huge[] = {0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu, 1000u};
    for (std::uint32_t value : huge) {
        SCOPED_TRACE(value);
        TextTableWriter good;
        good.Add("GOOD", "kept");

        // The count alone is too large: both entries are there.
        TextTableWriter counted = good;
        counted.Add("ALSO", "kept too");
        counted.OverrideCount(value);
        loadBytes(counted.Bytes());
        EXPECT_EQ(texts.getText("GOOD"), "kept");
        EXPECT_EQ(texts.getText("ALSO"), "kept too");
        EXPECT_EQ(warnings().size(), 1u);

        // The second entry's id, text or extra claims more bytes than follow.
        for (int field = 0; field < 3; ++field) {
            SCOPED_TRACE("field " + std::to_string(field));
            vaultwriter::ByteWriter tail;
            const char* const fields[] = {"BAD", "text", "extra"};
            for (int f = 0; f < 3; ++f) {
                tail.LE32(f == field ? value : 3 + f);
                tail.Bytes(std::string(fields[f]).substr(0, 3 + f));
            }
            TextTableWriter two = good;
            two.OverrideCount(2);
            loadBytes(two.Bytes() + tail.Data());
            EXPECT_EQ(texts.getText("GOOD"), "kept");
            EXPECT_EQ(warnings().size(), 1u);
            EXPECT_FALSE(has("BAD"));
        }
    }
}

TEST_F(TextTableDamageTest, WarningNamesTheFileAndWhereItBreaks)
{
    TextTableWriter table;
    table.Add("GOOD", "kept");
    table.OverrideCount(5);
    loadBytes(table.Bytes());
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_EQ(warnings()[0],
              "TextManager: " + dir.file("text.dat") + " is cut short in entry 2 of 5; the entries before it are used");

    loadBytes(std::string("\x01\x00", 2));
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_EQ(warnings()[0],
              "TextManager: " + dir.file("text.dat") + " is too short to hold its entry count");
}

}  // namespace
