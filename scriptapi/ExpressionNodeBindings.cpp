#include "scriptapi/ScriptApi.h"

#include "engine/nodes/KrImNode.h"
#include "scenes/ExpressionNode.h"
#include "scenes/ExpressionRayTrace.h"
#include "scenes/ExpressionXFormMatch.h"

#include <luabind/luabind.hpp>

// Expression nodes come from scene files and belong to their scene's tree:
// no constructor for scripts. The member pointers dispatch to a subclass's
// own SetVar and Var.
//
// A node reaches scripts as its most derived registered class, and a class
// that is not registered falls back to the pointer's static type: a ray
// trace or transform match found with getNodeByName would arrive as a bare
// KrImNode without Var and SetVar. The two subclasses are therefore
// registered too, with nothing of their own.
luabind::scope registerExpressionNodeBindings()
{
    return luabind::class_<ExpressionNode, KrImNode>("ExpressionNode")
               .def("Var", &ExpressionNode::Var)
               .def("SetVar", &ExpressionNode::SetVar),
           luabind::class_<ExpressionRayTrace, ExpressionNode>("ExpressionRayTrace"),
           luabind::class_<ExpressionXFormMatch, ExpressionNode>("ExpressionXFormMatch");
}
