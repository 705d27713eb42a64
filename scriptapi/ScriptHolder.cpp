#include "scriptapi/ScriptHolder.h"

#include <luabind/detail/class_rep.hpp>

#include <new>
#include <stdexcept>
#include <string>

namespace {

luabind::detail::class_rep* registeredClass(lua_State* state, luabind::detail::class_id id)
{
    lua_rawgetp(state, LUA_REGISTRYINDEX, &luabind::detail::class_map_tag);
    const auto* classes = static_cast<const luabind::detail::class_map*>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    return classes ? classes->get(id) : nullptr;
}

}  // namespace

ScriptHolder::ScriptHolder(Object object, const char* className)
    : luabind::detail::instance_holder(false),
      m_object(object.pointer),
      m_staticId(object.staticId),
      m_dynamicId(object.dynamicId),
      m_dynamicPointer(object.dynamicPointer),
      m_destroy(object.destroy),
      m_life(std::move(object.life)),
      m_watched(object.watched),
      m_owner(object.owner),
      m_className(className)
{
}

ScriptHolder::~ScriptHolder()
{
    // An object that native code deleted while it was still the script's
    // (a node deleted with its parent) is not deleted a second time.
    if (m_owner == Owner::Script && alive()) m_destroy(m_object);
}

ScriptHolder* ScriptHolder::at(lua_State* state, int index)
{
    luabind::detail::object_rep* value = luabind::detail::get_instance(state, index);
    if (!value) return nullptr;
    return static_cast<ScriptHolder*>(
        value->get_instance(luabind::detail::registered_class<ScriptHolder>::id).first);
}

const char* ScriptHolder::className(lua_State* state, luabind::detail::class_id id)
{
    const luabind::detail::class_rep* found = registeredClass(state, id);
    return found ? found->name() : nullptr;
}

std::pair<void*, int> ScriptHolder::get(const luabind::detail::cast_graph& casts,
                                        luabind::detail::class_id target) const
{
    // How at finds the holder behind a value.
    if (target == luabind::detail::registered_class<ScriptHolder>::id)
        return {const_cast<ScriptHolder*>(this), 0};
    if (!alive()) throw std::runtime_error(std::string("the ") + m_className + " was released");
    return casts.cast(m_object, m_staticId, target, m_dynamicId, m_dynamicPointer);
}

void ScriptHolder::release()
{
    if (m_owner != Owner::Script)
        throw std::runtime_error(std::string("the ") + m_className +
                                 " is not the script's to hand over");
    handOver();
}

bool ScriptHolder::watches(const std::weak_ptr<char>& life) const
{
    return !m_life.owner_before(life) && !life.owner_before(m_life);
}

void ScriptHolder::handOver()
{
    m_owner = Owner::HandedOver;
}

void ScriptHolder::push(lua_State* state, Object object)
{
    luabind::detail::class_rep* found = registeredClass(state, object.dynamicId);
    if (!found) found = registeredClass(state, object.staticId);
    if (!found) throw std::runtime_error("Trying to use unregistered class");
    guardEquality(state, found);
    install(luabind::detail::push_new_instance(state, found), std::move(object));
}

void ScriptHolder::install(const luabind::argument& self, Object object)
{
    auto* value = luabind::touserdata<luabind::detail::object_rep>(self);
    guardEquality(self.interpreter(), value->crep());
    install(value, std::move(object));
}

void ScriptHolder::guardEquality(lua_State* state, luabind::detail::class_rep* found)
{
    lua_rawgeti(state, LUA_REGISTRYINDEX, found->metatable_ref());
    lua_getfield(state, -1, "__eq");
    if (lua_tocfunction(state, -1) == &equal) {
        lua_pop(state, 2);
        return;
    }
    // The library's own comparison stays for values of other holders.
    lua_pushcclosure(state, &equal, 1);
    lua_setfield(state, -2, "__eq");
    lua_pop(state, 1);
}

int ScriptHolder::equal(lua_State* state)
{
    const ScriptHolder* first = at(state, 1);
    const ScriptHolder* second = at(state, 2);
    if (first || second) {
        // A released object equals no other value; two values of live
        // objects are equal when they hold the same object.
        const bool same = first && second && first->alive() && second->alive() &&
                          first->m_dynamicPointer == second->m_dynamicPointer;
        lua_pushboolean(state, same || lua_rawequal(state, 1, 2));
        return 1;
    }
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, 1);
    return 1;
}

void ScriptHolder::install(luabind::detail::object_rep* value, Object object)
{
    void* storage = value->allocate(sizeof(ScriptHolder));
    value->set_instance(new (storage) ScriptHolder(std::move(object), value->crep()->name()));
}
