#include "scriptapi/ScriptApi.h"

#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrSprite.h"
#include "engine/resources/KrSpriteResource.h"
#include "scenes/BarTraveller.h"
#include "scenes/Slider.h"
#include "scenes/SliderButton.h"
#include "scenes/SliderTraveller.h"
#include "scenes/XButton.h"
#include "scriptapi/ScriptAdoption.h"
#include "scriptapi/ScriptConstructor.h"

#include <luabind/luabind.hpp>
#include <luabind/object.hpp>

#include <memory>
#include <stdexcept>

namespace {

// One constructor, so that nil is no ambiguous call: the picture is a sprite
// resource, or a sprite whose resource the bar takes, since scripts reach
// resources only through the sprites of their scenes' node files. nil makes
// a bar that shows nothing, as a null resource does.
void makeBarTraveller(const luabind::argument& self, const luabind::object& picture, int height)
{
    if (luabind::type(picture) == LUA_TNIL) {
        constructScriptObject(
            self, std::make_unique<BarTraveller>(static_cast<KrSpriteResource*>(nullptr), height));
    } else if (const auto resource = luabind::object_cast_nothrow<KrSpriteResource*>(picture)) {
        constructScriptObject(self, std::make_unique<BarTraveller>(*resource, height));
    } else if (const auto sprite = luabind::object_cast_nothrow<KrSprite*>(picture)) {
        constructScriptObject(self, std::make_unique<BarTraveller>(*sprite, height));
    } else {
        throw std::invalid_argument(
            "BarTraveller: the picture must be a KrSpriteResource or a KrSprite");
    }
}

// The slider takes over the parts it gets and deletes them when it goes: a
// part the script does not own (handed over before, or native code's) is
// refused, since it would be deleted twice.
template <class Part, void (Slider::*set)(Part*)>
void setPart(Slider& slider, const luabind::argument& part, const char* call)
{
    adoptArgument<Part>(part, call, "the part belongs to another owner", EngineObject::Refused,
                        [&](Part* taken) {
                            (slider.*set)(taken);
                            return taken != nullptr;
                        });
}

void setLeftButton(Slider& slider, const luabind::argument& button)
{
    setPart<XButton, &Slider::setLeftButton>(slider, button, "Slider.setLeftButton");
}

void setRightButton(Slider& slider, const luabind::argument& button)
{
    setPart<XButton, &Slider::setRightButton>(slider, button, "Slider.setRightButton");
}

void setBackground(Slider& slider, const luabind::argument& node)
{
    setPart<KrImNode, &Slider::setBackground>(slider, node, "Slider.setBackground");
}

void setSliderTraveller(Slider& slider, const luabind::argument& traveller)
{
    setPart<SliderTraveller, &Slider::setSliderTraveller>(slider, traveller,
                                                          "Slider.setSliderTraveller");
}

}  // namespace

// A bar traveller is a traveller to scripts and nothing more: its only base
// is SliderTraveller, so its values pass where a traveller is wanted. A
// slider button names the game button and the traveller.
luabind::scope registerSliderBindings()
{
    using luabind::class_;
    return class_<SliderTraveller>("SliderTraveller"),
           class_<BarTraveller, SliderTraveller>("BarTraveller")
               .def("__init", &makeBarTraveller)
               .def("setSlideStep", &BarTraveller::setSlideStep),
           class_<SliderButton, luabind::bases<SliderTraveller, XButton>>("SliderButton")
               .def("__init", &scriptConstructor<SliderButton>),
           class_<Slider>("Slider")
               .def(luabind::constructor<>())
               .def("setLeftButton", &setLeftButton)
               .def("setRightButton", &setRightButton)
               .def("setBackground", &setBackground)
               .def("setSliderTraveller", &setSliderTraveller)
               .def("setWidth", &Slider::setWidth)
               .def("setHeight", &Slider::setHeight)
               .def("setStep", &Slider::setStep)
               .def("init", &Slider::init)
               .def("getRoot", &Slider::getRoot)
               .def("setValue", &Slider::setValue)
               .def("setValueFunction", &Slider::setValueFunction);
}
