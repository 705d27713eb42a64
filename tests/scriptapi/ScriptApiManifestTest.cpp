// The script API that the Lua manager registers, compared both ways with the
// list in manifest.txt beside this file: every row not marked pending must be
// registered as the row says, and every class, constructor set, method,
// constant and global that the state holds must have a row.
#include "tests/support/LuaManagerTestFixture.h"

#include <luabind/luabind.hpp>
#include <luabind/detail/class_registry.hpp>
#include <luabind/detail/class_rep.hpp>
#include <luabind/function_introspection.hpp>
#include <luabind/make_function.hpp>

#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace manifestaccess {

// luabind keeps a class's constants in a private map that nothing lists. An
// explicit instantiation may name a private member, so this template hands
// out a pointer to it: without it the test could only look up the constants
// it already knows, and a constant missing from the manifest would pass.
using ConstantMap = std::map<const char*, int, luabind::detail::ltstr>;
using ConstantsMember = ConstantMap luabind::detail::class_rep::*;

ConstantsMember constantsMember();

template <ConstantsMember Member>
struct Access {
    friend ConstantsMember constantsMember() { return Member; }
};

template struct Access<&luabind::detail::class_rep::m_static_constants>;

}  // namespace manifestaccess

namespace {

// One class as the manifest or the Lua state describes it.
struct ClassEntry {
    std::vector<std::string> bases;
    int constructors = 0;
    std::map<std::string, int> methods;
    std::map<std::string, int> constants;
};

// The whole API; a manifest's pending rows are set apart.
struct Api {
    std::map<std::string, ClassEntry> classes;
    std::map<std::string, int> functions;
    std::set<std::string> globals;
};

struct Manifest {
    Api built;
    Api pending;
    int rows = 0;
    int pendingRows = 0;
    std::vector<std::string> errors;
};

std::string manifestPath()
{
    return SCRIPT_API_MANIFEST;
}

// "Class.name" into its two halves; false without a dot.
bool splitMember(const std::string& word, std::string& owner, std::string& name)
{
    const std::size_t dot = word.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == word.size()) return false;
    owner = word.substr(0, dot);
    name = word.substr(dot + 1);
    return true;
}

bool readCount(const std::vector<std::string>& words, std::size_t at, int& count)
{
    count = 1;
    if (words.size() <= at) return true;
    if (words.size() > at + 1) return false;
    try {
        std::size_t used = 0;
        count = std::stoi(words[at], &used);
        return used == words[at].size() && count > 0;
    } catch (const std::exception&) {
        return false;
    }
}

Manifest readManifest(std::istream& in)
{
    Manifest manifest;
    std::set<std::string> pendingClasses;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::istringstream split(line);
        std::vector<std::string> words;
        for (std::string word; split >> word;) words.push_back(word);
        if (words.empty()) continue;
        ++manifest.rows;
        bool pending = words.back() == "pending";
        if (pending) words.pop_back();
        const std::string where = "manifest line " + std::to_string(number) + ": ";
        const std::string& kind = words[0];
        std::string owner, name;
        bool fine = words.size() >= 2;
        if (fine && kind != "class" && kind != "function" && kind != "global" && !splitMember(words[1], owner, name))
            owner = words[1];
        if (fine && kind != "class" && kind != "function" && kind != "global")
            pending = pending || pendingClasses.count(owner) > 0;
        Api& api = pending ? manifest.pending : manifest.built;
        if (!fine) {
        } else if (kind == "class") {
            ClassEntry& entry = api.classes[words[1]];
            fine = words.size() == 2 || (words.size() > 3 && words[2] == ":");
            for (std::size_t i = 3; fine && i < words.size(); ++i) entry.bases.push_back(words[i]);
            if (pending) pendingClasses.insert(words[1]);
        } else if (kind == "ctor") {
            fine = readCount(words, 2, api.classes[words[1]].constructors);
        } else if (kind == "method") {
            fine = !name.empty() && readCount(words, 2, api.classes[owner].methods[name]);
        } else if (kind == "const") {
            fine = !name.empty() && words.size() == 3;
            if (fine) {
                try {
                    api.classes[owner].constants[name] = std::stoi(words[2]);
                } catch (const std::exception&) {
                    fine = false;
                }
            }
        } else if (kind == "function") {
            fine = readCount(words, 2, api.functions[words[1]]);
        } else if (kind == "global") {
            fine = words.size() == 2;
            api.globals.insert(words[1]);
        } else {
            fine = false;
        }
        if (!fine) manifest.errors.push_back(where + "cannot read <" + line + ">");
        if (pending) ++manifest.pendingRows;
    }
    return manifest;
}

// What the Lua state holds. Overload counts come from luabind's function
// introspection, which the test installs in the state as the global
// function_info.
class RegisteredApi {
public:
    explicit RegisteredApi(lua_State* state)
        : m_state(state)
    {
        luabind::bind_function_introspection(m_state);
    }

    Api read()
    {
        Api api;
        const std::set<std::string> standard = standardGlobals();
        const auto& registry = luabind::detail::class_registry::get_registry(m_state)->get_classes();
        std::set<std::string> classNames;
        for (const auto& registered : registry) {
            luabind::detail::class_rep* rep = registered.second;
            if (!rep || !rep->name()) continue;
            classNames.insert(rep->name());
            api.classes[rep->name()] = readClass(*rep);
        }
        lua_pushglobaltable(m_state);
        lua_pushnil(m_state);
        while (lua_next(m_state, -2)) {
            if (lua_type(m_state, -2) == LUA_TSTRING) {
                const std::string name = lua_tostring(m_state, -2);
                // Functions written in Lua are the scripts' own, not the API.
                if (classNames.count(name) || (lua_isfunction(m_state, -1) && !lua_iscfunction(m_state, -1))) {
                } else if (luabind::detail::is_luabind_function(m_state, -1)) {
                    api.functions[name] = overloads(-1);
                } else if (!standard.count(name) || replacesStandard(name)) {
                    api.globals.insert(name);
                }
            }
            lua_pop(m_state, 1);
        }
        lua_pop(m_state, 1);
        return api;
    }

private:
    // A native function of the state under a standard name that is not
    // the standard one (the Lua manager's print).
    bool replacesStandard(const std::string& name)
    {
        const auto standard = m_standardFunctions.find(name);
        return standard != m_standardFunctions.end() && lua_iscfunction(m_state, -1) &&
               lua_tocfunction(m_state, -1) != standard->second;
    }

    // The globals of a state with the standard libraries and luabind alone;
    // their native functions are kept for replacesStandard.
    std::set<std::string> standardGlobals()
    {
        lua_State* plain = luaL_newstate();
        luaL_openlibs(plain);
        luabind::open(plain);
        luabind::bind_function_introspection(plain);
        std::set<std::string> names;
        lua_pushglobaltable(plain);
        lua_pushnil(plain);
        while (lua_next(plain, -2)) {
            if (lua_type(plain, -2) == LUA_TSTRING) {
                names.insert(lua_tostring(plain, -2));
                if (lua_iscfunction(plain, -1)) m_standardFunctions[lua_tostring(plain, -2)] = lua_tocfunction(plain, -1);
            }
            lua_pop(plain, 1);
        }
        lua_close(plain);
        return names;
    }

    // A class's table holds its own members and copies of its bases': a
    // member is the class's own when no base holds the same function.
    ClassEntry readClass(const luabind::detail::class_rep& rep)
    {
        ClassEntry entry;
        for (const luabind::detail::class_rep* base : rep.bases()) entry.bases.push_back(base->name());
        rep.get_table(m_state);
        lua_pushnil(m_state);
        while (lua_next(m_state, -2)) {
            if (lua_type(m_state, -2) == LUA_TSTRING && !inheritedFrom(rep, lua_tostring(m_state, -2))) {
                const std::string name = lua_tostring(m_state, -2);
                if (name == "__init")
                    entry.constructors = overloads(-1);
                else
                    entry.methods[name] = overloads(-1);
            }
            lua_pop(m_state, 1);
        }
        lua_pop(m_state, 1);
        for (const auto& constant : rep.*manifestaccess::constantsMember()) {
            if (!constantInherited(rep, constant.first, constant.second))
                entry.constants[constant.first] = constant.second;
        }
        return entry;
    }

    // Whether a base's table holds the very value on the top of the stack
    // under the same name.
    bool inheritedFrom(const luabind::detail::class_rep& rep, const char* name)
    {
        for (const luabind::detail::class_rep* base : rep.bases()) {
            base->get_table(m_state);
            lua_getfield(m_state, -1, name);
            const bool same = lua_rawequal(m_state, -1, -3);
            lua_pop(m_state, 2);
            if (same) return true;
        }
        return false;
    }

    static bool constantInherited(const luabind::detail::class_rep& rep, const char* name, int value)
    {
        for (const luabind::detail::class_rep* base : rep.bases()) {
            const auto& constants = base->*manifestaccess::constantsMember();
            const auto found = constants.find(name);
            if (found != constants.end() && found->second == value) return true;
        }
        return false;
    }

    // The number of signatures of the function at index.
    int overloads(int index)
    {
        index = lua_absindex(m_state, index);
        lua_getglobal(m_state, "function_info");
        lua_getfield(m_state, -1, "get_function_overloads");
        lua_pushvalue(m_state, index);
        int count = 0;
        if (lua_pcall(m_state, 1, 1, 0) == LUA_OK && lua_istable(m_state, -1))
            count = static_cast<int>(lua_rawlen(m_state, -1));
        lua_pop(m_state, 2);
        return count;
    }

    lua_State* m_state;
    std::map<std::string, lua_CFunction> m_standardFunctions;
};

std::string bases(const std::vector<std::string>& names)
{
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : " ") + name;
    return text.empty() ? "(none)" : text;
}

// Differences between the built rows and the state, as lines of a report.
std::vector<std::string> compare(const Api& listed, const Api& registered)
{
    std::vector<std::string> problems;
    const auto countCheck = [&](const std::string& what, const std::map<std::string, int>& want,
                                const std::map<std::string, int>& have) {
        for (const auto& [name, count] : want) {
            const auto found = have.find(name);
            if (found == have.end())
                problems.push_back(what + name + " is listed but not registered");
            else if (found->second != count)
                problems.push_back(what + name + " has " + std::to_string(found->second) + " signatures, listed " +
                                   std::to_string(count));
        }
        for (const auto& [name, count] : have) {
            if (!want.count(name)) problems.push_back(what + name + " is registered but not listed");
        }
    };
    for (const auto& [name, entry] : listed.classes) {
        const auto found = registered.classes.find(name);
        if (found == registered.classes.end()) {
            problems.push_back("class " + name + " is listed but not registered");
            continue;
        }
        const ClassEntry& have = found->second;
        if (have.bases != entry.bases)
            problems.push_back("class " + name + " has the bases " + bases(have.bases) + ", listed " +
                               bases(entry.bases));
        if (have.constructors != entry.constructors)
            problems.push_back("class " + name + " has " + std::to_string(have.constructors) +
                               " constructors, listed " + std::to_string(entry.constructors));
        countCheck("method " + name + ".", entry.methods, have.methods);
        for (const auto& [constant, value] : entry.constants) {
            const auto got = have.constants.find(constant);
            if (got == have.constants.end())
                problems.push_back("constant " + name + "." + constant + " is listed but not registered");
            else if (got->second != value)
                problems.push_back("constant " + name + "." + constant + " is " + std::to_string(got->second) +
                                   ", listed " + std::to_string(value));
        }
        for (const auto& [constant, value] : have.constants) {
            if (!entry.constants.count(constant))
                problems.push_back("constant " + name + "." + constant + " is registered but not listed");
        }
    }
    for (const auto& [name, entry] : registered.classes) {
        if (!listed.classes.count(name)) problems.push_back("class " + name + " is registered but not listed");
    }
    countCheck("function ", listed.functions, registered.functions);
    for (const auto& name : listed.globals) {
        if (!registered.globals.count(name)) problems.push_back("global " + name + " is listed but not set");
    }
    for (const auto& name : registered.globals) {
        if (!listed.globals.count(name)) problems.push_back("global " + name + " is set but not listed");
    }
    return problems;
}

// Pending rows must not be registered yet: once they are, the row's word
// "pending" goes, so that the check covers them.
std::vector<std::string> registeredPending(const Api& pending, const Api& registered)
{
    std::vector<std::string> problems;
    for (const auto& [name, entry] : pending.classes) {
        const auto found = registered.classes.find(name);
        if (found == registered.classes.end()) continue;
        for (const auto& [method, count] : entry.methods) {
            if (found->second.methods.count(method))
                problems.push_back("method " + name + "." + method + " is registered but listed pending");
        }
        for (const auto& [constant, value] : entry.constants) {
            if (found->second.constants.count(constant))
                problems.push_back("constant " + name + "." + constant + " is registered but listed pending");
        }
        if (entry.methods.empty() && entry.constants.empty())
            problems.push_back("class " + name + " is registered but listed pending");
    }
    for (const auto& [name, count] : pending.functions) {
        if (registered.functions.count(name))
            problems.push_back("function " + name + " is registered but listed pending");
    }
    return problems;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines) text += "  " + line + "\n";
    return text;
}

Manifest manifestOf(const std::string& text)
{
    std::istringstream in(text);
    return readManifest(in);
}

class ScriptApiManifestTest : public LuaManagerTestFixture {
};

TEST_F(ScriptApiManifestTest, RegisteredApiMatchesTheManifestBothWays)
{
    std::ifstream file(manifestPath());
    ASSERT_TRUE(file) << "no manifest at " << manifestPath();
    const Manifest manifest = readManifest(file);
    EXPECT_TRUE(manifest.errors.empty()) << joined(manifest.errors);

    start();
    const Api registered = RegisteredApi(state()).read();
    const std::vector<std::string> problems = compare(manifest.built, registered);
    EXPECT_TRUE(problems.empty()) << "The script API differs from " << manifestPath() << ":\n" << joined(problems);
    const std::vector<std::string> early = registeredPending(manifest.pending, registered);
    EXPECT_TRUE(early.empty()) << "Drop the word pending from these rows:\n" << joined(early);

    std::cout << "[ manifest ] " << manifest.pendingRows << " of " << manifest.rows
              << " rows of the script API are pending\n";
    RecordProperty("pending_rows", manifest.pendingRows);
}

// The comparison itself on a small state: what it must catch, it catches.
class ManifestComparisonTest : public ::testing::Test {
protected:
    Api registeredOf(const std::function<void(lua_State*)>& registration)
    {
        lua_State* state = luaL_newstate();
        luaL_openlibs(state);
        luabind::open(state);
        registration(state);
        const Api api = RegisteredApi(state).read();
        lua_close(state);
        return api;
    }
};

struct Base {
    virtual ~Base() = default;
    enum Kind { ONE = 1, TWO = 2 };
    void shared() {}
};

struct Derived : Base {
    void own() {}
};

void freeFunction(int) {}
void freeFunction2(int, int) {}

void registerSmallApi(lua_State* state)
{
    luabind::module(state)[
        luabind::class_<Base>("Base")
            .def(luabind::constructor<>())
            .def("shared", &Base::shared)
            .enum_("Kind")[luabind::value("ONE", Base::ONE), luabind::value("TWO", Base::TWO)],
        luabind::class_<Derived, Base>("Derived").def("own", &Derived::own),
        luabind::def("free", &freeFunction),
        luabind::def("free", &freeFunction2)
    ];
    lua_pushinteger(state, 7);
    lua_setglobal(state, "seven");
}

const char* const kSmallManifest =
    "class Base\n"
    "ctor Base\n"
    "method Base.shared\n"
    "const Base.ONE 1\n"
    "const Base.TWO 2\n"
    "class Derived : Base\n"
    "method Derived.own\n"
    "function free 2\n"
    "global seven\n";

TEST_F(ManifestComparisonTest, InheritedMembersAndConstantsBelongToTheBase)
{
    const Api registered = registeredOf(&registerSmallApi);
    const Manifest manifest = manifestOf(kSmallManifest);
    ASSERT_TRUE(manifest.errors.empty()) << joined(manifest.errors);
    EXPECT_EQ(compare(manifest.built, registered), std::vector<std::string>{});
}

// Each edit of the manifest gives the one difference it makes.
TEST_F(ManifestComparisonTest, EachDifferenceIsReported)
{
    const Api registered = registeredOf(&registerSmallApi);
    struct Case {
        std::string from;
        std::string to;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"method Derived.own\n", "", "method Derived.own is registered but not listed"},
        {"global seven\n", "", "global seven is set but not listed"},
        {"const Base.TWO 2\n", "", "constant Base.TWO is registered but not listed"},
        {"const Base.TWO 2\n", "const Base.TWO 3\n", "constant Base.TWO is 2, listed 3"},
        {"function free 2\n", "function free\n", "function free has 2 signatures, listed 1"},
        {"class Derived : Base\n", "class Derived\n", "class Derived has the bases Base, listed (none)"},
        {"ctor Base\n", "", "class Base has 1 constructors, listed 0"},
        {"global seven\n", "global seven\nfunction absent\n", "function absent is listed but not registered"},
        {"global seven\n", "global seven\nconst Derived.THREE 3\n",
         "constant Derived.THREE is listed but not registered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        std::string text = kSmallManifest;
        text.replace(text.find(c.from), c.from.size(), c.to);
        const Manifest manifest = manifestOf(text);
        ASSERT_TRUE(manifest.errors.empty()) << joined(manifest.errors);
        EXPECT_EQ(compare(manifest.built, registered), std::vector<std::string>{c.problem});
    }
}

TEST_F(ManifestComparisonTest, PendingRowsAreCountedAndMustNotBeRegistered)
{
    const Api registered = registeredOf(&registerSmallApi);
    const Manifest manifest = manifestOf(std::string(kSmallManifest) +
                                         "class Later : Base pending\n"
                                         "method Later.soon\n"
                                         "const Later.SOON 1\n"
                                         "function soonFree pending\n"
                                         "function free pending\n");
    ASSERT_TRUE(manifest.errors.empty()) << joined(manifest.errors);
    EXPECT_EQ(manifest.pendingRows, 5);
    EXPECT_EQ(manifest.pending.classes.at("Later").methods.count("soon"), 1u);
    EXPECT_EQ(registeredPending(manifest.pending, registered),
              std::vector<std::string>{"function free is registered but listed pending"});
}

TEST_F(ManifestComparisonTest, UnreadableRowsAreErrors)
{
    for (const char* row : {"method NoDot\n", "const Base.ONE one\n", "class A B\n", "widget Base\n",
                            "function free 0\n", "global\n"}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(manifestOf(row).errors.size(), 1u);
    }
}

}  // namespace
