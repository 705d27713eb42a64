#pragma once

#include "app/log/Log.h"
#include "engine/nodes/KrImNode.h"
#include "scenes/SceneManager.h"
#include "scriptapi/ScriptAdoption.h"

#include <luabind/object.hpp>

// adoptArgument for a receiver that owns a node by linking it below itself
// (the tree of addNode, a button's icon, a scroller's sprite). A node's
// owner is its parent, and the receiver refuses a node that has one; a node
// without a parent that the script never owned is given to the receiver as
// well, unless a scene holds it: the root of a scene that is off screen is
// the scene's, which would otherwise keep a root deleted under a new parent.
// link(node) links the node or refuses it and says which.
template <class T, class Link>
bool adoptNode(const luabind::argument& node, const char* call, Link link)
{
    return adoptArgument<T>(node, call, "the node belongs to another owner",
                            EngineObject::ToTheReceiver, [&](T* taken) {
                                SceneManager* scenes = SceneManager::getInstance();
                                if (taken && scenes && scenes->findHostScene(taken)) {
                                    log_line(WARNING())
                                        << call << ": the node belongs to a scene, refused";
                                    return false;
                                }
                                return link(taken);
                            });
}
