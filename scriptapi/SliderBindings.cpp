#include "scriptapi/ScriptApi.h"

#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrSprite.h"
#include "engine/resources/KrSpriteResource.h"
#include "scenes/BarTraveller.h"
#include "scenes/Slider.h"
#include "scenes/SliderButton.h"
#include "scenes/SliderTraveller.h"
#include "scenes/XButton.h"

#include <luabind/adopt_policy.hpp>
#include <luabind/luabind.hpp>

// The slider takes over the parts it gets: Lua no longer collects them, and
// a part Lua does not own is refused with a Lua error, since the slider
// deletes what it holds.
//
// luabind hands a bar traveller to scripts as its most derived registered
// class, so BarTraveller names both its bases: its values carry the sprite's
// node methods and pass where a SliderTraveller is wanted; a slider button
// likewise names the game button and the traveller.
luabind::scope registerSliderBindings()
{
    using luabind::adopt;
    using luabind::class_;
    using luabind::constructor;
    return class_<SliderTraveller>("SliderTraveller"),
           class_<BarTraveller, luabind::bases<KrSprite, SliderTraveller>>("BarTraveller")
               .def(constructor<KrSpriteResource*, int>())
               .def(constructor<KrSprite*, int>())
               .def("setSlideStep", &BarTraveller::setSlideStep),
           class_<SliderButton, luabind::bases<SliderTraveller, XButton>>("SliderButton").def(constructor<>()),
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
