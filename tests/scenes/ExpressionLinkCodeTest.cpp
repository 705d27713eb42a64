// The Lua text generated for one Src or Dst element: statement order,
// defaults for missing halves, aliases, and locals only for the names the
// body reads.

#include "scenes/ExpressionLink.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

namespace {

struct CodeCase {
    const char* name;
    const char* element;
    const char* code;
};

const CodeCase kCases[] = {
    {"PlainXReadsOnlyTheOutputX", "<Dst node='n' x='_x+1'/>",
     "(_in, _out)\n local _x=_out:X(0);\n _out:SetPos(_x+1, _out:Y(0), -1);\n\nend\n"},
    {"YAloneKeepsTheOutputX", "<Dst node='n' y='3'/>", "(_in, _out)\n _out:SetPos(_out:X(0), 3, -1);\n\nend\n"},
    {"ScaleGivesBothAxes", "<Dst node='n' scale='2'/>", "(_in, _out)\n _out:SetScale(2, 2, -1)\n\nend\n"},
    {"ScXKeepsTheOutputScaleY", "<Dst node='n' scX='2'/>",
     "(_in, _out)\n _out:SetScale(2, _out:ScaleY(0), -1)\n\nend\n"},
    {"ScaleWinsOverScAndScYOverScale", "<Dst node='n' sc='5' scale='2' scY='3'/>",
     "(_in, _out)\n _out:SetScale(2, 3, -1)\n\nend\n"},
    {"RotZWinsOverRot", "<Dst node='n' rot='2' rotZ='1'/>", "(_in, _out)\n _out:SetRotZ(1, -1);\n\nend\n"},
    {"VariableAndItsNameBothSet", "<Src node='n' v0='x' mouse_over='v1'/>",
     "(_in, _out)\n local x=_in:X(0);\n local v1 = _in:Var(1);\n _out:SetVar(0,x);\n _out:SetVar(0,v1);\n\nend\n"},
    {"NamedVariablesReadBothNodes", "<Dst node='n' v3='click_count + _state'/>",
     "(_in, _out)\n local click_count = _in:Var(2);\n local _state = _out:Var(3);\n _out:SetVar(3,click_count + "
     "_state);\n\nend\n"},
    {"StatementOrderAndLocalOrder",
     "<Dst node='n' do='f()' tu1='0.5' rot='_rot+time' y='state' visible='1' traceable='0'/>",
     "(_in, _out)\n local time=getGameInstance():getCurrentTime();\n local _rot = _out:RotZ(0);\n local state = "
     "_in:Var(3);\n _out:SetVisible(1, -1);\n _out:SetTraceable(0, -1);\n _out:SetPos(_out:X(0), state, -1);\n "
     "_out:SetRotZ(_rot+time, -1);\n _out:setUvOffsetFloat(1,0.5, _out:getVOffsetFloat(1));\nf()\n\nend\n"},
    // "v2" inside "_tv2" counts too.
    {"TextureOffsetVAloneKeepsU", "<Dst node='n' tv2='_tv2+tu0'/>",
     "(_in, _out)\n local tu0 = _in:getUOfffsetFloat(0);\n local _tv2 = _out:getVOffsetFloat(2);\n local v2 = "
     "_in:Var(2);\n "
     "_out:setUvOffsetFloat(2,_out:getUOfffsetFloat(2), _tv2+tu0);\n\nend\n"},
    {"DepthDeclaresTheInputDepthTwice", "<Dst node='n' depth='depth+1'/>",
     "(_in, _out)\n local depth = _in:ZDepth();\n local depth = _in:ZDepth();\n _out:SetZDepth(depth+1);\n\nend\n"},
    {"ColourChannelsWithDefaultsAndAlphaAlias", "<Dst node='n' r='128' bb='5' a='v0'/>",
     "(_in, _out)\n local cTrans=_out:CTransform(0);\n local v0 = _in:Var(0);\n cTrans:SetRed(128, 0);\n "
     "cTrans:SetBlue(255, 5);\n cTrans:SetAlpha(v0);\n _out:SetColor(cTrans, -1)\n\nend\n"},
    {"AlphaWinsOverA", "<Dst node='n' a='1' alpha='2'/>",
     "(_in, _out)\n local cTrans=_out:CTransform(0);\n cTrans:SetAlpha(2);\n _out:SetColor(cTrans, -1)\n\nend\n"},
    // Only the neighbouring characters count: "max" declares x.
    {"NameInsideAWordStillDeclares", "<Dst node='n' do='_out:SetVar(0, math.max(1, 2))'/>",
     "(_in, _out)\n local x=_in:X(0);\n_out:SetVar(0, math.max(1, 2))\n\nend\n"},
    // "time" inside "stime" counts as well.
    {"SceneAndClockLocals", "<Dst node='n' do='print(scene, stime, dt)'/>",
     "(_in, _out)\n local scene=getGameInstance():getSceneManager():findHostScene(_in);\n local "
     "time=getGameInstance():getCurrentTime();\n local "
     "stime=getGameInstance():getSceneManager():getSceneTime(_in);\n local dt=getGameInstance():getDeltaTime();\n"
     "print(scene, stime, dt)\n\nend\n"},
    {"NoAttributesGiveAnEmptyBody", "<Dst node='n' event0='open'/>", "(_in, _out)\n\nend\n"},
};

class ExpressionLinkCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(ExpressionLinkCodeTest, GeneratesTheFunctionText)
{
    TiXmlDocument document;
    document.Parse(GetParam().element);
    ASSERT_FALSE(document.Error()) << document.ErrorDesc();
    EXPECT_EQ(generateLinkFunction(*document.RootElement()), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Attributes, ExpressionLinkCodeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CodeCase>& info) { return info.param.name; });

}  // namespace
