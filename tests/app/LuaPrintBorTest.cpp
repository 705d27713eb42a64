// The two native globals the Lua manager adds itself: print into the log and
// bor for flag masks.
#include "tests/support/LuaManagerTestFixture.h"

#include <string>

namespace {

using LuaPrintTest = LuaManagerTestFixture;

TEST_F(LuaPrintTest, WritesItsArgumentsInOrderAsOneLogLine)
{
    start();
    const struct {
        const char* arguments;
        const char* line;
    } cases[] = {
        {"1, 'x'", "1x"},
        {"'a', 'b', 'c'", "abc"},
        {"1.5, -2, 1e100", "1.5-21e+100"},
        {"nil, true, false", "niltruefalse"},
        {"", ""},
        {"setmetatable({}, {__tostring = function() return 'own' end}), '!'", "own!"},
        {"'line', nil", "linenil"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        run(std::string("print(") + c.arguments + ")");
        ASSERT_FALSE(linesOf("lua").empty());
        EXPECT_EQ(linesOf("lua").back(), c.line);
    }
    EXPECT_EQ(linesOf("lua").size(), std::size(cases));
}

TEST_F(LuaPrintTest, ValueWithoutTextIsStillPrintedAndTheCallerSeesNoResult)
{
    start();
    run("results = select('#', print({}))");
    ASSERT_EQ(linesOf("lua").size(), 1u);
    EXPECT_EQ(linesOf("lua")[0].rfind("table: ", 0), 0u);
    EXPECT_EQ(evaluate("results"), "0");
}

using LuaBorTest = LuaManagerTestFixture;

TEST_F(LuaBorTest, OrsTheTruncated32BitValuesOfItsNumberArguments)
{
    start();
    const struct {
        const char* arguments;
        const char* result;
    } cases[] = {
        {"1, 2, 4", "7"},
        {"", "0"},
        {"1.9, 2", "3"},
        // Truncation goes toward zero.
        {"-1.5, 0", "-1"},
        {"0x80000000", "-2147483648"},
        {"-1, 0x10", "-1"},
        // Beyond 32 bits only the low bits count.
        {"2^32 + 5", "5"},
        {"'3', 4", "4"},
        {"nil, {}, true, 8", "8"},
        {"0/0, 1/0, 2", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(evaluate(std::string("bor(") + c.arguments + ")"), c.result);
    }
}

}  // namespace
