#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

using platform::iniTextValue;
using platform::iniTextWithValue;

struct LookupCase {
    const char* name;
    std::string text;
    std::string section;
    std::string key;
    std::optional<std::string> expected;
};

void PrintTo(const LookupCase& c, std::ostream* out)
{
    *out << c.name;
}

class IniTextLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(IniTextLookupTest, FindsTheFirstMatch)
{
    const LookupCase& c = GetParam();
    EXPECT_EQ(iniTextValue(c.text, c.section, c.key), c.expected);
}

const std::string BOM = "\xEF\xBB\xBF";

INSTANTIATE_TEST_SUITE_P(
    Cases, IniTextLookupTest,
    ::testing::Values(
        LookupCase{"Plain", "[Config]\nlocale=eng\n", "Config", "locale", "eng"},
        LookupCase{"CaseOfSectionAndKey", "[CONFIG]\nLocale=eng\n", "config", "LOCALE", "eng"},
        LookupCase{"BlanksAroundNamesAndValue", "  [ Config ]  \n\t Screen X =  1024 \t\n",
                   "Config", "Screen X", "1024"},
        LookupCase{"CrLf", "[Config]\r\nlocale=eng\r\nMax FPS=30\r\n", "Config", "locale", "eng"},
        LookupCase{"DuplicateKey", "[Config]\na=1\nA=2\n", "Config", "a", "1"},
        LookupCase{"DuplicateSection", "[Config]\na=1\n[config]\na=2\n", "Config", "a", "1"},
        LookupCase{"KeyOnlyInSecondDuplicateSection", "[Config]\na=1\n[Config]\nb=2\n", "Config",
                   "b", std::nullopt},
        LookupCase{"MissingSection", "[Other]\na=1\n", "Config", "a", std::nullopt},
        LookupCase{"MissingKey", "[Config]\na=1\n", "Config", "b", std::nullopt},
        LookupCase{"KeyOfNextSection", "[Config]\n[Other]\na=1\n", "Config", "a", std::nullopt},
        LookupCase{"CommentLines", "[Config]\n;a=1\n  # a=2\na=3\n", "Config", "a", "3"},
        LookupCase{"ByteOrderMark", BOM + "[Config]\na=1\n", "Config", "a", "1"},
        LookupCase{"KeyBeforeAnySection", "a=1\n[Config]\nb=2\n", "Config", "a", std::nullopt},
        LookupCase{"NoFinalNewline", "[Config]\na=1", "Config", "a", "1"},
        LookupCase{"EqualsInValue", "[Config]\nurl=http://x/?a=b\n", "Config", "url", "http://x/?a=b"},
        LookupCase{"LineWithoutEqualsIgnored", "[Config]\nflag\nflag=on\n", "Config", "flag", "on"},
        LookupCase{"EmptyValue", "[Config]\na=\n", "Config", "a", ""},
        LookupCase{"EmptyText", "", "Config", "a", std::nullopt},
        LookupCase{"UnclosedHeaderIsNoSection", "[Other\na=1\n", "Other", "a", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct UpdateCase {
    const char* name;
    std::string text;
    std::string section;
    std::string key;
    std::string value;
    std::string expected;
};

void PrintTo(const UpdateCase& c, std::ostream* out)
{
    *out << c.name;
}

class IniTextUpdateTest : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(IniTextUpdateTest, ChangesOnlyTheKeyLine)
{
    const UpdateCase& c = GetParam();
    const std::string updated = iniTextWithValue(c.text, c.section, c.key, c.value);
    EXPECT_EQ(updated, c.expected);
    EXPECT_EQ(iniTextValue(updated, c.section, c.key), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniTextUpdateTest,
    ::testing::Values(
        UpdateCase{"ReplaceKeepsPlaceAndOtherLines", "; top\n[Config]\na = 1\n B = 2 \nc=3\n",
                   "Config", "b", "9", "; top\n[Config]\na = 1\nb=9\nc=3\n"},
        UpdateCase{"ReplaceFirstOfDuplicates", "[Config]\na=1\na=2\n", "Config", "a", "5",
                   "[Config]\na=5\na=2\n"},
        UpdateCase{"NewKeyBeforeNextSection", "[Config]\na=1\n\n[Other]\nx=1\n", "Config", "b",
                   "2", "[Config]\na=1\nb=2\n\n[Other]\nx=1\n"},
        UpdateCase{"NewKeyInEmptySection", "[Config]\n\n[Other]\n", "Config", "a", "1",
                   "[Config]\na=1\n\n[Other]\n"},
        UpdateCase{"NewKeyInFirstDuplicateSection", "[Config]\na=1\n[Config]\nb=2\n", "Config",
                   "b", "3", "[Config]\na=1\nb=3\n[Config]\nb=2\n"},
        UpdateCase{"NewKeyAfterLastLineWithoutNewline", "[Config]\na=1", "Config", "b", "2",
                   "[Config]\na=1\nb=2\n"},
        UpdateCase{"NewSectionAppended", "[Other]\nx=1\n", "Config", "a", "1",
                   "[Other]\nx=1\n[Config]\na=1\n"},
        UpdateCase{"NewSectionAfterTextWithoutNewline", "[Other]\nx=1", "Config", "a", "1",
                   "[Other]\nx=1\n[Config]\na=1\n"},
        UpdateCase{"EmptyText", "", "Config", "FullScreen", "true", "[Config]\nFullScreen=true\n"},
        UpdateCase{"KeyBeforeAnySectionUntouched", "a=0\n[Config]\n", "Config", "a", "1",
                   "a=0\n[Config]\na=1\n"},
        UpdateCase{"CrLfReplace", "[Config]\r\na=1\r\nb=2\r\n", "Config", "a", "5",
                   "[Config]\r\na=5\r\nb=2\r\n"},
        UpdateCase{"CrLfNewKey", "[Config]\r\na=1\r\n[Other]\r\nx=1\r\n", "Config", "b", "2",
                   "[Config]\r\na=1\r\nb=2\r\n[Other]\r\nx=1\r\n"},
        UpdateCase{"CrLfNewSection", "[Other]\r\nx=1\r\n", "Config", "a", "1",
                   "[Other]\r\nx=1\r\n[Config]\r\na=1\r\n"},
        UpdateCase{"ByteOrderMarkKept", BOM + "[Config]\na=1\n", "Config", "a", "2",
                   BOM + "[Config]\na=2\n"},
        UpdateCase{"ValueWithEquals", "[Config]\n", "Config", "url", "a=b",
                   "[Config]\nurl=a=b\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A line break or a misplaced bracket would write lines that read back as
// other keys or sections; such an update leaves the text alone.
TEST(IniTextUpdateTest, RefusesEntriesThatWouldNotReadBack)
{
    const std::string text = "[Config]\na=1\n";
    EXPECT_EQ(iniTextWithValue(text, "Config", "a", "2\n[Evil]"), text);
    EXPECT_EQ(iniTextWithValue(text, "Config", "a=b", "1"), text);
    EXPECT_EQ(iniTextWithValue(text, "Config", " ", "1"), text);
    EXPECT_EQ(iniTextWithValue(text, "Con]fig", "a", "1"), text);
    EXPECT_EQ(iniTextWithValue(text, "Config", ";a", "1"), text);
}

}  // namespace
