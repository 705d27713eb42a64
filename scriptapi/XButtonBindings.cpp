#include "scriptapi/ScriptApi.h"

#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrTextBox.h"
#include "scenes/XButton.h"
#include "scriptapi/NodeAdoption.h"
#include "scriptapi/ScriptConstructor.h"
#include "scriptapi/ScriptWholeNumber.h"

#include <optional>
#include <string>

#include <luabind/luabind.hpp>

namespace {

// A state or sound event from a script outside its constants is a mistake
// worth a line in the log, never a silent no-op.
std::optional<int> buttonState(lua_Number state, const char* call)
{
    return scriptWholeNumber(state, XButton::NORMAL, XButton::STATE_COUNT - 1, call,
                             "button state");
}

KrTextBox* getText(const XButton& button, lua_Number state)
{
    const auto checked = buttonState(state, "XButton.getText");
    return checked ? button.getText(*checked) : nullptr;
}

void setTextColorBType(XButton& button, lua_Number state, int red, int green, int blue, int alpha)
{
    if (const auto checked = buttonState(state, "XButton.setTextColorBType"))
        button.setTextColorBType(*checked, red, green, blue, alpha);
}

void setSoundName(XButton& button, lua_Number event, const std::string& name)
{
    if (const auto checked =
            scriptWholeNumber(event, XButton::ON_PRESS, XButton::SOUND_EVENT_COUNT - 1,
                              "XButton.setSoundName", "sound event"))
        button.setSoundName(*checked, name);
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
