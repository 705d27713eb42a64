#include "scriptapi/ScriptApi.h"

#include "app/log/Log.h"
#include "engine/nodes/KrImNode.h"
#include "scenes/ExpressionNode.h"
#include "scenes/ExpressionRayTrace.h"
#include "scenes/ExpressionXFormMatch.h"

#include <luabind/luabind.hpp>

#include <cmath>
#include <iomanip>

namespace {

// An expression node has the variables 0..3. A script that names another
// reads nil and writes nothing, with a line in the log: a 0 would pass for a
// real value. The index is taken as the script's number, since a fraction
// or a number past an int would otherwise be cut to one of the four.
bool isVariable(const ExpressionNode& node, lua_Number index, const char* call)
{
    if (index >= 0 && index < 4 && std::trunc(index) == index) return true;
    log_line(WARNING()) << "ExpressionNode." << call << ": " << node.NodeName()
                        << " has no variable " << std::setprecision(17) << index << ", ignored";
    return false;
}

luabind::object var(ExpressionNode& node, lua_Number index, lua_State* state)
{
    if (!isVariable(node, index, "Var")) return luabind::object();
    return luabind::object(state, node.Var(static_cast<int>(index)));
}

void setVar(ExpressionNode& node, lua_Number index, float value)
{
    if (isVariable(node, index, "SetVar")) node.SetVar(static_cast<int>(index), value);
}

}  // namespace

// Expression nodes come from scene files and belong to their scene's tree:
// no constructor for scripts. Var and SetVar are virtual, so a subclass's own
// answer.
//
// A node reaches scripts as its most derived registered class, and a class
// that is not registered falls back to the pointer's static type: a ray
// trace or transform match found with getNodeByName would arrive as a bare
// KrImNode without Var and SetVar. The two subclasses are therefore
// registered too, with nothing of their own.
luabind::scope registerExpressionNodeBindings()
{
    return luabind::class_<ExpressionNode, KrImNode>("ExpressionNode")
               .def("Var", &var)
               .def("SetVar", &setVar),
           luabind::class_<ExpressionRayTrace, ExpressionNode>("ExpressionRayTrace"),
           luabind::class_<ExpressionXFormMatch, ExpressionNode>("ExpressionXFormMatch");
}
