#include "scriptapi/ScriptApi.h"

#include "scenes/CutScene.h"
#include "scenes/SceneDialog.h"

#include <luabind/luabind.hpp>

luabind::scope registerSceneDialogBindings()
{
    return luabind::class_<SceneDialog, CutScene>("SceneDialog").def("loadDialog", &SceneDialog::loadDialog);
}
