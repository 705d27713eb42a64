#include "engine/nodes/KrImNode.h"
#include "hiddenobject/TaskBar.h"
#include "hiddenobject/TaskHint.h"
#include "scriptapi/ScriptApi.h"

#include <luabind/luabind.hpp>

luabind::scope registerTaskBarBindings()
{
    using namespace luabind;
    return class_<TaskHint>("TaskHint")
               .def("getContourIcon", &TaskHint::getContourIcon)
               .def("getObjectIcon", &TaskHint::getObjectIcon),
           class_<TaskBar>("TaskBar")
               .def("getCurrentTaskIndex", &TaskBar::getCurrentTaskIndex)
               .def("getTasksQuantity", &TaskBar::getTasksQuantity)
               .def("getTaskHint", &TaskBar::getTaskHint);
}
