#include "scriptapi/ScriptApi.h"

#include "scenes/Scene.h"
#include "scenes/StartMenu.h"

#include <luabind/luabind.hpp>

luabind::scope registerStartMenuBindings()
{
    return luabind::class_<StartMenu, Scene>("StartMenu").def("setProfileName", &StartMenu::setProfileName);
}
