// softAdopt on a bare luabind state: an adopting call takes what Lua owns and
// leaves everything else with its native owner.
#include "scriptapi/SoftAdoptPolicy.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <luabind/luabind.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Probe {
    virtual ~Probe() { ++destroyed; }
    static int destroyed;
};
int Probe::destroyed = 0;

struct DerivedProbe : Probe {
};

// The native owner that the adopting call hands objects to.
std::vector<std::unique_ptr<Probe>> adopted;
Probe nativeProbe;

void keep(Probe* probe)
{
    adopted.emplace_back(probe);
}

Probe* lastSeen = nullptr;

void look(Probe* probe)
{
    lastSeen = probe;
}

Probe* getNativeProbe()
{
    return &nativeProbe;
}

class SoftAdoptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Probe::destroyed = 0;
        luabind::open(m_state);
        luabind::module(m_state)[
            luabind::class_<Probe>("Probe").def(luabind::constructor<>()),
            luabind::class_<DerivedProbe, Probe>("DerivedProbe").def(luabind::constructor<>()),
            luabind::def("softKeep", &keep, softAdopt(_1)),
            luabind::def("look", &look),
            luabind::def("getNativeProbe", &getNativeProbe)
        ];
    }

    void TearDown() override
    {
        lua_close(m_state);
        for (auto& probe : adopted) {
            // The native probe was never the owner's to delete.
            if (probe.get() == &nativeProbe) probe.release();
        }
        adopted.clear();
    }

    void run(const std::string& chunk)
    {
        if (luaL_dostring(m_state, chunk.c_str()) != LUA_OK) {
            ADD_FAILURE() << lua_tostring(m_state, -1);
            lua_pop(m_state, 1);
        }
    }

    void collect() { lua_gc(m_state, LUA_GCCOLLECT, 0); }

    lua_State* m_state = luaL_newstate();
};

TEST_F(SoftAdoptTest, TakesAnObjectThatLuaOwns)
{
    run("local p = DerivedProbe(); softKeep(p); p = nil");
    collect();
    EXPECT_EQ(Probe::destroyed, 0);
    ASSERT_EQ(adopted.size(), 1u);
    EXPECT_NE(dynamic_cast<DerivedProbe*>(adopted[0].get()), nullptr);
    adopted.clear();
    EXPECT_EQ(Probe::destroyed, 1);
}

TEST_F(SoftAdoptTest, ObjectNotHandedOverIsCollected)
{
    run("local p = Probe(); look(p); p = nil");
    collect();
    EXPECT_EQ(Probe::destroyed, 1);
}

TEST_F(SoftAdoptTest, LeavesANativeObjectWithItsOwnerWithoutAnError)
{
    run("local p = getNativeProbe(); softKeep(p); p = nil");
    collect();
    EXPECT_EQ(Probe::destroyed, 0);
    ASSERT_EQ(adopted.size(), 1u);
    EXPECT_EQ(adopted[0].get(), &nativeProbe);
}

TEST_F(SoftAdoptTest, AdoptingTwiceLeavesTheLuaValueUsable)
{
    run("p = Probe(); softKeep(p); softKeep(p); look(p); p = nil");
    collect();
    EXPECT_EQ(Probe::destroyed, 0);
    ASSERT_EQ(adopted.size(), 2u);
    EXPECT_EQ(adopted[1].get(), adopted[0].get());
    EXPECT_EQ(lastSeen, adopted[0].get());
    adopted.back().release();
    adopted.pop_back();
}

}  // namespace
