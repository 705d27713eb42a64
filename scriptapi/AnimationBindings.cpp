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
#include "scriptapi/ScriptAdoption.h"
#include "scriptapi/ScriptConstructor.h"
#include "scriptapi/ScriptWholeNumber.h"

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

// The animation takes a curve over once it holds it: a curve handed with a
// wrong number stays the script's, so collecting its value frees it instead
// of leaving it to nobody, and a curve that an animation holds already is
// refused, since two owners would delete it twice.
void adoptCurve(KrImNodeCurveAnimation& animation, int parameter, const luabind::argument& curve,
                const char* call)
{
    adoptArgument<IParameterCurve>(
        curve, call, "the curve was given to an animation before", EngineObject::Refused,
        [&](IParameterCurve* taken) { return animation.setCurve(parameter, taken); });
}

void setCurve(KrImNodeCurveAnimation& animation, lua_Number parameter,
              const luabind::argument& curve)
{
    if (const auto checked = scriptCurveParameter(parameter, "KrImNodeCurveAnimation.setCurve"))
        adoptCurve(animation, *checked, curve, "KrImNodeCurveAnimation.setCurve");
}

// The setter of one parameter, as setXCurve .. setAlphaCurve.
template <int Parameter>
void setCurveOf(KrImNodeCurveAnimation& animation, const luabind::argument& curve)
{
    static const char* const calls[] = {
        "KrImNodeCurveAnimation.setXCurve",        "KrImNodeCurveAnimation.setYCurve",
        "KrImNodeCurveAnimation.setXScaleCurve",   "KrImNodeCurveAnimation.setYScaleCurve",
        "KrImNodeCurveAnimation.setRotationCurve", "KrImNodeCurveAnimation.setAlphaCurve",
    };
    adoptCurve(animation, Parameter, curve, calls[Parameter]);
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
// or when another curve replaces it, and the script's value of it then says
// so.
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
        .def("setXCurve", &setCurveOf<Curves::POS_X>)
        .def("setYCurve", &setCurveOf<Curves::POS_Y>)
        .def("setXScaleCurve", &setCurveOf<Curves::SCALE_X>)
        .def("setYScaleCurve", &setCurveOf<Curves::SCALE_Y>)
        .def("setRotationCurve", &setCurveOf<Curves::ROT_Z>)
        .def("setAlphaCurve", &setCurveOf<Curves::ALPHA>)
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
               .def("__init", &scriptConstructor<ParameterCurve>)
               .def("addKey", &addKey)
               .def("setStartValue", &ParameterCurve::setStartValue)
               .def("setEndValue", &ParameterCurve::setEndValue);
}
