#include "fuzz/ScriptApiCalls.h"

#include <luabind/detail/class_registry.hpp>
#include <luabind/detail/class_rep.hpp>
#include <luabind/function_introspection.hpp>
#include <luabind/luabind.hpp>

#include <algorithm>
#include <set>
#include <sstream>

namespace fuzz {

namespace {

// Calls a process without a window cannot make: they set a video mode.
const std::set<std::string> kLeftOut = {"Game.setFullscreen", "setFullscreen"};

std::string trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The type without "const", "&" and "*" at its end; pointer tells whether a
// "*" was among them.
std::string bareType(std::string type, bool& pointer)
{
    pointer = false;
    for (bool changed = true; changed;) {
        changed = false;
        type = trim(type);
        for (const char* end : {"&", "*", " const", "const"}) {
            if (endsWith(type, end) && type.size() > std::string(end).size()) {
                if (std::string(end) == "*") pointer = true;
                type.erase(type.size() - std::string(end).size());
                changed = true;
            }
        }
    }
    return type;
}

// The signatures luabind reports for the function on the top of the stack,
// such as "void SetPos(KrImNode&,float,float,int)".
std::vector<std::string> overloads(lua_State* state)
{
    std::vector<std::string> found;
    const int function = lua_gettop(state);
    lua_getglobal(state, "function_info");
    lua_getfield(state, -1, "get_function_overloads");
    lua_pushvalue(state, function);
    if (lua_pcall(state, 1, 1, 0) == LUA_OK && lua_istable(state, -1)) {
        const int count = static_cast<int>(lua_rawlen(state, -1));
        for (int i = 1; i <= count; ++i) {
            lua_rawgeti(state, -1, i);
            if (const char* text = lua_tostring(state, -1)) found.emplace_back(text);
            lua_pop(state, 1);
        }
    }
    lua_pop(state, 2);
    return found;
}

luabind::detail::class_rep* classNamed(lua_State* state, const std::string& name)
{
    for (const auto& entry : luabind::detail::class_registry::get_registry(state)->get_classes()) {
        if (entry.second && entry.second->name() && name == entry.second->name())
            return entry.second;
    }
    return nullptr;
}

// The parameter types of a signature, split at the commas of its list.
std::vector<std::string> parameterTypes(const std::string& signature, std::string& result)
{
    const std::size_t open = signature.find('(');
    const std::size_t close = signature.rfind(')');
    std::vector<std::string> types;
    if (open == std::string::npos || close == std::string::npos || close < open) return types;
    const std::string head = signature.substr(0, open);
    const std::size_t space = head.rfind(' ');
    result = space == std::string::npos ? std::string() : trim(head.substr(0, space));
    std::stringstream list(signature.substr(open + 1, close - open - 1));
    for (std::string type; std::getline(list, type, ',');) types.push_back(trim(type));
    return types;
}

}  // namespace

ScriptApiCalls::ScriptApiCalls(const std::string& manifest, lua_State* state)
{
    luabind::bind_function_introspection(state);
    readManifest(manifest, state);
    lua_pushnil(state);
    lua_setglobal(state, "function_info");
    collectMethods();
}

const std::vector<const ScriptCall*>& ScriptApiCalls::methodsOf(const std::string& className) const
{
    static const std::vector<const ScriptCall*> none;
    const auto found = m_methodsOf.find(className);
    return found == m_methodsOf.end() ? none : found->second;
}

bool ScriptApiCalls::isA(const std::string& className, const std::string& base) const
{
    if (className == base) return true;
    const auto found = m_bases.find(className);
    if (found == m_bases.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(),
                       [&](const std::string& direct) { return isA(direct, base); });
}

// Two passes: a signature may name a class whose row comes later.
void ScriptApiCalls::readManifest(const std::string& manifest, lua_State* state)
{
    for (int pass = 0; pass < 2; ++pass) {
        std::set<std::string> pendingClasses;
        std::istringstream lines(manifest);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream split(line.substr(0, line.find('#')));
            std::vector<std::string> words;
            for (std::string word; split >> word;) words.push_back(word);
            if (words.size() < 2) continue;
            const std::string& kind = words[0];
            const std::string& subject = words[1];
            const std::size_t dot = subject.find('.');
            const std::string owner = dot == std::string::npos ? subject : subject.substr(0, dot);
            if (words.back() == "pending") {
                if (kind == "class") pendingClasses.insert(subject);
                continue;
            }
            if (kind != "function" && kind != "global" && pendingClasses.count(owner)) continue;
            if (pass == 0) {
                if (kind == "class") {
                    std::vector<std::string>& bases = m_bases[subject];
                    if (words.size() > 3 && words[2] == ":")
                        bases.assign(words.begin() + 3, words.end());
                }
                continue;
            }
            if (kLeftOut.count(subject)) continue;
            if (kind == "ctor") {
                addSignatures(ScriptCall::Constructor, subject, "__init", state);
            } else if (kind == "method" && dot != std::string::npos) {
                addSignatures(ScriptCall::Method, owner, subject.substr(dot + 1), state);
            } else if (kind == "function") {
                addSignatures(ScriptCall::Function, std::string(), subject, state);
            } else if (kind == "const" && words.size() == 3) {
                m_constants.push_back(std::stod(words[2]));
            }
        }
    }
}

void ScriptApiCalls::addSignatures(ScriptCall::Kind kind, const std::string& owner,
                                   const std::string& name, lua_State* state)
{
    const int top = lua_gettop(state);
    if (kind == ScriptCall::Function) {
        lua_getglobal(state, name.c_str());
    } else if (luabind::detail::class_rep* rep = classNamed(state, owner)) {
        rep->get_table(state);
        lua_getfield(state, -1, name.c_str());
    } else {
        lua_pushnil(state);
    }
    const std::vector<std::string> signatures =
        lua_isnil(state, -1) ? std::vector<std::string>() : overloads(state);
    lua_settop(state, top);
    for (const std::string& signature : signatures) {
        std::string result;
        const std::vector<std::string> types = parameterTypes(signature, result);
        ScriptCall call{kind, owner, name, {}, resultOf(result)};
        // A method's first parameter is the object it is called on, a
        // constructor's the value being made.
        const std::size_t first = kind == ScriptCall::Function ? 0 : 1;
        for (std::size_t i = first; i < types.size(); ++i) {
            bool passed = true;
            const ScriptParam param = paramOf(types[i], passed);
            if (passed) call.params.push_back(param);
        }
        std::vector<ScriptCall>& calls = kind == ScriptCall::Constructor ? m_constructors
                                         : kind == ScriptCall::Method    ? m_methods
                                                                         : m_functions;
        calls.push_back(call);
    }
}

ScriptParam ScriptApiCalls::paramOf(const std::string& type, bool& passed) const
{
    bool pointer = false;
    const std::string bare = bareType(type, pointer);
    passed = true;
    if (bare == "lua_State") {
        passed = false;
        return {ScriptParam::Any, {}};
    }
    if (m_bases.count(bare)) return {ScriptParam::Object, bare};
    if (bare == "bool") return {ScriptParam::Boolean, {}};
    if (bare == "std::string" || (bare == "char" && pointer)) return {ScriptParam::String, {}};
    for (const char* integral : {"int", "long", "short", "char", "long long"}) {
        if (bare == integral || bare == std::string("unsigned ") + integral)
            return {ScriptParam::Integer, {}};
    }
    // What luabind has no name for: floating-point numbers, enumerations,
    // and pointers to numbers, which out-value policies fill in.
    if (bare.rfind("custom [", 0) == 0) {
        if (pointer) passed = false;
        return {ScriptParam::Number, {}};
    }
    return {ScriptParam::Any, {}};
}

std::string ScriptApiCalls::resultOf(const std::string& type) const
{
    bool pointer = false;
    const std::string bare = bareType(type, pointer);
    return m_bases.count(bare) ? bare : std::string();
}

void ScriptApiCalls::collectMethods()
{
    for (const auto& entry : m_bases) {
        std::vector<const ScriptCall*>& methods = m_methodsOf[entry.first];
        for (const ScriptCall& method : m_methods)
            if (isA(entry.first, method.owner)) methods.push_back(&method);
    }
}

}  // namespace fuzz
