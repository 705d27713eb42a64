// Node animations and parameter curves as scripts make them, driven here on
// a node of the test's own.
#include "engine/animation/ParameterCurve.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrImNodeCurveAnimation.h"
#include "engine/nodes/KrImNodeLinearAnimation.h"
#include "tests/support/LuaManagerTestFixture.h"

#include <luabind/luabind.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

class AnimationBindingsTest : public LuaManagerTestFixture {
protected:
    void SetUp() override
    {
        LuaManagerTestFixture::SetUp();
        start();
    }

    template <class T>
    T* global(const char* name)
    {
        return luabind::object_cast_nothrow<T*>(luabind::globals(state())[name]).get_value_or(nullptr);
    }

    // Runs the animation of that global on the node for the time given.
    void play(const char* name, float seconds)
    {
        FinalizedAnimation* animation = global<FinalizedAnimation>(name);
        ASSERT_NE(animation, nullptr) << name;
        animation->start(&m_node);
        animation->update(&m_node, seconds);
    }

    void collect() { LuaManager::getInstance()->collectGarbage(); }

    KrImNode m_node;
};

TEST_F(AnimationBindingsTest, ConstantsReadAsTheirNumbers)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"KrImNodeLinearAnimation.POS_X", "0"},   {"KrImNodeLinearAnimation.POS_Y", "1"},
        {"KrImNodeLinearAnimation.SCALE_X", "2"}, {"KrImNodeLinearAnimation.SCALE_Y", "3"},
        {"KrImNodeLinearAnimation.ROT_Z", "4"},   {"KrImNodeLinearAnimation.ALPHA", "5"},
        {"KrImNodeCurveAnimation.POS_X", "0"},    {"KrImNodeCurveAnimation.POS_Y", "1"},
        {"KrImNodeCurveAnimation.SCALE_X", "2"},  {"KrImNodeCurveAnimation.SCALE_Y", "3"},
        {"KrImNodeCurveAnimation.ROT_Z", "4"},    {"KrImNodeCurveAnimation.ALPHA", "5"},
        {"IParameterCurve.CONSTANT", "0"},        {"IParameterCurve.LINEAR", "1"},
        {"IParameterCurve.SPLINE", "2"},          {"ParameterCurve.SPLINE", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(evaluate(c.first), c.second);
    }
    // The colour lanes are native code's only.
    EXPECT_NE(errorOf("return KrImNodeLinearAnimation.RED"), "");
}

TEST_F(AnimationBindingsTest, NoValueIsANumberUnequalToItself)
{
    EXPECT_EQ(evaluate("type(getNO_VALUE())"), "number");
    EXPECT_EQ(evaluate("getNO_VALUE() ~= getNO_VALUE()"), "true");
    EXPECT_EQ(evaluate("(function(v) return v == v end)(getNO_VALUE())"), "false");
}

TEST_F(AnimationBindingsTest, LinearLanesMoveTheNode)
{
    run("a = KrImNodeLinearAnimation(2, -1, false)\n"
        "a:setLaneAbsolute(KrImNodeLinearAnimation.POS_X, 0, 10, false)\n"
        "a:setLaneRelative(KrImNodeLinearAnimation.POS_Y, 8, false)\n"
        "a:setLaneAbsolute(KrImNodeLinearAnimation.ROT_Z, 1, 3, false)\n"
        "a:resetLane(KrImNodeLinearAnimation.ROT_Z)\n"
        "a:setCycled(true)");
    m_node.SetPos(0, 4, -1);
    play("a", 1);
    EXPECT_FLOAT_EQ(m_node.X(0), 5);
    EXPECT_FLOAT_EQ(m_node.Y(0), 6);
    EXPECT_FLOAT_EQ(m_node.RotZ(0), 0);
    EXPECT_TRUE(global<KrImNodeLinearAnimation>("a")->isCycled());
}

// Lane numbers other than the constants (the colour lanes 6..8 among them)
// change nothing and say so.
TEST_F(AnimationBindingsTest, LanesOutsideTheConstantsAreIgnoredWithAWarning)
{
    run("a = KrImNodeLinearAnimation(1, -1, false)\n"
        "a:setLaneAbsolute(6, 0, 0, false)\n"
        "a:setLaneRelative(-1, 5, false)\n"
        "a:resetLane(9)");
    EXPECT_EQ(linesOf("WARNING"),
              (std::vector<std::string>{"KrImNodeLinearAnimation.setLaneAbsolute: no lane 6, ignored",
                                        "KrImNodeLinearAnimation.setLaneRelative: no lane -1, ignored",
                                        "KrImNodeLinearAnimation.resetLane: no lane 9, ignored"}));
    play("a", 0.5f);
    EXPECT_EQ(m_node.CTransform(0), KrColorTransform());
}

// A script's fade of 1e20 s would never end, and one of NaN s never finish:
// the duration is taken within 0 to an hour, with a warning.
TEST_F(AnimationBindingsTest, LinearDurationsAreBoundedWithAWarning)
{
    struct Case {
        const char* duration;
        float bounded;
        const char* warning;
    } cases[] = {
        {"2", 2.0f, nullptr},
        {"3600", 3600.0f, nullptr},
        {"1e20", 3600.0f,
         "KrImNodeLinearAnimation: duration 1e+20 s is outside 0 to 3600 s, 3600 s taken"},
        {"1/0", 3600.0f,
         "KrImNodeLinearAnimation: duration inf s is outside 0 to 3600 s, 3600 s taken"},
        {"-5", 0.0f, "KrImNodeLinearAnimation: duration -5 s is outside 0 to 3600 s, 0 s taken"},
        {"0/0", 0.0f, "KrImNodeLinearAnimation: the duration is no number, 0 s taken"},
    };
    for (const Case& c : cases) {
        testsupport::RecordedLog::start();
        run(std::string("a = KrImNodeLinearAnimation(") + c.duration +
            ", -1, false)\n"
            "a:setLaneAbsolute(KrImNodeLinearAnimation.ALPHA, 255, 0, false)");
        EXPECT_EQ(global<KrImNodeLinearAnimation>("a")->getDuration(), c.bounded) << c.duration;
        const std::vector<std::string> warnings =
            c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{};
        EXPECT_EQ(linesOf("WARNING"), warnings) << c.duration;
        play("a", c.bounded);
        EXPECT_TRUE(global<KrImNodeLinearAnimation>("a")->isFinished()) << c.duration;
        EXPECT_EQ(m_node.CTransform(0).Alpha(), 0) << c.duration << ": the fade ended";
        m_node.SetColor(KrColorTransform(), -1);
    }
}

// The node as a native animation with one curve leaves it after that time.
std::unique_ptr<KrImNode> nativelyAnimated(void (KrImNodeCurveAnimation::*setter)(IParameterCurve*), float from, float to,
                          float seconds)
{
    auto node = std::make_unique<KrImNode>();
    auto* curve = new ParameterCurve;
    curve->addKey(0, from, IParameterCurve::LINEAR);
    curve->addKey(2, to, IParameterCurve::LINEAR);
    KrImNodeCurveAnimation animation(0);
    (animation.*setter)(curve);
    animation.start(node.get());
    animation.update(node.get(), seconds);
    return node;
}

// Curves handed to an animation are the animation's: the script may drop
// them and a forced collection leaves them working.
TEST_F(AnimationBindingsTest, CurveAnimationsAdoptTheirCurves)
{
    run("do\n"
        "  local x = ParameterCurve()\n"
        "  x:addKey(0, 0, IParameterCurve.LINEAR); x:addKey(2, 20, IParameterCurve.LINEAR)\n"
        "  local alpha = ParameterCurve()\n"
        "  alpha:addKey(0, 100, IParameterCurve.LINEAR); alpha:addKey(2, 100, IParameterCurve.LINEAR)\n"
        "  a = KrImNodeCurveAnimation(0)\n"
        "  a:setXCurve(x)\n"
        "  a:setCurve(KrImNodeCurveAnimation.ALPHA, alpha)\n"
        "end");
    collect();
    play("a", 1);
    EXPECT_FLOAT_EQ(m_node.X(0), 10);
    // setCurve with ALPHA is setAlphaCurve.
    const auto expected = nativelyAnimated(&KrImNodeCurveAnimation::setAlphaCurve, 100, 100, 1);
    EXPECT_EQ(m_node.CTransform(0), expected->CTransform(0));
    EXPECT_EQ(allLinesOf("lua"), "");
}

// Each setter gives the node what the native setter gives it.
TEST_F(AnimationBindingsTest, EveryCurveSetterReachesItsParameter)
{
    using Setter = void (KrImNodeCurveAnimation::*)(IParameterCurve*);
    struct Case {
        std::string setter;
        Setter native;
        float (*read)(const KrImNode&);
    };
    const std::vector<Case> cases = {
        {"setXCurve", &KrImNodeCurveAnimation::setXCurve, [](const KrImNode& n) { return n.X(0); }},
        {"setYCurve", &KrImNodeCurveAnimation::setYCurve, [](const KrImNode& n) { return n.Y(0); }},
        {"setXScaleCurve", &KrImNodeCurveAnimation::setXScaleCurve, [](const KrImNode& n) { return n.ScaleX(0); }},
        {"setYScaleCurve", &KrImNodeCurveAnimation::setYScaleCurve, [](const KrImNode& n) { return n.ScaleY(0); }},
        {"setRotationCurve", &KrImNodeCurveAnimation::setRotationCurve, [](const KrImNode& n) { return n.RotZ(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setter);
        run("local curve = ParameterCurve()\n"
            "curve:addKey(0, 2, IParameterCurve.LINEAR); curve:addKey(2, 4, IParameterCurve.LINEAR)\n"
            "a = KrImNodeCurveAnimation(0)\n"
            "a:" + c.setter + "(curve)");
        m_node.SetPos(0, 0, -1);
        m_node.SetScale(1, 1, -1);
        m_node.SetRotZ(0, -1);
        play("a", 1);
        const auto expected = nativelyAnimated(c.native, 2, 4, 1);
        EXPECT_FLOAT_EQ(c.read(m_node), c.read(*expected));
        EXPECT_NE(c.read(m_node), c.read(KrImNode()));
    }
}

// A parameter outside the constants leaves the animation as it was and the
// curve with the script, which may still use it.
TEST_F(AnimationBindingsTest, CurveParametersOutsideTheConstantsAreIgnoredWithAWarning)
{
    run("curve = ParameterCurve()\n"
        "curve:addKey(0, 7, IParameterCurve.LINEAR)\n"
        "a = KrImNodeCurveAnimation()\n"
        "a:setCurve(6, curve)\n"
        "a:setCurveEndValue(-1, 3)\n"
        "kept = curve:addKey(1, 8, IParameterCurve.LINEAR)");
    EXPECT_EQ(linesOf("WARNING"),
              (std::vector<std::string>{"KrImNodeCurveAnimation.setCurve: no curve parameter 6, ignored",
                                        "KrImNodeCurveAnimation.setCurveEndValue: no curve parameter -1, ignored"}));
    EXPECT_EQ(evaluate("kept"), "true");
    m_node.SetPos(1, 1, -1);
    play("a", 0.5f);
    EXPECT_FLOAT_EQ(m_node.X(0), 1);
    run("curve = nil");
    collect();
    EXPECT_EQ(allLinesOf("lua"), "");
}

// A lane, parameter or interpolation is taken as the script's number: one
// past an int, or a fraction, names no constant, where cut to an int it
// would name one (2^32 + 1 the lane POS_Y).
TEST_F(AnimationBindingsTest, NumbersPastAnIntOrFractionsNameNoConstant)
{
    const struct {
        const char* script;
        const char* warning;
    } cases[] = {
        {"a = KrImNodeLinearAnimation(1, -1, false)\n"
         "a:setLaneAbsolute(2^32 + 1, 0, 10, false)",
         "KrImNodeLinearAnimation.setLaneAbsolute: no lane 4294967297, ignored"},
        {"a = KrImNodeLinearAnimation(1, -1, false)\n"
         "a:setLaneRelative(2^32, 10, false)",
         "KrImNodeLinearAnimation.setLaneRelative: no lane 4294967296, ignored"},
        {"a = KrImNodeLinearAnimation(1, -1, false)\n"
         "a:setLaneAbsolute(1.5, 0, 10, false)",
         "KrImNodeLinearAnimation.setLaneAbsolute: no lane 1.5, ignored"},
        {"a = KrImNodeLinearAnimation(1, -1, false)\n"
         "a:setLaneAbsolute(-2^32, 0, 10, false)",
         "KrImNodeLinearAnimation.setLaneAbsolute: no lane -4294967296, ignored"},
        {"a = KrImNodeLinearAnimation(1, -1, false)\n"
         "a:setLaneAbsolute(KrImNodeLinearAnimation.POS_X, 0, 10, false)\n"
         "a:resetLane(2^32)",
         "KrImNodeLinearAnimation.resetLane: no lane 4294967296, ignored"},
        {"curve = ParameterCurve()\n"
         "curve:addKey(0, 7, IParameterCurve.LINEAR)\n"
         "a = KrImNodeCurveAnimation()\n"
         "a:setCurve(2^32 + 1, curve)",
         "KrImNodeCurveAnimation.setCurve: no curve parameter 4294967297, ignored"},
        {"a = KrImNodeCurveAnimation()\n"
         "a:setYCurve(ParameterCurve())\n"
         "a:setCurveEndValue(2^32 + 1, 7)",
         "KrImNodeCurveAnimation.setCurveEndValue: no curve parameter 4294967297, ignored"},
    };
    std::vector<std::string> warnings;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        run(c.script);
        warnings.push_back(c.warning);
        EXPECT_EQ(linesOf("WARNING"), warnings);
        m_node.SetPos(3, 4, -1);
        play("a", 1);
        // The lane reset by a refused number goes on with its slide.
        const bool slides = std::string(c.script).find("POS_X") != std::string::npos;
        EXPECT_FLOAT_EQ(m_node.X(0), slides ? 10 : 3);
        EXPECT_FLOAT_EQ(m_node.Y(0), 4);
    }

    run("c = ParameterCurve()\n"
        "wide = c:addKey(0, 1, 2^32 + 1)\n"
        "half = c:addKey(0, 1, 0.5)");
    EXPECT_EQ(evaluate("wide"), "false");
    EXPECT_EQ(evaluate("half"), "false");
    warnings.push_back("ParameterCurve.addKey: no interpolation 4294967297, key skipped");
    warnings.push_back("ParameterCurve.addKey: no interpolation 0.5, key skipped");
    EXPECT_EQ(linesOf("WARNING"), warnings);
}

TEST_F(AnimationBindingsTest, CurveKeysTakeOnlyKnownInterpolations)
{
    run("c = ParameterCurve()\n"
        "good = c:addKey(0, 1, IParameterCurve.SPLINE)\n"
        "bad = c:addKey(1, 2, 3)\n"
        "c:setStartValue(4); c:setEndValue(9)");
    EXPECT_EQ(evaluate("good"), "true");
    EXPECT_EQ(evaluate("bad"), "false");
    EXPECT_EQ(linesOf("WARNING"),
              std::vector<std::string>{"ParameterCurve.addKey: no interpolation 3, key skipped"});
    ParameterCurve* curve = global<ParameterCurve>("c");
    ASSERT_NE(curve, nullptr);
    EXPECT_FLOAT_EQ(curve->evaluate(0, false), 4);
    EXPECT_NE(errorOf("c:addKey('soon', 1, 0)"), "");
}

// A curve has one owner. Handed to a second setter, of the same animation or
// of another, it is refused with a warning: two owners would delete it twice.
TEST_F(AnimationBindingsTest, ACurveIsHandedOverOnlyOnce)
{
    run("c = ParameterCurve()\n"
        "c:addKey(0, 0, IParameterCurve.LINEAR); c:addKey(2, 20, IParameterCurve.LINEAR)\n"
        "a = KrImNodeCurveAnimation(0)\n"
        "a:setXCurve(c)\n"
        "a:setYCurve(c)\n"
        "a:setCurve(KrImNodeCurveAnimation.ALPHA, c)\n"
        "b = KrImNodeCurveAnimation(0)\n"
        "b:setXCurve(c)");
    const std::string refusal = ": the curve was given to an animation before, refused";
    EXPECT_EQ(linesOf("WARNING"),
              (std::vector<std::string>{"KrImNodeCurveAnimation.setYCurve" + refusal,
                                        "KrImNodeCurveAnimation.setCurve" + refusal,
                                        "KrImNodeCurveAnimation.setXCurve" + refusal}));
    m_node.SetPos(0, 5, -1);
    play("a", 1);
    EXPECT_FLOAT_EQ(m_node.X(0), 10);
    EXPECT_FLOAT_EQ(m_node.Y(0), 5) << "a has no Y curve";
    run("a = nil; b = nil; c = nil");
    collect();
    EXPECT_EQ(allLinesOf("lua"), "");
}

// The script keeps its value of a curve it handed over; once the animation
// deleted the curve (replacing it, or going itself), every call on that value
// is a Lua error that says so.
TEST_F(AnimationBindingsTest, ACurveItsAnimationDeletedIsAnErrorToUse)
{
    run("replaced = ParameterCurve(); kept = ParameterCurve()\n"
        "a = KrImNodeCurveAnimation()\n"
        "a:setXCurve(replaced); a:setXCurve(kept)\n"
        "orphan = ParameterCurve()\n"
        "do local b = KrImNodeCurveAnimation(); b:setYCurve(orphan) end");
    collect();
    for (const char* call :
         {"replaced:addKey(1, 10, IParameterCurve.LINEAR)", "orphan:setEndValue(3)"}) {
        SCOPED_TRACE(call);
        const std::string error = errorOf(call);
        EXPECT_NE(error.find("the ParameterCurve was released"), std::string::npos) << error;
    }
    EXPECT_EQ(evaluate("kept:addKey(1, 10, IParameterCurve.LINEAR)"), "true");
}

}  // namespace
