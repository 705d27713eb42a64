// The Lua manager's start-up, script files and the one wrapper for calls
// from native code into Lua.
#include "engine/nodes/KrBox.h"
#include "engine/nodes/KrImNode.h"
#include "tests/support/LuaManagerTestFixture.h"

#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace {

using LuaManagerStartupTest = LuaManagerTestFixture;

TEST_F(LuaManagerStartupTest, RunsTheScriptThenInitAndOnlyThenOffersBor)
{
    start(std::string(plainStartup) +
          "order = 'script'\n"
          "borInScript = type(bor)\n"
          "function init() order = order .. ',init'; borInInit = type(bor); print('init ran') end\n");

    EXPECT_EQ(evaluate("order"), "script,init");
    EXPECT_EQ(evaluate("borInScript"), "nil");
    EXPECT_EQ(evaluate("borInInit"), "nil");
    EXPECT_EQ(evaluate("type(bor)"), "function");
    EXPECT_EQ(linesOf("lua"), std::vector<std::string>{"init ran"});
}

struct BrokenStartup {
    const char* name;
    const char* script;
    // Text the lua channel must show.
    const char* logged;
};

class LuaManagerBrokenStartupTest : public LuaManagerTestFixture,
                                public ::testing::WithParamInterface<BrokenStartup> {};

// However the start-up script fails, the manager comes up, logs why, and
// scripts run later see the whole state.
TEST_P(LuaManagerBrokenStartupTest, IsLoggedAndTheGameGoesOn)
{
    LuaManager* manager = start(GetParam().script);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(lua_gettop(manager->getLuaState()), 0);
    EXPECT_NE(allLinesOf("lua").find(GetParam().logged), std::string::npos) << allLinesOf("lua");
    EXPECT_EQ(evaluate("bor(1, 2)"), "3");
    run("function later() return true end");
    EXPECT_TRUE(manager->callForBool("later"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LuaManagerBrokenStartupTest,
    ::testing::Values(
        BrokenStartup{"SyntaxError", "function init(", "init.lua:1:"},
        BrokenStartup{"NoInit", "x = 1", "LUA ERROR in init: no such function"},
        BrokenStartup{"InitFails", "function init() local t = nil; return t.field end",
                      "stack traceback:"},
        BrokenStartup{"ScriptFailsAtRunTime", "error('broken script')\nfunction init() end", "broken script"}),
    [](const ::testing::TestParamInfo<BrokenStartup>& info) { return std::string(info.param.name); });

TEST_F(LuaManagerStartupTest, MissingStartupScriptIsLogged)
{
    LuaManager::getInstance();
    EXPECT_NE(allLinesOf("lua").find("script/init.lua"), std::string::npos) << allLinesOf("lua");
    EXPECT_NE(allLinesOf("lua").find("LUA ERROR in init: no such function"), std::string::npos);
}

TEST_F(LuaManagerStartupTest, DestroyingClosesTheStateAndTheNextManagerStartsAfresh)
{
    start();
    run("leftOver = 1");
    LuaManager::destroyInstance();
    EXPECT_EQ(evaluate("leftOver"), "nil");
}

using LuaManagerScriptsTest = LuaManagerTestFixture;

TEST_F(LuaManagerScriptsTest, DoFileReportsFailureLogsItAndLeavesTheStackAsItWas)
{
    LuaManager* manager = start();
    writeFile("script/syntax.lua", "if then");
    writeFile("script/runtime.lua", "local t = nil\nreturn t.x");
    writeFile("script/good.lua", "ranGood = true\nreturn 1, 2, 3");
    lua_State* L = manager->getLuaState();
    lua_pushinteger(L, 42);

    const struct {
        const char* path;
        bool failed;
        const char* logged;
    } cases[] = {
        // Scripts a game may leave out: their absence is no error.
        {"script/missing.lua", true, nullptr},
        {"script/nofolder/missing.lua", true, nullptr},
        {"script", true, "LUA ERROR in script: cannot read"},
        {"script/syntax.lua", true, "syntax.lua:1:"},
        {"script/runtime.lua", true, "runtime.lua:2:"},
        {"script/good.lua", false, nullptr},
        // Data written on Windows names files in any case and with '\'.
        {"SCRIPT\\Good.LUA", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const size_t linesBefore = linesOf("lua").size();
        EXPECT_EQ(manager->doFile(c.path), c.failed);
        EXPECT_EQ(lua_gettop(L), 1);
        EXPECT_EQ(lua_tointeger(L, 1), 42);
        const std::vector<std::string> lines = linesOf("lua");
        if (c.logged) {
            ASSERT_EQ(lines.size(), linesBefore + 1);
            EXPECT_NE(lines.back().find(c.logged), std::string::npos) << lines.back();
        } else {
            EXPECT_EQ(lines.size(), linesBefore);
        }
    }
    EXPECT_EQ(evaluate("ranGood"), "true");
    EXPECT_TRUE(linesOf("ERROR").empty()) << allLinesOf("ERROR");
    EXPECT_TRUE(linesOf("WARNING").empty()) << allLinesOf("WARNING");
    EXPECT_EQ(linesOf("DEBUG"),
              (std::vector<std::string>{"No script script/missing.lua to run",
                                        "No script script/nofolder/missing.lua to run"}));
}

TEST_F(LuaManagerScriptsTest, IsFunctionOnlyForGlobalFunctions)
{
    LuaManager* manager = start();
    run("luaFunction = function() end; aTable = {}; aNumber = 1; aString = 'print'");
    EXPECT_TRUE(manager->isFunction("luaFunction"));
    EXPECT_TRUE(manager->isFunction("print"));
    EXPECT_FALSE(manager->isFunction("aTable"));
    EXPECT_FALSE(manager->isFunction("aNumber"));
    EXPECT_FALSE(manager->isFunction("aString"));
    EXPECT_FALSE(manager->isFunction("missing"));
    EXPECT_EQ(lua_gettop(manager->getLuaState()), 0);
}

using LuaManagerCallTest = LuaManagerTestFixture;

TEST_F(LuaManagerCallTest, PassesArgumentsInOrderWithTheirTypes)
{
    LuaManager* manager = start();
    run("function record(...) local parts = {} for i = 1, select('#', ...) do "
        "local v = select(i, ...) parts[#parts + 1] = type(v) .. ':' .. tostring(v) end "
        "recorded = table.concat(parts, ' ') end");
    const std::string text = "std string";
    const char* pointer = "c string";
    EXPECT_TRUE(manager->call("record", 7, 2.5f, true, false, text, pointer, "literal", 4000000000u));
    EXPECT_EQ(evaluate("recorded"),
              "number:7 number:2.5 boolean:true boolean:false string:std string string:c string "
              "string:literal number:4000000000");
    EXPECT_TRUE(manager->call("record"));
    EXPECT_EQ(evaluate("recorded"), "");
}

struct FailingCall {
    const char* name;
    const char* script;
    // Text the error line on the lua channel must hold.
    const char* logged;
};

class LuaManagerFailingCallTest : public LuaManagerTestFixture, public ::testing::WithParamInterface<FailingCall> {};

// Neither call nor callForBool may end the program or leave anything on the
// stack, whatever goes wrong in the script.
TEST_P(LuaManagerFailingCallTest, IsLoggedWithItsTracebackAndLeavesTheStackAsItWas)
{
    LuaManager* manager = start();
    run(GetParam().script);
    lua_State* L = manager->getLuaState();
    lua_pushstring(L, "below");

    EXPECT_FALSE(manager->call("target", 1, "two"));
    EXPECT_FALSE(manager->callForBool("target", 1, "two"));

    EXPECT_EQ(lua_gettop(L), 1);
    EXPECT_STREQ(lua_tostring(L, 1), "below");
    const std::vector<std::string> lines = linesOf("lua");
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.rfind("LUA ERROR in target: ", 0), 0u) << line;
        EXPECT_NE(line.find(GetParam().logged), std::string::npos) << line;
    }
    // The state still works.
    EXPECT_EQ(evaluate("bor(8, 1)"), "9");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LuaManagerFailingCallTest,
    ::testing::Values(
        FailingCall{"Missing", "x = 1", "no such function"},
        FailingCall{"NotAFunction", "target = {}", "no such function"},
        FailingCall{"RuntimeError", "function target() local t = nil; return t.x end",
                    "attempt to index local 't'"},
        FailingCall{"RuntimeErrorHasTraceback", "function deeper() error('deep') end\n"
                                                "function target() deeper() end",
                    "in function 'deeper'"},
        FailingCall{"ErrorObjectIsATable", "function target() error({}) end", "(error object is a table value)"},
        FailingCall{"ErrorObjectWithToString",
                    "function target() error(setmetatable({}, {__tostring = function() return 'own text' end})) end",
                    "own text"},
        // A bound native function called with arguments that fit none of its
        // signatures.
        FailingCall{"NoMatchingOverload", "function target() return getText({}) end", "No matching overload"},
        FailingCall{"StackOverflow", "function target(n) return 1 + target(n) end", "stack overflow"}),
    [](const ::testing::TestParamInfo<FailingCall>& info) { return std::string(info.param.name); });

struct Unregistered {
};

// An object of a class the script API lacks cannot be passed; the call is not
// made and nothing is left behind.
TEST_F(LuaManagerCallTest, ArgumentOfAnUnregisteredClassIsRefused)
{
    Unregistered object;
    LuaManager* manager = start();
    run("called = false; function target() called = true end");
    EXPECT_FALSE(manager->call("target", 1, &object));
    EXPECT_EQ(evaluate("called"), "false");
    EXPECT_EQ(lua_gettop(manager->getLuaState()), 0);
    ASSERT_EQ(linesOf("lua").size(), 1u);
    EXPECT_NE(linesOf("lua")[0].find("unregistered class"), std::string::npos) << linesOf("lua")[0];
}

// Handing the same object to scripts call after call leaves no garbage, and
// what a script keeps from one call still is that call's object: another
// object, or another kind of object made later at the same address, comes as
// a value of its own.
TEST_F(LuaManagerCallTest, ObjectArgumentsLeaveNoGarbageAndKeptOnesStayTheirOwn)
{
    LuaManager* manager = start();
    lua_State* L = manager->getLuaState();
    run("function fill(numbers) numbers:push_back(numbers:size()) end "
        "function keep(object) kept = object end "
        "function compare(object) same = rawequal(kept, object) end");
    std::vector<std::uint32_t> first;
    std::vector<std::uint32_t> second;
    ASSERT_TRUE(manager->call("fill", &first));
    const int before = lua_gc(L, LUA_GCCOUNT, 0) * 1024 + lua_gc(L, LUA_GCCOUNTB, 0);
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(manager->call("fill", &first));
    EXPECT_EQ(lua_gc(L, LUA_GCCOUNT, 0) * 1024 + lua_gc(L, LUA_GCCOUNTB, 0), before);
    EXPECT_EQ(first.size(), 1001u);
    EXPECT_EQ(first.back(), 1000u);

    ASSERT_TRUE(manager->call("keep", &first));
    ASSERT_TRUE(manager->call("fill", &second));
    run("kept:push_back(7)");
    EXPECT_EQ(first.size(), 1002u);
    EXPECT_EQ(first.back(), 7u);
    EXPECT_EQ(second.size(), 1u);

    alignas(KrBox) unsigned char
        place[sizeof(KrBox) > sizeof(KrImNode) ? sizeof(KrBox) : sizeof(KrImNode)];
    KrImNode* node = new (place) KrImNode();
    ASSERT_TRUE(manager->call("keep", node));
    node->~KrImNode();
    node = new (place) KrBox(4, 4, KrRGBA(1, 2, 3, 255), 0);
    ASSERT_TRUE(manager->call("compare", node));
    EXPECT_EQ(evaluate("same"), "false");
    run("kept = nil");
    node->~KrImNode();

    // Values are held weakly: once a full collection has freed them, the
    // objects come to scripts again.
    manager->collectGarbage();
    ASSERT_TRUE(manager->call("fill", &first));
    EXPECT_EQ(first.back(), 1002u);
    EXPECT_EQ(lua_gettop(L), 0);
}

// A node made at the address of one that was deleted, of the same class, is
// another node: it comes as a value of its own, and the value a script kept
// of the deleted one says so instead of reaching the new node.
TEST_F(LuaManagerCallTest, AnObjectAtTheAddressOfADeletedOneOfItsClassComesAsAValueOfItsOwn)
{
    LuaManager* manager = start();
    run("function keep(object) kept = object end "
        "function compare(object) same = rawequal(kept, object) end");
    alignas(KrImNode) unsigned char place[sizeof(KrImNode)];
    KrImNode* node = new (place) KrImNode();
    ASSERT_TRUE(manager->call("keep", node));
    node->~KrImNode();
    node = new (place) KrImNode();
    node->SetNodeName("second");
    ASSERT_TRUE(manager->call("compare", node));
    EXPECT_EQ(evaluate("same"), "false");
    const std::string error = errorOf("return kept:NodeName()");
    EXPECT_NE(error.find("the KrImNode was released"), std::string::npos) << error;
    run("kept = nil");
    node->~KrImNode();
}

TEST_F(LuaManagerCallTest, CallForBoolTakesOnlyABooleanTrueAsTrue)
{
    LuaManager* manager = start();
    const struct {
        const char* body;
        bool expected;
    } cases[] = {
        {"return true", true}, {"return false", false}, {"return nil", false}, {"", false},
        {"return 1", false},   {"return 'true'", false}, {"return {}", false}, {"return true, false", true},
    };
    lua_State* L = manager->getLuaState();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        run(std::string("function answer() ") + c.body + " end");
        EXPECT_EQ(manager->callForBool("answer"), c.expected);
        EXPECT_EQ(lua_gettop(L), 0);
    }
    EXPECT_TRUE(linesOf("lua").empty());
}

TEST_F(LuaManagerCallTest, ScriptsCalledFromScriptsCalledFromNativeCodeNest)
{
    LuaManager* manager = start();
    run("function inner(x) return x > 1 end\n"
        "function outer() nested = tostring(callInner()) end");
    lua_register(manager->getLuaState(), "callInner", [](lua_State* L) {
        lua_pushboolean(L, LuaManager::getInstance()->callForBool("inner", 2));
        return 1;
    });
    EXPECT_TRUE(manager->call("outer"));
    EXPECT_EQ(evaluate("nested"), "true");
}

// Only an error outside every protected call gets here; Lua then ends the
// process, which must say why first.
TEST_F(LuaManagerCallTest, UnprotectedErrorIsReportedWithTheStackBeforeTheProcessEnds)
{
    start();
    run("function boom()\n  error('unprotected boom')\nend");
    lua_State* L = state();
    EXPECT_DEATH(
        {
            lua_getglobal(L, "boom");
            lua_call(L, 0, 0);
        },
        "Lua Panic Hook.*LUA ERROR:\n.*unprotected boom\nLUA STACK TRACE:\n"
        "\\[C\\] - error, line:-1\n.* - GLOBAL, line:2\n");
}

using LuaManagerMemoryTest = LuaManagerTestFixture;

TEST_F(LuaManagerMemoryTest, CollectorStaysStoppedUntilAForcedCollectionRestartsIt)
{
    LuaManager* manager = start();
    lua_State* L = manager->getLuaState();
    EXPECT_EQ(lua_gc(L, LUA_GCISRUNNING, 0), 0);

    run("local t = {} for i = 1, 20000 do t[i] = tostring(i) .. 'x' end; t = nil");
    EXPECT_EQ(lua_gc(L, LUA_GCISRUNNING, 0), 0);
    const int before = manager->memoryUsage();
    manager->collectGarbage();
    const int after = manager->memoryUsage();

    EXPECT_LT(after, before - 500 * 1024);
    EXPECT_EQ(after % 1024, 0);
    EXPECT_GT(after, 0);
    EXPECT_EQ(lua_gc(L, LUA_GCISRUNNING, 0), 1);
}

}  // namespace
