#include "scriptapi/ScriptApi.h"

#include "scenes/XButton.h"
#include "scenes/XButtonText.h"

#include <luabind/luabind.hpp>

// A nil text id lays out empty texts; a nil button does nothing.
luabind::scope registerXButtonTextBindings()
{
    return luabind::def("initXButtonText", &initXButtonText),
           luabind::def("initXButtonTextUnshifted", &initXButtonTextUnshifted);
}
