#include "platform/TextValues.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

using platform::IntegerBase;

constexpr std::nullopt_t none = std::nullopt;

TEST(TextValuesTest, StrictIntegersTakeTheWholeText)
{
    struct Case {
        const char* text;
        IntegerBase base;
        std::optional<long> asInt;
        std::optional<unsigned long> asUnsigned;
    };
    const Case cases[] = {
        {"42", IntegerBase::Decimal, 42, 42ul},
        {"+42", IntegerBase::Decimal, 42, none},
        {"-42", IntegerBase::Decimal, -42, none},
        {"  7\t\r\n", IntegerBase::Decimal, 7, 7ul},
        {"007", IntegerBase::Decimal, 7, 7ul},
        {"-0", IntegerBase::Decimal, 0, none},
        {"", IntegerBase::Decimal, none, none},
        {"   ", IntegerBase::Decimal, none, none},
        {"+", IntegerBase::Decimal, none, none},
        {"-", IntegerBase::Decimal, none, none},
        {"12abc", IntegerBase::Decimal, none, none},
        {"1 2", IntegerBase::Decimal, none, none},
        {"1.5", IntegerBase::Decimal, none, none},
        {"+-1", IntegerBase::Decimal, none, none},
        {"--1", IntegerBase::Decimal, none, none},
        {"abc", IntegerBase::Decimal, none, none},
        {"2147483647", IntegerBase::Decimal, INT_MAX, 2147483647ul},
        {"-2147483648", IntegerBase::Decimal, INT_MIN, none},
        {"2147483648", IntegerBase::Decimal, none, 2147483648ul},
        {"-2147483649", IntegerBase::Decimal, none, none},
        {"99999999999999999999999", IntegerBase::Decimal, none, none},
        {"0x1F", IntegerBase::Decimal, none, none},
        {"0x1F", IntegerBase::DecimalOrHex, 31, 31ul},
        {"0XfF", IntegerBase::DecimalOrHex, 255, 255ul},
        {"-0x10", IntegerBase::DecimalOrHex, -16, none},
        {"0x", IntegerBase::DecimalOrHex, none, none},
        {"0x-1", IntegerBase::DecimalOrHex, none, none},
        {"0x1G", IntegerBase::DecimalOrHex, none, none},
        {"0x80000000", IntegerBase::DecimalOrHex, none, 0x80000000ul},
        {"12", IntegerBase::DecimalOrHex, 12, 12ul},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("<") + c.text + ">");
        const std::optional<int> asInt = platform::parseInt(c.text, c.base);
        EXPECT_EQ(asInt ? std::optional<long>(*asInt) : std::nullopt, c.asInt);
        EXPECT_EQ(platform::parseUnsignedLong(c.text, c.base), c.asUnsigned);
    }
    EXPECT_EQ(platform::parseLong("-9223372036854775808"), LONG_MIN);
    EXPECT_EQ(platform::parseLong("9223372036854775808"), none);
}

TEST(TextValuesTest, StrictFloatsTakeTheWholeTextAndOnlyFiniteValues)
{
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    const Case cases[] = {
        {"0.25", 0.25f},
        {"  -1.5 ", -1.5f},
        {"+2", 2.0f},
        {".5", 0.5f},
        {"3.", 3.0f},
        {"1e3", 1000.0f},
        {"1e-50", 0.0f},
        {"", none},
        {" ", none},
        {"1,5", none},
        {"1.5x", none},
        {"+-1", none},
        {"inf", none},
        {"-inf", none},
        {"nan", none},
        {"1e39", none},
        {"1e999", none},
        {"0x10", none},
        {"half", none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("<") + c.text + ">");
        EXPECT_EQ(platform::parseFloat(c.text), c.value);
    }
    EXPECT_EQ(platform::parseDouble("1e39"), 1e39);
    EXPECT_EQ(platform::parseDouble("1e999"), none);
}

TEST(TextValuesTest, LooseReadsTakeTheLeadingNumberLikeAtoiAndAtof)
{
    struct IntCase {
        const char* text;
        std::optional<int> value;
    };
    const IntCase ints[] = {
        {"12", 12},        {"  -3", -3},        {"7 apples", 7},         {"1.9", 1},
        {"abc", none},     {"", none},          {"0x10", 0},             {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(std::string("<") + c.text + ">");
        EXPECT_EQ(platform::leadingIntIfAny(c.text), c.value);
        EXPECT_EQ(platform::leadingInt(c.text), c.value.value_or(0));
    }

    struct FloatCase {
        const char* text;
        float value;
    };
    const FloatCase floats[] = {
        {"0.5", 0.5f}, {" 1.25s", 1.25f}, {"fast", 0.0f}, {"", 0.0f}, {"-2e1x", -20.0f},
        {"1e99", FLT_MAX}, {"-1e99", -FLT_MAX}, {"nan", 0.0f},
    };
    for (const FloatCase& c : floats) {
        SCOPED_TRACE(std::string("<") + c.text + ">");
        EXPECT_EQ(platform::leadingFloat(c.text), c.value);
    }
}

TEST(TextValuesTest, BooleansAreTrueFalseOneOrZeroOnly)
{
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"true", true},        {"TRUE", true},          {" True\t", true},
        {"1", true},           {"false", false},        {"False", false},
        {"0", false},          {" 0 ", false},          {"", std::nullopt},
        {"yes", std::nullopt}, {"truex", std::nullopt}, {"11", std::nullopt},
        {"01", std::nullopt},  {"abc", std::nullopt},   {"tr ue", std::nullopt}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(platform::parseBool(text), expected) << text;
}

TEST(TextValuesTest, TrimmedRemovesBlanksAtBothEndsOnly)
{
    EXPECT_EQ(platform::trimmed(" \t a b \r\n\v\f"), "a b");
    EXPECT_EQ(platform::trimmed(" \t\r\n"), "");
    EXPECT_EQ(platform::trimmed(""), "");
    EXPECT_EQ(platform::trimmed("x"), "x");
}

TEST(TextValuesTest, WriteAllWritesEveryByteAndReportsFailure)
{
    std::string data(300000, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);

    // A pipe takes a few pages at a time, so the data goes in many pieces.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::string received;
    std::thread reader([&] {
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(ends[0], buffer, sizeof buffer)) > 0) received.append(buffer, static_cast<std::size_t>(got));
    });
    EXPECT_TRUE(platform::writeAll(ends[1], data));
    ::close(ends[1]);
    reader.join();
    ::close(ends[0]);
    EXPECT_EQ(received, data);

    testsupport::TempDir folder;
    const std::string path = folder.file("empty");
    std::ofstream(path).close();
    const int readOnly = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(readOnly, 0);
    EXPECT_FALSE(platform::writeAll(readOnly, "x"));
    ::close(readOnly);
    EXPECT_TRUE(platform::writeAll(-1, std::string()));
    EXPECT_FALSE(platform::writeAll(-1, "x"));
}

}  // namespace
