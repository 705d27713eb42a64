#include "scriptapi/ScriptApi.h"

#include "engine/KrColorTransform.h"
#include "engine/KrEngine.h"
#include "engine/KrRGBA.h"
#include "engine/animation/DefaultFinalizedAnimation.h"
#include "engine/nodes/KrNodeTween.h"
#include "engine/nodes/KrImNodePoolAnimation.h"
#include "scriptapi/ScriptWholeNumber.h"

#include <luabind/luabind.hpp>

#include <optional>

namespace {

using Pool = KrImNodePoolAnimation;

// The animation ignores a key outside SRC .. DST2; from a script such a
// number is a mistake worth a line in the log.
std::optional<int> scriptKey(lua_Number key, const char* call)
{
    return scriptWholeNumber(key, Pool::SRC, Pool::DST2, call, "key position");
}

void setRange(Pool& pool, lua_Number key, int channel, float f1, float f2, float f3, float f4)
{
    if (const auto checked = scriptKey(key, "KrImNodePoolAnimation.set"))
        pool.set(*checked, channel, f1, f2, f3, f4);
}

void setValue(Pool& pool, lua_Number key, int channel, float f1, float f2)
{
    if (const auto checked = scriptKey(key, "KrImNodePoolAnimation.set"))
        pool.set(*checked, channel, f1, f2);
}

void setTransforms(Pool& pool, lua_Number key, int channel, const KrColorTransform& a,
                   const KrColorTransform& b)
{
    if (const auto checked = scriptKey(key, "KrImNodePoolAnimation.set"))
        pool.set(*checked, channel, a, b);
}

void setColours(Pool& pool, lua_Number key, int channel, const KrRGBA& a, const KrRGBA& b)
{
    if (const auto checked = scriptKey(key, "KrImNodePoolAnimation.set"))
        pool.set(*checked, channel, a, b);
}

void reset(Pool& pool, lua_Number key, int channels)
{
    if (const auto checked = scriptKey(key, "KrImNodePoolAnimation.reset"))
        pool.reset(*checked, channels);
}

void setTiming(Pool& pool, lua_Number key, int channel, float delay, float duration, float stagger)
{
    if (const auto checked = scriptKey(key, "KrImNodePoolAnimation.setTiming"))
        pool.setTiming(*checked, channel, delay, duration, stagger);
}

void setLoop(Pool& pool, lua_Number key, int channel, int mode)
{
    if (const auto checked = scriptKey(key, "KrImNodePoolAnimation.setLoop"))
        pool.setLoop(*checked, channel, mode);
}

void setPower(Pool& pool, lua_Number key, int channel, int power)
{
    if (const auto checked = scriptKey(key, "KrImNodePoolAnimation.setPower"))
        pool.setPower(*checked, channel, power);
}

}  // namespace

// The key positions, the channel bits and the loop modes all sit on the one
// class: scripts combine channels and loop modes in one number.
luabind::scope registerPoolAnimationBindings()
{
    using luabind::value;
    return luabind::class_<Pool, DefaultFinalizedAnimation>("KrImNodePoolAnimation")
        .def(luabind::constructor<int, int, float, float, float, float, float, int, bool>())
        .enum_("KeyPosition")[
            value("SRC", Pool::SRC),
            value("DST", Pool::DST),
            value("DST2", Pool::DST2)
        ]
        .enum_("Channel")[
            value("POS", AnimatedNode::POS),
            value("SCALE", AnimatedNode::SCALE),
            value("ROTZ", AnimatedNode::ROTZ),
            value("COLOR", AnimatedNode::COLOR),
            value("ZDEPTH", AnimatedNode::ZDEPTH),
            value("ALL", AnimatedNode::ALL),
            value("CYCLE", AnimatedNode::CYCLE),
            value("PING_PONG", AnimatedNode::PING_PONG)
        ]
        .def("setTessParameters", &Pool::setTessParameters)
        .def("setTessQuantity", &Pool::setTessQuantity)
        .def("setTessRand", &Pool::setTessRand)
        .def("setTessRandSeed", &Pool::setTessRandSeed)
        .def("set", &setRange)
        .def("set", &setValue)
        .def("set", &setTransforms)
        .def("set", &setColours)
        .def("reset", &reset)
        .def("setTiming", &setTiming)
        .def("setLoop", &setLoop)
        .def("setPower", &setPower)
        .def("setEngine", &Pool::setEngine);
}
