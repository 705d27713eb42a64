#include "scriptapi/ScriptApi.h"

#include "scenes/DialogWindow.h"
#include "scenes/Scene.h"

#include <luabind/luabind.hpp>

luabind::scope registerDialogWindowBindings()
{
    return luabind::class_<DialogWindow, Scene>("DialogWindow")
        .def("setText", &DialogWindow::setText)
        .def("setTextAsIs", &DialogWindow::setTextAsIs)
        .def("setButtonText", &DialogWindow::setButtonText)
        .def("setButtonTextAsIs", &DialogWindow::setButtonTextAsIs);
}
