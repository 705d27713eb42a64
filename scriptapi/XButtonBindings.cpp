#include "scriptapi/ScriptApi.h"

#include "app/log/Log.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrTextBox.h"
#include "scenes/XButton.h"
#include "scriptapi/NodeAdoption.h"
#include "scriptapi/ScriptConstructor.h"

#include <string>

#include <luabind/luabind.hpp>

namespace {

// A state or sound event from a script outside its constants is a mistake
// worth a line in the log, never a silent no-op.
bool isButtonState(int state, const char* call)
{
    if (state >= XButton::NORMAL && state < XButton::STATE_COUNT) return true;
    log_line(WARNING()) << call << ": no button state " << state << ", ignored";
    return false;
}

KrTextBox* getText(const XButton& button, int state)
{
    return isButtonState(state, "XButton.getText") ? button.getText(state) : nullptr;
}

void setTextColorBType(XButton& button, int state, int red, int green, int blue, int alpha)
{
    if (isButtonState(state, "XButton.setTextColorBType"))
        button.setTextColorBType(state, red, green, blue, alpha);
}

void setSoundName(XButton& button, int event, const std::string& name)
{
    if (event >= XButton::ON_PRESS && event < XButton::SOUND_EVENT_COUNT) {
        button.setSoundName(event, name);
        return;
    }
    log_line(WARNING()) << "XButton.setSoundName: no sound event " << event << ", ignored";
}

// The button's own Lua value, not a second value for the same object: a
// second value would not own a button the script made, so addNode could not
// hand it to the tree and a collection would delete it from under the tree.
luabind::object getRoot(const luabind::object& self)
{
    return self;
}

// The button takes the script's ownership of an icon only with the icon: a
// node it refuses (another node's, or one above it) stays with its owner,
// the script's own to be collected with its value.
void setIcon(XButton& button, const luabind::argument& icon)
{
    adoptNode<KrImNode>(icon, "XButton.setIcon", [&](KrImNode* taken) {
        const bool accepted = button.acceptsIcon(taken);
        button.setIcon(taken);
        return accepted;
    });
}

void setText(XButton& button, const std::string& text)
{
    button.setText(text);
}

void setBoxedText(XButton& button, int width, int height, int alignment, const std::string& font,
                  const std::string& text)
{
    button.setText(width, height, alignment, font, text);
}

}  // namespace

// XButton names KrImNode as its base: luabind types a returned node by its
// most derived registered class, so a button found in the tree arrives as an
// XButton, and only with that base do the node methods and addNode take it.
// setIcon and setEnabled are bound through the virtual operations, so a
// subclass's override answers.
luabind::scope registerXButtonBindings()
{
    using luabind::value;
    return luabind::class_<XButton, KrImNode>("XButton")
        .def("__init", &scriptConstructor<XButton>)
        .enum_("ACCEL_KEY")[
            value("TAB", XButton::TAB),
            value("ENTER", XButton::ENTER),
            value("ESCAPE", XButton::ESCAPE),
            value("SPACE", XButton::SPACE),
            value("NUM_0", XButton::NUM_0),
            value("NUM_1", XButton::NUM_1),
            value("NUM_2", XButton::NUM_2),
            value("NUM_3", XButton::NUM_3),
            value("NUM_4", XButton::NUM_4),
            value("NUM_5", XButton::NUM_5),
            value("NUM_6", XButton::NUM_6),
            value("NUM_7", XButton::NUM_7),
            value("NUM_8", XButton::NUM_8),
            value("NUM_9", XButton::NUM_9),
            value("F1", XButton::F1),
            value("F10", XButton::F10)
        ]
        .enum_("BUTTON_STATE")[
            value("NORMAL", XButton::NORMAL),
            value("NORMAL_PRESSED", XButton::NORMAL_PRESSED),
            value("NORMAL_HIGHLIGHTED", XButton::NORMAL_HIGHLIGHTED),
            value("NORMAL_DISABLED", XButton::NORMAL_DISABLED),
            value("SELECTED", XButton::SELECTED),
            value("SELECTED_PRESSED", XButton::SELECTED_PRESSED),
            value("SELECTED_HIGHLIGHTED", XButton::SELECTED_HIGHLIGHTED),
            value("SELECTED_DISABLED", XButton::SELECTED_DISABLED)
        ]
        .enum_("SOUND_EVENT")[
            value("ON_PRESS", XButton::ON_PRESS),
            value("ON_MOUSE_IN", XButton::ON_MOUSE_IN),
            value("ON_SELECT", XButton::ON_SELECT),
            value("ON_DESELECT", XButton::ON_DESELECT)
        ]
        .def("setAccelerator", &XButton::setAccelerator)
        .def("getRoot", &getRoot)
        .def("getWidth", &XButton::getWidth)
        .def("getHeight", &XButton::getHeight)
        .def("setSoundName", &setSoundName)
        .def("setSensorPos", &XButton::setSensorPos)
        .def("setSensorSize", &XButton::setSensorSize)
        .def("setSensorAngle", &XButton::setSensorAngle)
        .def("setIcon", &setIcon)
        .def("setSelectable", &XButton::setSelectable)
        .def("setSelected", &XButton::setSelected)
        .def("setEnabled", &XButton::setEnabled)
        .def("setText", &setText)
        .def("setText", &setBoxedText)
        .def("setTextColor", &XButton::setTextColor)
        .def("setTextColorBType", &setTextColorBType)
        .def("setTextRotation", &XButton::setTextRotation)
        .def("getText", &getText)
        .def("setToolTipText", &XButton::setToolTipText)
        .def("setID", &XButton::setID)
        .def("getID", &XButton::getID);
}
