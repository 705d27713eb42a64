#include "scriptapi/ScriptApi.h"

#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrSprite.h"
#include "engine/resources/KrSpriteResource.h"
#include "scenes/BarTraveller.h"
#include "scenes/Slider.h"
#include "scenes/SliderButton.h"
#include "scenes/SliderTraveller.h"
#include "scenes/XButton.h"
#include "scriptapi/ScriptConstructor.h"

#include <luabind/adopt_policy.hpp>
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

}  // namespace

// The slider takes over the parts it gets: Lua no longer collects them, and
// a part Lua does not own is refused with a Lua error, since the slider
// deletes what it holds.
//
// A bar traveller is a traveller to scripts and nothing more: its only base
// is SliderTraveller, so its values pass where a traveller is wanted. A
// slider button names the game button and the traveller.
luabind::scope registerSliderBindings()
{
    using luabind::adopt;
    using luabind::class_;
    using luabind::constructor;
    return class_<SliderTraveller>("SliderTraveller"),
           class_<BarTraveller, SliderTraveller>("BarTraveller")
               .def("__init", &makeBarTraveller)
               .def("setSlideStep", &BarTraveller::setSlideStep),
           class_<SliderButton, luabind::bases<SliderTraveller, XButton>>("SliderButton")
               .def(constructor<>()),
           class_<Slider>("Slider")
               .def(constructor<>())
               .def("setLeftButton", &Slider::setLeftButton, adopt(_2))
               .def("setRightButton", &Slider::setRightButton, adopt(_2))
               .def("setBackground", &Slider::setBackground, adopt(_2))
               .def("setSliderTraveller", &Slider::setSliderTraveller, adopt(_2))
               .def("setWidth", &Slider::setWidth)
               .def("setHeight", &Slider::setHeight)
               .def("setStep", &Slider::setStep)
               .def("init", &Slider::init)
               .def("getRoot", &Slider::getRoot)
               .def("setValue", &Slider::setValue)
               .def("setValueFunction", &Slider::setValueFunction);
}
