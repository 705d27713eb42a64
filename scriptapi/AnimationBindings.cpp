#include "scriptapi/ScriptApi.h"

#include "app/log/Log.h"
#include "engine/animation/Animation.h"
#include "engine/animation/DefaultFinalizedAnimation.h"
#include "engine/animation/FinalizedAnimation.h"
#include "engine/animation/IParameterCurve.h"
#include "engine/animation/ParameterCurve.h"
#include "engine/nodes/KrImNodeCurveAnimation.h"
#include "engine/nodes/KrImNodeLinearAnimation.h"
#include "engine/tarnsel/NoValue.h"
#include "scriptapi/ScriptConstructor.h"
#include "scriptapi/ScriptWholeNumber.h"
#include "scriptapi/SoftAdoptPolicy.h"

#include <luabind/luabind.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// Scripts name lanes and curve parameters by the constants POS_X .. ALPHA.
// The linear animation's colour lanes above ALPHA are for native fades only,
// so a script's number outside the constants is a mistake worth a line in
// the log, never a silent change.
std::optional<int> scriptLane(lua_Number lane, const char* call)
{
    return scriptWholeNumber(lane, KrImNodeLinearAnimation::POS_X, KrImNodeLinearAnimation::ALPHA,
                             call, "lane");
}

// A script's linear animation (a fade, a slide) lasts at most an hour: a
// longer one would never end while anyone plays, and its clock would lose
// the frames' steps. One that is no number would never finish at all.
constexpr float MAX_SCRIPT_ANIMATION_SECONDS = 3600.0f;

void makeLinearAnimation(const luabind::argument& self, float duration, int window, bool preset)
{
    float bounded = 0.0f;
    if (std::isnan(duration)) {
        log_line(WARNING()) << "KrImNodeLinearAnimation: the duration is no number, 0 s taken";
    } else {
        bounded = std::clamp(duration, 0.0f, MAX_SCRIPT_ANIMATION_SECONDS);
        if (bounded != duration)
            log_line(WARNING()) << "KrImNodeLinearAnimation: duration " << duration
                                << " s is outside 0 to " << MAX_SCRIPT_ANIMATION_SECONDS << " s, "
                                << bounded << " s taken";
    }
    constructScriptObject(self, std::make_unique<KrImNodeLinearAnimation>(bounded, window, preset));
}

std::optional<int> scriptCurveParameter(lua_Number parameter, const char* call)
{
    return scriptWholeNumber(parameter, KrImNodeCurveAnimation::POS_X,
                             KrImNodeCurveAnimation::ALPHA, call, "curve parameter");
}

void resetLane(KrImNodeLinearAnimation& animation, lua_Number lane)
{
    if (const auto checked = scriptLane(lane, "KrImNodeLinearAnimation.resetLane"))
        animation.resetLane(*checked);
}

void setLaneAbsolute(KrImNodeLinearAnimation& animation, lua_Number lane, float from, float to,
                     bool additive)
{
    if (const auto checked = scriptLane(lane, "KrImNodeLinearAnimation.setLaneAbsolute"))
        animation.setLaneAbsolute(*checked, from, to, additive);
}

void setLaneRelative(KrImNodeLinearAnimation& animation, lua_Number lane, float to, bool additive)
{
    if (const auto checked = scriptLane(lane, "KrImNodeLinearAnimation.setLaneRelative"))
        animation.setLaneRelative(*checked, to, additive);
}

// The animation takes the curve only for a parameter it has: a curve handed
// with a wrong number stays the script's, so collecting its value frees it
// instead of leaving it to nobody. In a method call the curve is the third
// value on the stack, after the animation and the parameter.
void setCurve(KrImNodeCurveAnimation& animation, lua_Number parameter, IParameterCurve* curve,
              lua_State* state)
{
    const auto checked = scriptCurveParameter(parameter, "KrImNodeCurveAnimation.setCurve");
    if (!checked) return;
    softAdoptArgument(state, 3);
    animation.setCurve(*checked, curve);
}

void setCurveEndValue(KrImNodeCurveAnimation& animation, lua_Number parameter, float value)
{
    if (const auto checked =
            scriptCurveParameter(parameter, "KrImNodeCurveAnimation.setCurveEndValue"))
        animation.setCurveEndValue(*checked, value);
}

bool addKey(ParameterCurve& curve, float time, float value, lua_Number interpolation)
{
    const auto checked =
        scriptWholeNumber(interpolation, IParameterCurve::CONSTANT, IParameterCurve::SPLINE,
                          "ParameterCurve.addKey", "interpolation", "key skipped");
    return checked &&
           curve.addKey(time, value, static_cast<IParameterCurve::Interpolation>(*checked));
}

float getNoValue()
{
    return tarnsel::NO_VALUE;
}

}  // namespace

// The animation bases carry no methods but setCycled: they are registered so
// that every node animation is a DefaultFinalizedAnimation for scripts.
luabind::scope registerLinearAnimationBindings()
{
    using luabind::class_;
    using luabind::value;
    return class_<Animation>("Animation"),
           class_<FinalizedAnimation, Animation>("FinalizedAnimation"),
           class_<DefaultFinalizedAnimation, FinalizedAnimation>("DefaultFinalizedAnimation")
               .def("setCycled", &Animation::setCycled),
           class_<KrImNodeLinearAnimation, DefaultFinalizedAnimation>("KrImNodeLinearAnimation")
               .def("__init", &makeLinearAnimation)
               .enum_("LaneType")[
                   value("POS_X", KrImNodeLinearAnimation::POS_X),
                   value("POS_Y", KrImNodeLinearAnimation::POS_Y),
                   value("SCALE_X", KrImNodeLinearAnimation::SCALE_X),
                   value("SCALE_Y", KrImNodeLinearAnimation::SCALE_Y),
                   value("ROT_Z", KrImNodeLinearAnimation::ROT_Z),
                   value("ALPHA", KrImNodeLinearAnimation::ALPHA)
               ]
               .def("resetLane", &resetLane)
               .def("setLaneAbsolute", &setLaneAbsolute)
               .def("setLaneRelative", &setLaneRelative);
}

// Every curve setter adopts its curve: the animation deletes it with itself
// or when another curve replaces it.
luabind::scope registerCurveAnimationBindings()
{
    using luabind::value;
    using Curves = KrImNodeCurveAnimation;
    return luabind::class_<Curves, DefaultFinalizedAnimation>("KrImNodeCurveAnimation")
        .def(luabind::constructor<>())
        .def(luabind::constructor<int>())
        .enum_("CurveParameter")[
            value("POS_X", Curves::POS_X),
            value("POS_Y", Curves::POS_Y),
            value("SCALE_X", Curves::SCALE_X),
            value("SCALE_Y", Curves::SCALE_Y),
            value("ROT_Z", Curves::ROT_Z),
            value("ALPHA", Curves::ALPHA)
        ]
        .def("setXCurve", &Curves::setXCurve, softAdopt(_2))
        .def("setYCurve", &Curves::setYCurve, softAdopt(_2))
        .def("setXScaleCurve", &Curves::setXScaleCurve, softAdopt(_2))
        .def("setYScaleCurve", &Curves::setYScaleCurve, softAdopt(_2))
        .def("setRotationCurve", &Curves::setRotationCurve, softAdopt(_2))
        .def("setAlphaCurve", &Curves::setAlphaCurve, softAdopt(_2))
        .def("setCurve", &setCurve)
        .def("setCurveEndValue", &setCurveEndValue);
}

luabind::scope registerParameterCurveBindings()
{
    using luabind::value;
    return luabind::class_<IParameterCurve>("IParameterCurve")
               .enum_("Interpolation")[
                   value("CONSTANT", IParameterCurve::CONSTANT),
                   value("LINEAR", IParameterCurve::LINEAR),
                   value("SPLINE", IParameterCurve::SPLINE)
               ],
           luabind::def("getNO_VALUE", &getNoValue),
           luabind::class_<ParameterCurve, IParameterCurve>("ParameterCurve")
               .def(luabind::constructor<>())
               .def("addKey", &addKey)
               .def("setStartValue", &ParameterCurve::setStartValue)
               .def("setEndValue", &ParameterCurve::setEndValue);
}
