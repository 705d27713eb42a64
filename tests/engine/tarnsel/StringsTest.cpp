// The 8-bit text helpers: Latin-1 conversions, dotted names, upper case.
#include "engine/tarnsel/Strings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ostream>
#include <string>
#include <vector>

namespace {

using tarnsel::splitByDots;
using tarnsel::stringToUpper;
using tarnsel::toNarrowString;
using tarnsel::toWideString;

TEST(Latin1ConversionTest, EveryByteIsTheCharacterOfTheSameCode)
{
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));

    const std::wstring wide = toWideString(bytes);

    ASSERT_EQ(wide.size(), 256u);
    for (int b = 0; b < 256; ++b) EXPECT_EQ(static_cast<long>(wide[b]), b) << "byte " << b;
    EXPECT_EQ(toNarrowString(wide), bytes);
    EXPECT_EQ(toWideString("caf\xE9"), std::wstring(L"caf\u00E9"));
}

TEST(Latin1ConversionTest, TextBeyondLatin1NarrowsToNothing)
{
    EXPECT_EQ(toNarrowString(L"ab\u00FF"), "ab\xFF");
    EXPECT_EQ(toNarrowString(L"ab\u0100"), "");
    EXPECT_EQ(toNarrowString(L"\u20AC100"), "");
    EXPECT_EQ(toNarrowString(std::wstring(1, static_cast<wchar_t>(-1))), "");
    EXPECT_EQ(toNarrowString(L""), "");
}

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> parts;
};

void PrintTo(const SplitCase& c, std::ostream* out)
{
    *out << c.name;
}

class SplitByDotsTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitByDotsTest, KeepsTheNonEmptyPiecesInOrder)
{
    std::vector<std::string> parts{"left over"};
    splitByDots(GetParam().text, parts);
    EXPECT_EQ(parts, GetParam().parts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitByDotsTest,
    testing::Values(SplitCase{"EmptyPiecesDropped", "a..b.", {"a", "b"}},
                    SplitCase{"Empty", "", {}},
                    SplitCase{"DotsOnly", "...", {}},
                    SplitCase{"NoDot", "scene", {"scene"}},
                    SplitCase{"LeadingDot", ".a", {"a"}},
                    SplitCase{"Names", "MENU.BTN_START.TLTP", {"MENU", "BTN_START", "TLTP"}},
                    SplitCase{"BlanksKept", " a . b", {" a ", " b"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct UpperCase {
    const char* name;
    std::string text;
    std::string upper;
};

const UpperCase UPPER_CASES[] = {
    {"Ascii", "common.dat", "COMMON.DAT"},
    {"AlreadyUpper", "ABC_09", "ABC_09"},
    {"AccentedSmall", "caf\xE9 \xE0\xFE", "CAF\xC9 \xC0\xDE"},
    {"DivisionSignKept", "\xF7", "\xF7"},
    {"NoCapitalInLatin1Kept", "\xDF\xFF\xB5\xAA", "\xDF\xFF\xB5\xAA"},
    {"CapitalsKept", "\xC0\xC9\xDE\xD7", "\xC0\xC9\xDE\xD7"},
    {"ControlAndSymbolsKept", std::string("\x01\x7F\x80\xA0\x00z", 6), std::string("\x01\x7F\x80\xA0\x00Z", 6)},
};

// Vault and profile names must match the same way whatever LC_CTYPE the
// configuration selects.
class StringToUpperTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        previous_ = std::setlocale(LC_CTYPE, nullptr);
        ASSERT_NE(std::setlocale(LC_CTYPE, GetParam()), nullptr);
    }
    void TearDown() override { std::setlocale(LC_CTYPE, previous_.c_str()); }

private:
    std::string previous_;
};

TEST_P(StringToUpperTest, FollowsLatin1)
{
    for (const UpperCase& c : UPPER_CASES) EXPECT_EQ(stringToUpper(c.text), c.upper) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Locales, StringToUpperTest, testing::Values("C", "C.UTF-8"),
                         [](const auto& info) {
                             return std::string(info.index == 0 ? "C" : "CUtf8");
                         });

}  // namespace
