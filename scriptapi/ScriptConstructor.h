#pragma once

#include "scriptapi/ScriptHolder.h"

#include <luabind/object.hpp>

#include <memory>
#include <utility>

// Lua constructors of the script API's classes. The value being constructed
// owns the object it makes (ScriptHolder), so that the script can hand it
// over once and notices when its new owner deleted it; the binding library's
// constructor<> would keep a bare pointer after a hand-over. Registered as
// "__init", several form one overload set as constructor<> would:
//
//   class_<KrSprite, KrImNode>("KrSprite").def("__init", &scriptConstructor<KrSprite,
//   KrSpriteResource*>)
template <class T, class... Args>
void scriptConstructor(const luabind::argument& self, Args... args)
{
    ScriptHolder::construct(self, std::make_unique<T>(std::forward<Args>(args)...));
}

// For a constructor whose parameters come in another order than the native
// constructor's, or that checks them first: an adapter registered as
// "__init" builds the object itself and hands it to the value being made.
//
//   void makeButton(const luabind::argument& self, int width, int height, const KrScheme& scheme)
//   {
//       constructScriptObject(self, std::make_unique<KrPushButton>(scheme, width, height));
//   }
template <class T>
void constructScriptObject(const luabind::argument& self, std::unique_ptr<T> instance)
{
    ScriptHolder::construct(self, std::move(instance));
}
