// Scripts reading and setting the variables of expression nodes.

#include "tests/support/ExpressionTestFixture.h"

#include "scenes/ExpressionXFormMatch.h"
#include "tests/scriptapi/ScriptNodeClasses.h"

#include <luabind/luabind.hpp>

namespace {

using scenetest::ExpressionTest;

using ExpressionNodeBindingsTest = ExpressionTest;

TEST_F(ExpressionNodeBindingsTest, ScriptsSetAndReadTheVariables)
{
    addRecordingNode("door", gameRoot);
    ExpressionNode* node = load("<ExpressionNode name='e'><Dst node='door' event1='open'/></ExpressionNode>");
    resolve(node);
    luabind::globals(state())["node"] = node;

    run("node:SetVar(1, 2.5)");
    EXPECT_EQ(node->Var(1), 2.5f);
    EXPECT_EQ(nodes.commands, std::vector<std::string>{"door open"});
    node->SetVar(3, -4.0f);
    EXPECT_EQ(evaluate("node:Var(3) .. ',' .. node:Var(0)"), "-4,0");
    // The node is a KrImNode for scripts as well.
    run("node:SetPos(3, 4, -1)");
    EXPECT_EQ(node->X(0), 3.0f);
}

TEST_F(ExpressionNodeBindingsTest, SubclassesAreExpressionNodesForScripts)
{
    auto* home = load<ExpressionXFormMatch>("<ExpressionXFormMatch name='home'/>");
    luabind::globals(state())["home"] = static_cast<KrImNode*>(home);
    run("home:SetVar(0, 1)");
    EXPECT_EQ(home->Var(0), 1.0f);
    EXPECT_EQ(scenetest::nodeOf(state(), "home"), home);
}

TEST_F(ExpressionNodeBindingsTest, WrongArgumentsRaiseALuaErrorAndChangeNothing)
{
    ExpressionNode* node = load("<ExpressionNode name='e'/>");
    luabind::globals(state())["node"] = node;
    lua_State* L = state();
    EXPECT_NE(luaL_dostring(L, "node:SetVar('one', 1)"), LUA_OK);
    lua_settop(L, 0);
    EXPECT_EQ(node->Var(0), 0.0f);
}

// An expression node has the variables 0..3: any other index reads nil and
// writes nothing, with a warning, where it once read a plausible 0.
TEST_F(ExpressionNodeBindingsTest, VariablesOutsideTheFourAreNilAndIgnoredWithAWarning)
{
    ExpressionNode* node = load("<ExpressionNode name='e'/>");
    luabind::globals(state())["node"] = node;
    run("node:SetVar(4, 9)\n"
        "node:SetVar(-1, 9)\n"
        "node:SetVar(3, 2)");
    EXPECT_EQ(evaluate("node:Var(4)"), "nil");
    EXPECT_EQ(evaluate("node:Var(3)"), "2");
    EXPECT_EQ(linesOf("WARNING"), (std::vector<std::string>{"ExpressionNode.SetVar: e has no variable 4, ignored",
                                                          "ExpressionNode.SetVar: e has no variable -1, ignored",
                                                          "ExpressionNode.Var: e has no variable 4, ignored"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(node->Var(i), 0.0f);
}

// A variable index is a whole number 0..3: a fraction or a number past an int
// names no variable, where it once wrote variable 1 or 0.
TEST_F(ExpressionNodeBindingsTest, VariableIndicesThatAreNoWholeNumberAreIgnoredWithAWarning)
{
    ExpressionNode* node = load("<ExpressionNode name='e'/>");
    luabind::globals(state())["node"] = node;
    run("node:SetVar(2^40, 2)\n"
        "node:SetVar(1.5, 2)\n"
        "node:SetVar(-0.5, 2)\n"
        "node:SetVar(2, 7)");
    EXPECT_EQ(evaluate("node:Var(2.5)"), "nil");
    EXPECT_EQ(evaluate("node:Var(2)"), "7");
    EXPECT_EQ(
        linesOf("WARNING"),
        (std::vector<std::string>{"ExpressionNode.SetVar: e has no variable 1099511627776, ignored",
                                  "ExpressionNode.SetVar: e has no variable 1.5, ignored",
                                  "ExpressionNode.SetVar: e has no variable -0.5, ignored",
                                  "ExpressionNode.Var: e has no variable 2.5, ignored"}));
    for (int i : {0, 1, 3}) EXPECT_EQ(node->Var(i), 0.0f) << i;
}

}  // namespace
