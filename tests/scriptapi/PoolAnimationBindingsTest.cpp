// The pool animation as scripts build it: its constants, its constructor and
// the key setters with their checked key positions.
#include "engine/nodes/KrNodeTween.h"
#include "engine/nodes/KrImNodePoolAnimation.h"
#include "tests/support/LuaManagerTestFixture.h"

#include <luabind/luabind.hpp>

#include <string>
#include <utility>
#include <vector>

namespace {

// Scripts see "Pool", the class, and make "pool" of three by two pieces.
class PoolAnimationBindingsTest : public LuaManagerTestFixture {
protected:
    void SetUp() override
    {
        LuaManagerTestFixture::SetUp();
        start();
        run("Pool = KrImNodePoolAnimation\n"
            "pool = Pool(3, 2, 0.1, 0.2, 0, 1, 0.05, 2, false)");
    }

    KrImNodePoolAnimation* pool()
    {
        return luabind::object_cast_nothrow<KrImNodePoolAnimation*>(
                   luabind::globals(state())["pool"])
            .get_value_or(nullptr);
    }
};

TEST_F(PoolAnimationBindingsTest, KeysChannelsAndLoopModesShareTheClass)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Pool.SRC", "0"},
        {"Pool.DST", "1"},
        {"Pool.DST2", "2"},
        {"Pool.POS", "1"},
        {"Pool.SCALE", "2"},
        {"Pool.ROTZ", "4"},
        {"Pool.COLOR", "8"},
        {"Pool.ZDEPTH", "16"},
        {"Pool.ALL", "31"},
        {"Pool.CYCLE", "65536"},
        {"Pool.PING_PONG", "131072"},
        {"bor(Pool.POS, Pool.PING_PONG)", "131073"},
    };
    for (const auto& c : cases) EXPECT_EQ(evaluate(c.first), c.second) << c.first;
}

// Every form of set adds its channel; reset takes it off one key only.
TEST_F(PoolAnimationBindingsTest, SetFormsAddChannelsAndResetRemovesThem)
{
    ASSERT_NE(pool(), nullptr);
    run("pool:set(Pool.SRC, Pool.SCALE, 0.5, 2.0)\n"
        "pool:set(Pool.DST, Pool.POS, 10, 20, 0, 5)\n"
        "pool:set(Pool.DST, Pool.COLOR, KrRGBA(255, 0, 0, 255), KrRGBA(0, 0, 255, 0))\n"
        "pool:set(Pool.DST2, Pool.COLOR, KrColorTransform(), KrColorTransform())");
    EXPECT_EQ(pool()->ChannelSet(), AnimatedNode::SCALE | AnimatedNode::POS | AnimatedNode::COLOR);
    run("pool:reset(Pool.SRC, Pool.SCALE)");
    EXPECT_EQ(pool()->ChannelSet(), AnimatedNode::POS | AnimatedNode::COLOR);
    run("pool:reset(Pool.DST, Pool.ALL)");
    EXPECT_EQ(pool()->ChannelSet(), AnimatedNode::COLOR) << "DST2 keeps its colour";
    EXPECT_NE(errorOf("pool:set(Pool.SRC, Pool.POS, 1, 2, 3)"), "");
    EXPECT_NE(errorOf("pool:set(Pool.SRC, Pool.COLOR, KrRGBA(), KrColorTransform())"), "");
}

// The timing, tessellation and engine setters take the script's numbers and
// a nil engine; setCycled comes from the animation base.
TEST_F(PoolAnimationBindingsTest, TimingTessellationAndEngineSettersAreReached)
{
    run("pool:setTiming(Pool.SRC, Pool.POS, 0.1, 2, 0.01)\n"
        "pool:setLoop(Pool.DST, Pool.ROTZ, Pool.CYCLE)\n"
        "pool:setPower(Pool.DST2, Pool.SCALE, 3)\n"
        "pool:setTessParameters(4, 4, 0.1, 0.1)\n"
        "pool:setTessQuantity(5, 6)\n"
        "pool:setTessRand(0, 0)\n"
        "pool:setTessRandSeed(42)\n"
        "pool:setEngine(nil)\n"
        "pool:setCycled(true)");
    ASSERT_NE(pool(), nullptr);
    EXPECT_TRUE(pool()->isCycled());
    EXPECT_EQ(allLinesOf("WARNING"), "");
}

// A key position outside SRC .. DST2: nothing changes, with a WARNING that
// names the call.
TEST_F(PoolAnimationBindingsTest, KeyPositionsOutOfRangeAreRefused)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"pool:set(3, Pool.ZDEPTH, 1, 2)", "KrImNodePoolAnimation.set: no key position 3"},
        {"pool:set(-1, Pool.POS, 1, 2, 3, 4)", "KrImNodePoolAnimation.set: no key position -1"},
        {"pool:set(3, Pool.COLOR, KrRGBA(), KrRGBA())",
         "KrImNodePoolAnimation.set: no key position 3"},
        {"pool:set(9, Pool.COLOR, KrColorTransform(), KrColorTransform())",
         "KrImNodePoolAnimation.set: no key position 9"},
        {"pool:reset(3, Pool.ALL)", "KrImNodePoolAnimation.reset: no key position 3"},
        {"pool:setTiming(3, Pool.POS, 1, 1, 1)",
         "KrImNodePoolAnimation.setTiming: no key position 3"},
        {"pool:setLoop(3, Pool.POS, Pool.CYCLE)",
         "KrImNodePoolAnimation.setLoop: no key position 3"},
        {"pool:setPower(3, Pool.POS, 2)", "KrImNodePoolAnimation.setPower: no key position 3"},
        // Cut to an int, these would be SRC and DST.
        {"pool:set(2^32, Pool.POS, 1, 2, 3, 4)",
         "KrImNodePoolAnimation.set: no key position 4294967296"},
        {"pool:set(2^32 + 1, Pool.ZDEPTH, 1, 2)",
         "KrImNodePoolAnimation.set: no key position 4294967297"},
        {"pool:set(0.5, Pool.ZDEPTH, 1, 2)", "KrImNodePoolAnimation.set: no key position 0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        run(c.first);
        EXPECT_NE(allLinesOf("WARNING").find(c.second), std::string::npos) << allLinesOf("WARNING");
    }
    ASSERT_NE(pool(), nullptr);
    EXPECT_EQ(pool()->ChannelSet(), 0);
}

}  // namespace
