#pragma once

#include <luabind/detail/policy.hpp>

#include <stdexcept>
#include <type_traits>

// Ownership transfer for arguments that may or may not belong to Lua.
//
// luabind's adopt takes an object away from its Lua value so that collecting
// the value no longer deletes it. It raises a Lua error when the value never
// owned the object, yet scripts hand the adopting calls both kinds: a node
// they made themselves and a node they got from the tree. softAdopt takes
// ownership when Lua has it and otherwise leaves the object with its native
// owner, so both calls work:
//
//   luabind::def("addNodeAdopt", &addNode, softAdopt(_1))

namespace scriptapi_detail {

struct SoftAdoptPointer : luabind::detail::pointer_converter {
    typedef SoftAdoptPointer type;

    template <class T>
    T* apply(lua_State* state, luabind::detail::by_pointer<T>, int index)
    {
        T* pointer = pointer_converter::apply(state, luabind::detail::by_pointer<T>(), index);
        release(state, index);
        return pointer;
    }

    // Takes the object of the value at index from Lua when Lua owns it;
    // whether it did.
    static bool release(lua_State* state, int index)
    {
        luabind::detail::object_rep* instance = luabind::detail::get_instance(state, index);
        if (!instance || isMarked(state, index)) return false;
        // The holder says whether Lua owned the object only by throwing when
        // it did not.
        try {
            instance->release();
        } catch (const std::runtime_error&) {
            return false;
        }
        mark(state, index);
        return true;
    }

    template <class T>
    int match(lua_State* state, luabind::detail::by_pointer<T>, int index)
    {
        return pointer_converter::match(state, luabind::detail::by_pointer<T>(), index);
    }

    template <class T>
    void converter_postcall(lua_State*, T, int)
    {
    }

private:
    // Values whose object was adopted already, in a registry table with weak
    // keys. A holder released twice would leave its value pointing at nothing.
    static void* registryKey()
    {
        static char key;
        return &key;
    }

    static bool isMarked(lua_State* state, int index)
    {
        index = lua_absindex(state, index);
        lua_rawgetp(state, LUA_REGISTRYINDEX, registryKey());
        bool marked = false;
        if (lua_istable(state, -1)) {
            lua_pushvalue(state, index);
            lua_rawget(state, -2);
            marked = lua_toboolean(state, -1);
            lua_pop(state, 1);
        }
        lua_pop(state, 1);
        return marked;
    }

    static void mark(lua_State* state, int index)
    {
        index = lua_absindex(state, index);
        lua_rawgetp(state, LUA_REGISTRYINDEX, registryKey());
        if (!lua_istable(state, -1)) {
            lua_pop(state, 1);
            lua_newtable(state);
            lua_newtable(state);
            lua_pushliteral(state, "k");
            lua_setfield(state, -2, "__mode");
            lua_setmetatable(state, -2);
            lua_pushvalue(state, -1);
            lua_rawsetp(state, LUA_REGISTRYINDEX, registryKey());
        }
        lua_pushvalue(state, index);
        lua_pushboolean(state, 1);
        lua_rawset(state, -3);
        lua_pop(state, 1);
    }
};

template <int N>
struct SoftAdoptPolicy : luabind::conversion_policy<N> {
    static void precall(lua_State*, const luabind::index_map&) {}
    static void postcall(lua_State*, const luabind::index_map&) {}

    template <class T, class Direction>
    struct apply {
        static_assert(std::is_same<Direction, luabind::detail::lua_to_cpp>::value,
                      "softAdopt applies to arguments only");
        static_assert(std::is_pointer<T>::value && !std::is_const<std::remove_pointer_t<T>>::value,
                      "softAdopt takes a pointer to a non-const object");
        typedef SoftAdoptPointer type;
    };
};

}  // namespace scriptapi_detail

// The same for an adapter that decides by itself whether to take the object:
// index is the argument's place on the stack (1 for self in a method call).
// True when Lua owned the object and the caller owns it now; false when Lua
// never owned it or handed it over before.
inline bool softAdoptArgument(lua_State* state, int index)
{
    return scriptapi_detail::SoftAdoptPointer::release(state, index);
}

template <int N>
luabind::detail::policy_cons<scriptapi_detail::SoftAdoptPolicy<N>, luabind::detail::null_type> softAdopt(
    LUABIND_PLACEHOLDER_ARG(N))
{
    return luabind::detail::policy_cons<scriptapi_detail::SoftAdoptPolicy<N>, luabind::detail::null_type>();
}
