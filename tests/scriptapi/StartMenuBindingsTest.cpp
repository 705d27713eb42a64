// The start menu as scripts see it: made by the scene manager, typed as a
// start menu whose shown name scripts set.
#include "engine/nodes/KrTextBox.h"
#include "scenes/StartMenu.h"
#include "tests/support/WindowTestFixture.h"

#include <luabind/object.hpp>

namespace {

class StartMenuBindingsTest : public windowtest::WindowTest {};

TEST_F(StartMenuBindingsTest, TheFactoryGivesAStartMenuWhoseNameScriptsSet)
{
    luabind::globals(state())["scenes"] = manager.get();
    run("menu = scenes:createStartMenu('Menu')\n"
        "menu:setProfileName('Guest')\n"
        "again = scenes:getScene('Menu')");
    auto* made = dynamic_cast<StartMenu*>(manager->getScene("Menu"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(luabind::object_cast_nothrow<StartMenu*>(luabind::globals(state())["again"]).get_value_or(nullptr), made);
    ASSERT_NE(made->getProfileNameBox(), nullptr);
    EXPECT_EQ(made->getProfileNameBox()->GetLineText(0), "Guest");
}

}  // namespace
