#include "scriptapi/ScriptApi.h"

#include "app/TextManager.h"

#include <luabind/luabind.hpp>

#include <string>

namespace {

std::string getText(const std::string& id)
{
    return TextManager::getInstance()->getText(id);
}

}  // namespace

luabind::scope registerTextBindings()
{
    return luabind::def("getText", &getText);
}
