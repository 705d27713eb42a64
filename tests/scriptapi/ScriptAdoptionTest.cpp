// adoptArgument on a bare luabind state: an object passes from a script to a
// receiver once, only after the receiver took it, and only when the script
// owned it.
#include "scriptapi/ScriptAdoption.h"
#include "scriptapi/ScriptConstructor.h"
#include "tests/support/RecordedLog.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <luabind/luabind.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Probe : tarnsel::Lifeline {
    virtual ~Probe() { ++destroyed; }
    static inline int destroyed = 0;
};

struct DerivedProbe : Probe {};

// The native owner that the adopting calls hand objects to; it refuses
// everything while closed.
std::vector<std::unique_ptr<Probe>> adopted;
bool open = true;

bool take(Probe* probe)
{
    if (!probe || !open) return false;
    adopted.emplace_back(probe);
    return true;
}

void keep(const luabind::argument& probe)
{
    adoptArgument<Probe>(probe, "keep", "the probe belongs to another owner", EngineObject::Refused,
                         &take);
}

void link(const luabind::argument& probe)
{
    adoptArgument<Probe>(probe, "link", "the probe belongs to another owner",
                         EngineObject::ToTheReceiver, &take);
}

Probe* lastSeen = nullptr;

void look(Probe* probe)
{
    lastSeen = probe;
}

std::unique_ptr<Probe> nativeProbe;

Probe* getNativeProbe()
{
    return nativeProbe.get();
}

class ScriptAdoptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Probe::destroyed = 0;
        open = true;
        nativeProbe = std::make_unique<Probe>();
        luabind::open(m_state);
        luabind::module(
            m_state)[luabind::class_<Probe>("Probe").def("__init", &scriptConstructor<Probe>),
                     luabind::class_<DerivedProbe, Probe>("DerivedProbe")
                         .def("__init", &scriptConstructor<DerivedProbe>),
                     luabind::def("keep", &keep), luabind::def("link", &link),
                     luabind::def("look", &look), luabind::def("getNativeProbe", &getNativeProbe)];
    }

    void TearDown() override
    {
        lua_close(m_state);
        for (auto& probe : adopted) {
            // The native probe was never the owner's to delete.
            if (probe.get() == nativeProbe.get()) probe.release();
        }
        adopted.clear();
        nativeProbe.reset();
    }

    void run(const std::string& chunk)
    {
        if (luaL_dostring(m_state, chunk.c_str()) != LUA_OK) {
            ADD_FAILURE() << lua_tostring(m_state, -1);
            lua_pop(m_state, 1);
        }
    }

    std::string errorOf(const std::string& chunk)
    {
        std::string message;
        if (luaL_dostring(m_state, chunk.c_str()) == LUA_OK) {
            ADD_FAILURE() << "no Lua error from: " << chunk;
        } else {
            message = lua_tostring(m_state, -1);
            lua_pop(m_state, 1);
        }
        return message;
    }

    void collect() { lua_gc(m_state, LUA_GCCOLLECT, 0); }

    std::vector<std::string> warnings() { return m_log.linesOf("WARNING"); }

    lua_State* m_state = luaL_newstate();
    testsupport::RecordedLog& m_log = testsupport::RecordedLog::start();
};

TEST_F(ScriptAdoptionTest, TakesAnObjectThatTheScriptOwns)
{
    run("local p = DerivedProbe(); keep(p); p = nil");
    collect();
    EXPECT_EQ(Probe::destroyed, 0);
    ASSERT_EQ(adopted.size(), 1u);
    EXPECT_NE(dynamic_cast<DerivedProbe*>(adopted[0].get()), nullptr);
    adopted.clear();
    EXPECT_EQ(Probe::destroyed, 1);
    EXPECT_TRUE(warnings().empty());
}

// Ownership passes only once the receiver took the object: one it refused
// stays the script's and goes with its value.
TEST_F(ScriptAdoptionTest, AnObjectTheReceiverRefusedStaysTheScripts)
{
    open = false;
    run("local p = Probe(); keep(p); look(p); p = nil");
    EXPECT_NE(lastSeen, nullptr);
    EXPECT_TRUE(adopted.empty());
    collect();
    EXPECT_EQ(Probe::destroyed, 1);
}

// A second owner would delete the object a second time: a value hands its
// object over once, and the script may still use it.
TEST_F(ScriptAdoptionTest, AnObjectIsHandedOverOnce)
{
    run("p = Probe(); keep(p); keep(p); link(p); look(p)");
    ASSERT_EQ(adopted.size(), 1u);
    EXPECT_EQ(lastSeen, adopted[0].get());
    EXPECT_EQ(warnings(),
              (std::vector<std::string>{"keep: the probe belongs to another owner, refused",
                                        "link: the probe belongs to another owner, refused"}));
    run("p = nil");
    collect();
    EXPECT_EQ(Probe::destroyed, 0);
}

// An object that native code handed to the script is not the script's to
// give away, unless the receiver owns by linking (a node's parent) and
// judges that itself.
TEST_F(ScriptAdoptionTest, AnObjectTheScriptNeverOwnedGoesOnlyToALinkingReceiver)
{
    run("keep(getNativeProbe())");
    EXPECT_TRUE(adopted.empty());
    EXPECT_EQ(warnings(),
              std::vector<std::string>{"keep: the probe belongs to another owner, refused"});
    run("link(getNativeProbe())");
    ASSERT_EQ(adopted.size(), 1u);
    EXPECT_EQ(adopted[0].get(), nativeProbe.get());
    collect();
    EXPECT_EQ(Probe::destroyed, 0);
}

// Once the new owner deleted the object, the script's value says so on every
// call, and offering it again is refused like any object handed over before.
TEST_F(ScriptAdoptionTest, AValueWhoseObjectIsGoneIsAnErrorToUseAndRefused)
{
    run("p = DerivedProbe(); keep(p); native = getNativeProbe()");
    adopted.clear();
    nativeProbe.reset();
    for (const char* call : {"look(p)", "look(native)"}) {
        SCOPED_TRACE(call);
        const std::string error = errorOf(call);
        EXPECT_NE(error.find(std::string("the ") + (call[5] == 'p' ? "DerivedProbe" : "Probe") +
                             " was released"),
                  std::string::npos)
            << error;
    }
    run("keep(p); link(native)");
    EXPECT_TRUE(adopted.empty());
    EXPECT_EQ(warnings().size(), 2u);
    run("p = nil; native = nil");
    collect();
    EXPECT_EQ(Probe::destroyed, 2);
}

TEST_F(ScriptAdoptionTest, NilGoesToTheReceiverAndOtherValuesAreErrors)
{
    run("keep(nil)");
    EXPECT_TRUE(adopted.empty());
    for (const char* call : {"keep(5)", "keep({})", "keep('probe')"}) {
        SCOPED_TRACE(call);
        const std::string error = errorOf(call);
        EXPECT_NE(error.find("keep: Probe expected"), std::string::npos) << error;
    }
}

}  // namespace
