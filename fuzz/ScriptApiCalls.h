#pragma once

#include <map>
#include <string>
#include <vector>

struct lua_State;

namespace fuzz {

// What a script passes for one parameter of a registered call.
struct ScriptParam {
    enum Kind { Object, Integer, Number, String, Boolean, Any };
    Kind kind;
    // The registered class an Object parameter takes (a derived one passes too).
    std::string className;
};

// One signature of a constructor, method or global function, as scripts
// call it: without the object a method is called on and without what the
// binding fills in itself (the Lua state, out-values).
struct ScriptCall {
    enum Kind { Constructor, Method, Function };
    Kind kind;
    // The class of a constructor or method; empty for a function.
    std::string owner;
    std::string name;
    std::vector<ScriptParam> params;
    // The registered class of an object result (a pointer or reference);
    // empty for any other result.
    std::string resultClass;
};

// The script API as calls with typed parameters: the names, constructors,
// bases and constants from the manifest of the registered API
// (tests/scriptapi/manifest.txt), and each name's signatures as the Lua
// state's binding reports them. A binding added to the manifest is called
// with no change here.
class ScriptApiCalls {
public:
    // manifest: the manifest's text; state: a Lua state with the whole API
    // registered, whose globals are left as they were. A row the state lacks
    // gives no call, nor do the two that set a video mode.
    ScriptApiCalls(const std::string& manifest, lua_State* state);

    const std::vector<ScriptCall>& constructors() const { return m_constructors; }
    const std::vector<ScriptCall>& functions() const { return m_functions; }
    // The methods callable on an object of the class: its own and those of
    // every registered base. Empty for a name that is no class.
    const std::vector<const ScriptCall*>& methodsOf(const std::string& className) const;
    // True when className is base or derives from it through registered bases.
    bool isA(const std::string& className, const std::string& base) const;
    // The numbers of every enumeration constant.
    const std::vector<double>& constants() const { return m_constants; }

private:
    void readManifest(const std::string& manifest, lua_State* state);
    void addSignatures(ScriptCall::Kind kind, const std::string& owner, const std::string& name,
                       lua_State* state);
    ScriptParam paramOf(const std::string& type, bool& passed) const;
    std::string resultOf(const std::string& type) const;
    void collectMethods();

    std::map<std::string, std::vector<std::string>> m_bases;
    std::vector<ScriptCall> m_constructors;
    std::vector<ScriptCall> m_functions;
    std::vector<ScriptCall> m_methods;
    std::map<std::string, std::vector<const ScriptCall*>> m_methodsOf;
    std::vector<double> m_constants;
};

}  // namespace fuzz
