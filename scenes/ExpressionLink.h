#pragma once

#include "engine/tarnsel/WeakRef.h"

#include <array>
#include <string>

class KrImNode;
class TiXmlElement;

// One Src or Dst element of an expression node: the node it names and the
// generated Lua function that carries values between that node and the
// expression node.
struct ExpressionLink {
    // Not owned; null until the path is resolved, and again once the node is
    // deleted (with its part of the tree, say).
    tarnsel::WeakRef<KrImNode> node;
    std::string path;
    // Empty when the element had no node or its code did not compile.
    std::string functionName;
    // role="MATCH": the geometric subclasses look only at these links.
    bool match = false;
    // Dst links only: commands sent to the node as a variable rises above
    // zero, and as it falls back.
    std::array<std::string, 4> events;
    std::array<std::string, 4> antievents;
    // The variable's event was sent and its antievent not yet.
    std::array<bool, 4> eventState{};
};

// The generated function for a link element, "(_in, _out)\n ... end\n",
// ready for LuaManager::compile. Attribute values are pasted in as Lua
// expressions; locals are declared only for the names the body reads.
std::string generateLinkFunction(const TiXmlElement& element);
