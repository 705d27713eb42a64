#pragma once

#include "engine/tarnsel/Lifeline.h"

// The library's policy header first: the others lean on what it includes.
#include <luabind/detail/policy.hpp>

#include <luabind/detail/inheritance.hpp>
#include <luabind/detail/instance_holder.hpp>
#include <luabind/detail/make_instance.hpp>
#include <luabind/detail/object_rep.hpp>
#include <luabind/object.hpp>

#include <memory>
#include <type_traits>
#include <utility>

// What the Lua value of an object of the script API holds, for every class
// with a lifeline: the object, who owns it, and whether it still exists (the
// rule it follows is written at the top of scriptapi/ScriptApi.h).
//
// Values made by a Lua constructor own their object until the script hands
// it over (adoptArgument); values of objects that native code hands out are
// handles. Once the object is gone, every call that takes the value raises a
// Lua error naming its class ("the LaboratoryTable was released").
class ScriptHolder : public luabind::detail::instance_holder {
public:
    enum class Owner {
        // A Lua constructor made the object: collecting the value deletes it.
        Script,
        // The script handed the object to a native owner.
        HandedOver,
        // Native code made the object and decides its life.
        Engine,
    };

    // Pushes a handle to an object that native code owns; nil for null.
    template <class T>
    static void pushHandle(lua_State* state, T* object)
    {
        static_assert(std::is_base_of_v<tarnsel::Lifeline, T>,
                      "scripts hold only objects with a lifeline");
        if (!object) {
            lua_pushnil(state);
            return;
        }
        using luabind::detail::registered_class;
        const std::pair<luabind::detail::class_id, void*> dynamic =
            luabind::detail::get_dynamic_class(state, object);
        push(state, {const_cast<std::remove_const_t<T>*>(object), registered_class<T>::id,
                     dynamic.first, dynamic.second, nullptr,
                     static_cast<const tarnsel::Lifeline*>(object)->Life(), true, Owner::Engine});
    }

    // Makes the value that a Lua constructor call builds (self, the first
    // argument of an "__init") the owner of object.
    template <class T>
    static void construct(const luabind::argument& self, std::unique_ptr<T> object)
    {
        using luabind::detail::registered_class;
        std::weak_ptr<char> life;
        if constexpr (std::is_base_of_v<tarnsel::Lifeline, T>) life = object->Life();
        T* naked = object.get();
        install(self, {naked, registered_class<T>::id, registered_class<T>::id, naked, &destroy<T>,
                       life, std::is_base_of_v<tarnsel::Lifeline, T>, Owner::Script});
        object.release();
    }

    // The holder of the value at index; null for any other value.
    static ScriptHolder* at(lua_State* state, int index);
    // The name scripts know the class by; null for a class not registered.
    static const char* className(lua_State* state, luabind::detail::class_id id);

    ~ScriptHolder() override;
    ScriptHolder(const ScriptHolder&) = delete;
    ScriptHolder& operator=(const ScriptHolder&) = delete;

    // The object as the class target; a Lua error (an exception the binding
    // turns into one) once a watched object is gone.
    std::pair<void*, int> get(const luabind::detail::cast_graph& casts,
                              luabind::detail::class_id target) const override;
    // What the binding library's own adopt does: hands the object over, and
    // refuses, by an exception, a value that does not own its object.
    void release() override;

    Owner owner() const { return m_owner; }
    // False once the object is gone; always true for a class without a
    // lifeline, whose objects only ever belong to their script.
    bool alive() const { return !m_watched || !m_life.expired(); }
    // Whether the value stands for the object of that life (not for another
    // made later at the same address).
    bool watches(const std::weak_ptr<char>& life) const;
    // The script's object passes to the native owner that has accepted it:
    // collecting the value no longer deletes it, and the value tells from
    // now on when the new owner has deleted it.
    void handOver();
    const char* className() const { return m_className; }

private:
    struct Object {
        void* pointer;
        luabind::detail::class_id staticId;
        luabind::detail::class_id dynamicId;
        void* dynamicPointer;
        void (*destroy)(void*);
        std::weak_ptr<char> life;
        bool watched;
        Owner owner;
    };

    ScriptHolder(Object object, const char* className);

    template <class T>
    static void destroy(void* object)
    {
        delete static_cast<T*>(object);
    }

    static void push(lua_State* state, Object object);
    static void install(const luabind::argument& self, Object object);
    static void install(luabind::detail::object_rep* value, Object object);
    // The binding library compares two values of a class by the objects
    // they hold, outside any call that could turn a released object's error
    // into a Lua error: the class's values compare here instead.
    static void guardEquality(lua_State* state, luabind::detail::class_rep* found);
    static int equal(lua_State* state);

    void* m_object;
    luabind::detail::class_id m_staticId;
    luabind::detail::class_id m_dynamicId;
    void* m_dynamicPointer;
    void (*m_destroy)(void*);
    std::weak_ptr<char> m_life;
    bool m_watched;
    Owner m_owner;
    const char* m_className;
};

namespace luabind {

// Pointers and references to objects with a lifeline reach scripts as
// handles; coming from scripts, they convert as the library's own do.
template <class T>
struct default_converter<
    T*, std::enable_if_t<std::is_base_of_v<tarnsel::Lifeline, T> && !std::is_const_v<T>>>
    : detail::pointer_converter {
    using detail::pointer_converter::apply;
    void apply(lua_State* state, T* object) { ScriptHolder::pushHandle(state, object); }
};

template <class T>
struct default_converter<
    T* const, std::enable_if_t<std::is_base_of_v<tarnsel::Lifeline, T> && !std::is_const_v<T>>>
    : default_converter<T*> {
};

template <class T>
struct default_converter<
    T&, std::enable_if_t<std::is_base_of_v<tarnsel::Lifeline, T> && !std::is_const_v<T>>>
    : detail::ref_converter {
    using detail::ref_converter::apply;
    void apply(lua_State* state, T& object) { ScriptHolder::pushHandle(state, &object); }
};

}  // namespace luabind
