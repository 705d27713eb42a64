#pragma once

#include <luabind/detail/inheritance.hpp>
#include <luabind/detail/instance_holder.hpp>
#include <luabind/detail/object_rep.hpp>
#include <luabind/object.hpp>

#include <memory>
#include <utility>

// A Lua constructor whose parameters come in another order than the native
// constructor's: luabind's constructor<> passes them through as they stand.
// An adapter registered as "__init" builds the object itself and hands it to
// the Lua value being constructed, owned by that value as with constructor<>:
//
//   void makeButton(const luabind::argument& self, int width, int height, const KrScheme& scheme)
//   {
//       constructScriptObject(self, std::make_unique<KrPushButton>(scheme, width, height));
//   }
//   class_<KrPushButton, KrButton>("KrPushButton").def("__init", &makeButton)
template <class T>
void constructScriptObject(const luabind::argument& self, std::unique_ptr<T> instance)
{
    using Holder = luabind::detail::pointer_holder<std::unique_ptr<T>, T>;
    luabind::detail::object_rep* value = luabind::touserdata<luabind::detail::object_rep>(self);
    void* naked = instance.get();
    void* storage = value->allocate(sizeof(Holder));
    value->set_instance(
        new (storage) Holder(std::move(instance), luabind::detail::registered_class<T>::id, naked));
}
