#pragma once

#include "app/log/Log.h"
#include "scriptapi/ScriptHolder.h"

#include <luabind/object.hpp>

#include <stdexcept>
#include <string>

// What an adopting call does with an object that the script never owned.
enum class EngineObject {
    // Refused like one the script handed over before.
    Refused,
    // Given to the receiver, which owns nodes by linking them below itself
    // and refuses a node that has a parent: that parent is its owner.
    ToTheReceiver,
};

// The one way an object passes from a script to a native owner (the rule at
// the top of scriptapi/ScriptApi.h). The argument is taken as a Lua value,
// not converted, so that a value whose object is gone is refused as well
// instead of failing the call.
//
// nil: accept(nullptr), the receiver's own answer to nothing.
// A value that owns its object: accept(object) and, only when the receiver
// answers that it took the object, the object is the receiver's from then
// on. A value that handed its object over before, or whose object is gone,
// or that never owned it (unless engine is ToTheReceiver): refused, with the
// WARNING "<call>: <refusal>, refused".
// Any other value is a Lua error. True when the object changed hands.
template <class T, class Accept>
bool adoptArgument(const luabind::argument& value, const char* call, const char* refusal,
                   EngineObject engine, Accept accept)
{
    using luabind::detail::registered_class;
    lua_State* state = value.interpreter();
    value.push(state);
    const bool nil = lua_isnil(state, -1);
    ScriptHolder* holder = ScriptHolder::at(state, -1);
    T* object = nullptr;
    if (holder && holder->alive())
        object = static_cast<T*>(
            luabind::detail::get_instance(state, -1)->get_instance(registered_class<T>::id).first);
    lua_pop(state, 1);

    if (nil) {
        accept(nullptr);
        return false;
    }
    if (!holder || (holder->alive() && !object)) {
        const char* expected = ScriptHolder::className(state, registered_class<T>::id);
        throw std::invalid_argument(std::string(call) + ": " + (expected ? expected : "an object") +
                                    " expected");
    }
    const bool refused =
        !holder->alive() || holder->owner() == ScriptHolder::Owner::HandedOver ||
        (holder->owner() == ScriptHolder::Owner::Engine && engine == EngineObject::Refused);
    if (refused) {
        log_line(WARNING()) << call << ": " << refusal << ", refused";
        return false;
    }
    if (!accept(object) || holder->owner() != ScriptHolder::Owner::Script) return false;
    holder->handOver();
    return true;
}
