#include "scriptapi/ScriptApi.h"

#include "app/log/Log.h"
#include "engine/KrColorTransform.h"
#include "engine/KrEngine.h"
#include "engine/KrRGBA.h"
#include "engine/animation/DefaultFinalizedAnimation.h"
#include "engine/nodes/KrNodeTween.h"
#include "engine/nodes/KrImNodePoolAnimation.h"

#include <luabind/luabind.hpp>

namespace {

using Pool = KrImNodePoolAnimation;

// The animation ignores a key outside SRC .. DST2; from a script such a
// number is a mistake worth a line in the log.
bool isScriptKey(int key, const char* call)
{
    if (key >= Pool::SRC && key <= Pool::DST2) return true;
    log_line(WARNING()) << call << ": no key position " << key << ", ignored";
    return false;
}

void setRange(Pool& pool, int key, int channel, float f1, float f2, float f3, float f4)
{
    if (isScriptKey(key, "KrImNodePoolAnimation.set")) pool.set(key, channel, f1, f2, f3, f4);
}

void setValue(Pool& pool, int key, int channel, float f1, float f2)
{
    if (isScriptKey(key, "KrImNodePoolAnimation.set")) pool.set(key, channel, f1, f2);
}

void setTransforms(Pool& pool, int key, int channel, const KrColorTransform& a,
                   const KrColorTransform& b)
{
    if (isScriptKey(key, "KrImNodePoolAnimation.set")) pool.set(key, channel, a, b);
}

void setColours(Pool& pool, int key, int channel, const KrRGBA& a, const KrRGBA& b)
{
    if (isScriptKey(key, "KrImNodePoolAnimation.set")) pool.set(key, channel, a, b);
}

void reset(Pool& pool, int key, int channels)
{
    if (isScriptKey(key, "KrImNodePoolAnimation.reset")) pool.reset(key, channels);
}

void setTiming(Pool& pool, int key, int channel, float delay, float duration, float stagger)
{
    if (isScriptKey(key, "KrImNodePoolAnimation.setTiming"))
        pool.setTiming(key, channel, delay, duration, stagger);
}

void setLoop(Pool& pool, int key, int channel, int mode)
{
    if (isScriptKey(key, "KrImNodePoolAnimation.setLoop")) pool.setLoop(key, channel, mode);
}

void setPower(Pool& pool, int key, int channel, int power)
{
    if (isScriptKey(key, "KrImNodePoolAnimation.setPower")) pool.setPower(key, channel, power);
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
