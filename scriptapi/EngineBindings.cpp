#include "scriptapi/ScriptApi.h"

#include "engine/KrColorTransform.h"
#include "engine/KrEngine.h"
#include "engine/nodes/KrBox.h"
#include "engine/resources/KrBoxResource.h"
#include "engine/resources/KrFontResource.h"
#include "engine/nodes/KrImNode.h"
#include "engine/KrRGBA.h"
#include "engine/resources/KrResourceVault.h"
#include "engine/nodes/KrSprite.h"
#include "engine/resources/KrSpriteResource.h"
#include "engine/nodes/KrTextBox.h"
#include "engine/nodes/KrUVSprite.h"
#include "engine/widgets/KrButton.h"
#include "engine/widgets/KrPushButton.h"
#include "engine/widgets/KrScheme.h"
#include "engine/widgets/KrTextWidget.h"
#include "engine/widgets/KrToggleButton.h"
#include "engine/widgets/KrWidget.h"
#include "engine/widgets/XKrTextWidget.h"
#include "engine/KrWindows.h"
#include "scenes/NodeTreeFunctions.h"
#include "scriptapi/NodeAdoption.h"
#include "scriptapi/ScriptConstructor.h"

#include <cstdint>
#include <memory>
#include <string>

#include <luabind/luabind.hpp>

namespace {

// Scripts pass the alpha as a plain number; as for a byte, only its low eight
// bits count, so 256 is 0 and -1 is 255.
int lowByte(int value)
{
    return static_cast<std::uint8_t>(value);
}

// The adapters below take a node that may be nil (a failed look-up in a
// script): they change nothing then.

// Keeps the colour multipliers and offsets a script set earlier: only the
// blend flag and the alpha change.
void setAdditive(KrImNode* node, bool additive, int alpha)
{
    if (!node) return;
    KrColorTransform color = node->CTransform(0);
    color.SetAdditive(additive);
    color.SetAlpha(lowByte(alpha));
    node->SetColor(color, KR_ALL_WINDOWS);
}

void setUniformNodeScale(KrImNode* node, float scale)
{
    if (node) node->SetUniformScale(scale);
}

void setNodeScale(KrImNode* node, float scaleX, float scaleY)
{
    if (node) node->SetScale(scaleX, scaleY, KR_ALL_WINDOWS);
}

// Scripts give the buttons' size before their scheme.
void makePushButton(const luabind::argument& self, int width, int height, const KrScheme& scheme)
{
    constructScriptObject(self, std::make_unique<KrPushButton>(scheme, width, height));
}

void makeToggleButton(const luabind::argument& self, int width, int height, const KrScheme& scheme)
{
    constructScriptObject(self, std::make_unique<KrToggleButton>(scheme, width, height));
}

// A node the script made passes to the tree once the tree has linked it, so
// that a collection no longer deletes it from under the tree.
void linkScriptNode(const luabind::argument& node, KrImNode* parent, const char* call,
                    bool (*link)(KrImNode*, KrImNode*))
{
    adoptNode<KrImNode>(node, call, [&](KrImNode* taken) { return taken && link(taken, parent); });
}

void addScriptNode(const luabind::argument& node, KrImNode* parent)
{
    linkScriptNode(node, parent, "addNode", &addNode);
}

void addScriptNodeAdopt(const luabind::argument& node, KrImNode* parent)
{
    linkScriptNode(node, parent, "addNodeAdopt", &addNodeAdopt);
}

}  // namespace

// Sprites and boxes name KrImNode, not KrImage, as their base: every node
// method works on them, and a node found by name arrives as the most derived
// of these classes.
// Buttons and text widgets name KrImNode too, though KrWidget is registered:
// in Lua a button is no KrWidget.
// The float forms of SetVisible and SetTraceable and the virtual SetColor are
// bound through member pointers, so subclasses' overrides answer.
luabind::scope registerEngineBindings()
{
    using luabind::class_;
    using luabind::constructor;
    using luabind::def;
    return class_<KrEngine>("KrEngine"),
           class_<KrResourceVault>("KrResourceVault")
               .def("GetSpriteResource", &KrResourceVault::GetSpriteResource)
               .def("GetFontResource", &KrResourceVault::GetFontResource),
           class_<KrScheme>("KrScheme")
               .def(constructor<KrFontResource*>()),
           class_<KrRGBA>("KrRGBA")
               .def(constructor<>())
               .def(constructor<int, int, int, int>())
               .def("Set", &KrRGBA::Set),
           class_<KrColorTransform>("KrColorTransform")
               .def(constructor<>())
               .def(constructor<const KrRGBA&>())
               .def("SetIdentity", &KrColorTransform::SetIdentity)
               .def("Brighten", &KrColorTransform::Brighten)
               .def("Darken", &KrColorTransform::Darken)
               .def("SetRed", &KrColorTransform::SetRed)
               .def("SetGreen", &KrColorTransform::SetGreen)
               .def("SetBlue", &KrColorTransform::SetBlue)
               .def("SetAlpha", &KrColorTransform::SetAlpha)
               .def("SetColor", &KrColorTransform::SetColor),
           class_<KrFontResource>("KrFontResource"),
           class_<KrSpriteResource>("KrSpriteResource"),
           class_<KrBoxResource>("KrBoxResource")
               .enum_("BoxType")[
                   luabind::value("OUTLINE", KrBoxResource::OUTLINE),
                   luabind::value("FILL", KrBoxResource::FILL),
                   luabind::value("CROSSHAIR", KrBoxResource::CROSSHAIR)
               ],
           class_<KrImNode>("KrImNode")
               .def("__init", &scriptConstructor<KrImNode>)
               .def("SetVisible", static_cast<void (KrImNode::*)(float, int)>(&KrImNode::SetVisible))
               .def("SetTraceable", static_cast<void (KrImNode::*)(float, int)>(&KrImNode::SetTraceable))
               .def("SetPos", &KrImNode::SetPos)
               .def("SetRotX", &KrImNode::SetRotX)
               .def("SetRotY", &KrImNode::SetRotY)
               .def("SetRotZ", &KrImNode::SetRotZ)
               .def("SetScale", &KrImNode::SetScale)
               .def("SetZDepth", &KrImNode::SetZDepth)
               .def("SetColor", &KrImNode::SetColor)
               .def("SetNodeName", &KrImNode::SetNodeName)
               .def("SetNodeId", &KrImNode::SetNodeId)
               .def("Visible", &KrImNode::Visible)
               .def("Traceable", &KrImNode::Traceable)
               .def("X", &KrImNode::X)
               .def("Y", &KrImNode::Y)
               .def("RotX", &KrImNode::RotX)
               .def("RotY", &KrImNode::RotY)
               .def("RotZ", &KrImNode::RotZ)
               .def("ScaleX", &KrImNode::ScaleX)
               .def("ScaleY", &KrImNode::ScaleY)
               .def("ZDepth", &KrImNode::ZDepth)
               .def("CTransform", &KrImNode::CTransform)
               .def("NodeName", &KrImNode::NodeName)
               .def("NodeId", &KrImNode::NodeId),
           class_<KrWidget, KrImNode>("KrWidget"),
           class_<KrTextBox, KrImNode>("KrTextBox")
               .def("__init", &scriptConstructor<KrTextBox, KrFontResource*, int, int, int, int>)
               .enum_("Alignment")[
                   luabind::value("LEFT", KrTextBox::LEFT),
                   luabind::value("CENTER", KrTextBox::CENTER),
                   luabind::value("RIGHT", KrTextBox::RIGHT),
                   luabind::value("TOP", KrTextBox::TOP),
                   luabind::value("VCENTER", KrTextBox::VCENTER),
                   luabind::value("BOTTOM", KrTextBox::BOTTOM)
               ]
               .def("SetText", &KrTextBox::SetText)
               .def("SetTextMultiLine", &KrTextBox::SetTextMultiLine)
               .def("SetTextMultiLineColoredW", &KrTextBox::SetTextMultiLineColoredW)
               .def("SetTextMultiLineColored", &KrTextBox::SetTextMultiLineColored)
               .def("getLineWidth", &KrTextBox::getLineWidth),
           class_<KrBox, KrImNode>("KrBox")
               .def("__init", &scriptConstructor<KrBox, int, int, const KrRGBA&, int>)
               .def("__init", &scriptConstructor<KrBox, KrBoxResource*>),
           class_<KrButton, KrImNode>("KrButton"),
           class_<KrPushButton, KrButton>("KrPushButton")
               .def("__init", &makePushButton)
               .def("SetText", &KrPushButton::SetText),
           class_<KrSprite, KrImNode>("KrSprite")
               .def("__init", &scriptConstructor<KrSprite, KrSpriteResource*>)
               .def("SetAction", static_cast<void (KrSprite::*)(const std::string&)>(&KrSprite::SetAction))
               .def("SetAction", static_cast<void (KrSprite::*)(std::int32_t)>(&KrSprite::SetAction))
               .def("getUOfffsetFloat", &KrSprite::getUOfffsetFloat)
               .def("getVOffsetFloat", &KrSprite::getVOffsetFloat)
               .def("setUvOffsetFloat", &KrSprite::setUvOffsetFloat),
           class_<KrUVSprite, KrSprite>("KrUVSprite")
               .def("__init", &scriptConstructor<KrUVSprite, KrSpriteResource*>)
               .def("SetWidth", &KrUVSprite::SetWidth)
               .def("SetHeight", &KrUVSprite::SetHeight)
               .def("SetSize", &KrUVSprite::SetSize)
               .def("GetWidth", &KrUVSprite::GetWidth)
               .def("GetHeight", &KrUVSprite::GetHeight),
           class_<KrTextWidget, KrImNode>("KrTextWidget")
               .def("__init",
                    &scriptConstructor<KrTextWidget, int, int, bool, bool, bool, const KrScheme&>)
               .def("__init",
                    &scriptConstructor<KrTextWidget, int, int, int, bool, bool, bool, const KrScheme&>),
           class_<XKrTextWidget, KrTextWidget>("XKrTextWidget")
               .def("__init",
                    &scriptConstructor<XKrTextWidget, int, int, bool, bool, bool, const KrScheme&>)
               .def("__init",
                    &scriptConstructor<XKrTextWidget, int, int, int, bool, bool, bool, const KrScheme&>),
           class_<KrToggleButton, KrButton>("KrToggleButton")
               .def("__init", &makeToggleButton)
               .def("SetTextChar", &KrToggleButton::SetTextChar),
           def("setTextColor", &::setTextColor),
           def("setAdditive", &setAdditive),
           def("setNodeScale", &setUniformNodeScale),
           def("setNodeScale", &setNodeScale),
           def("addNode", &addScriptNode),
           def("addNodeAdopt", &addScriptNodeAdopt);
}
