// Generated code compiled into global functions: names, the cache, and
// failures that must neither end the program nor overwrite a live function.
#include "tests/support/LuaManagerTestFixture.h"

#include <string>

namespace {

using LuaCompileTest = LuaManagerTestFixture;

TEST_F(LuaCompileTest, SameTextGivesTheCachedNameAndDistinctTextsCountUpInHex)
{
    LuaManager* manager = start();
    EXPECT_EQ(manager->compile("(a, b) return 0 end"), "func_0");
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(manager->compile("(a, b) return " + std::to_string(i) + " end"),
                  "func_" + std::string(1, "0123456789a"[i]));
    }
    EXPECT_EQ(manager->compile("(a, b) return 0 end"), "func_0");

    const std::vector<std::string> lines = linesOf("lua");
    EXPECT_EQ(lines.back(), "Compile CACHE: func_0");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Compile OK: func_0");
    EXPECT_EQ(lines[1], "function func_0(a, b) return 0 end");
    EXPECT_EQ(evaluate("func_a()"), "10");
}

TEST_F(LuaCompileTest, CompiledFunctionIsTestedWithZerosAndThenCallable)
{
    LuaManager* manager = start();
    run("calls = {}");
    const std::string name = manager->compile("(a, b) calls[#calls + 1] = a .. ',' .. b end");
    EXPECT_EQ(evaluate("calls[1]"), "0,0");
    EXPECT_TRUE(manager->call(name, 3, 4));
    EXPECT_EQ(evaluate("calls[2]"), "3,4");
}

TEST_F(LuaCompileTest, FailedCompilationCachesNothingAndItsNameGoesToTheNextText)
{
    LuaManager* manager = start();
    EXPECT_EQ(manager->compile("(a, b) return end end"), "");
    EXPECT_EQ(lua_gettop(manager->getLuaState()), 0);
    EXPECT_NE(allLinesOf("lua").find("Compile FAIL: func_0\nfunction func_0(a, b) return end end\n"),
              std::string::npos)
        << allLinesOf("lua");
    EXPECT_EQ(manager->compile("(a, b) return 1 end"), "func_0");
    EXPECT_EQ(manager->compile("(a, b) return end end"), "");
}

// Generated functions expect nodes; one that fails on the test call's zeros
// is still a sound function, and its name must never be handed out again.
// That failure is expected, and the log says so calmly.
TEST_F(LuaCompileTest, FailingTestCallKeepsTheFunctionAndItsName)
{
    LuaManager* manager = start();
    const std::string first = manager->compile("(a, b) return a:GetX() end");
    EXPECT_EQ(first, "func_0");
    EXPECT_EQ(lua_gettop(manager->getLuaState()), 0);
    EXPECT_EQ(allLinesOf("lua").find("ERROR"), std::string::npos) << allLinesOf("lua");
    EXPECT_TRUE(linesOf("ERROR").empty()) << allLinesOf("ERROR");
    EXPECT_TRUE(linesOf("WARNING").empty()) << allLinesOf("WARNING");
    EXPECT_EQ(linesOf("DEBUG"),
              std::vector<std::string>{"Compile test call of func_0 with (0, 0) stopped, as "
                                       "code made for nodes may: func_0:1: attempt to index "
                                       "local 'a' (a number value)"});

    EXPECT_EQ(manager->compile("(a, b) return 2 end"), "func_1");
    EXPECT_EQ(manager->compile("(a, b) return a:GetX() end"), "func_0");
    run("node = {GetX = function() return 5 end}");
    EXPECT_EQ(evaluate("func_0(node)"), "5");
}

TEST_F(LuaCompileTest, NamesThatScriptsAlreadyUseAreSkipped)
{
    LuaManager* manager = start(std::string(plainStartup) + "function func_1() return 'script' end\nfunc_2 = 0\n");
    EXPECT_EQ(manager->compile("(a, b) return 'a' end"), "func_0");
    EXPECT_EQ(manager->compile("(a, b) return 'b' end"), "func_3");
    EXPECT_EQ(manager->compile("(a, b) return 'c' end"), "func_4");
    EXPECT_EQ(evaluate("func_1()"), "script");
    EXPECT_EQ(evaluate("func_2"), "0");
}

TEST_F(LuaCompileTest, WithoutTheLoaderHookNothingCompilesAndTheGameGoesOn)
{
    LuaManager* manager = start("function init() end");
    EXPECT_EQ(manager->compile("(a, b) return 1 end"), "");
    EXPECT_EQ(lua_gettop(manager->getLuaState()), 0);
    EXPECT_NE(allLinesOf("lua").find("LUA ERROR in loadLuaFromString: no such function"), std::string::npos);
}

}  // namespace
