// The vectors that native code hands to scripts.
#include "tests/support/LuaManagerTestFixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using ContainerBindingsTest = LuaManagerTestFixture;

// Scripts only ever fill vectors that native code hands them.
TEST_F(ContainerBindingsTest, VectorsHandedToScriptsGrowAndReportTheirSize)
{
    LuaManager* manager = start();
    run("function fill(numbers, texts)\n"
        "  numbers:push_back(7); numbers:push_back(4294967295); numbers:push_back(2.9)\n"
        "  texts:push_back('one'); texts:push_back('two')\n"
        "  sizes = numbers:size() .. ',' .. texts:size()\n"
        "end");
    std::vector<std::uint32_t> numbers{1};
    std::vector<std::string> texts;
    EXPECT_TRUE(manager->call("fill", &numbers, &texts));
    EXPECT_EQ(numbers, (std::vector<std::uint32_t>{1, 7, 4294967295u, 2}));
    EXPECT_EQ(texts, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(evaluate("sizes"), "4,2");
}

TEST_F(ContainerBindingsTest, VectorsCannotBeMadeByScripts)
{
    start();
    for (const char* construction : {"uint_vector()", "string_vector()"}) {
        SCOPED_TRACE(construction);
        lua_State* L = state();
        EXPECT_NE(luaL_dostring(L, (std::string("return ") + construction).c_str()), LUA_OK);
        lua_settop(L, 0);
    }
}

}  // namespace
