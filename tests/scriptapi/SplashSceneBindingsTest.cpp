// The splash scene as scripts see it: made by the scene manager, typed as a
// splash scene, carrying the scene's methods.
#include "scenes/SplashScene.h"
#include "scenes/SceneManager.h"
#include "tests/scriptapi/ScriptNodeClasses.h"
#include "tests/scriptapi/ScriptSceneManagerTest.h"
#include "tests/support/SceneTestFixture.h"

#include <luabind/object.hpp>

#include <filesystem>
#include <memory>

namespace {

using scenetest::nodeOf;

class SplashSceneBindingsTest : public ScriptSceneManagerTest {
protected:
    void writeData() override
    {
        writeFile("data/scenes/scenes.xml", "<Scenes><Scene id=\"Splash\"/></Scenes>");
    }
};

TEST_F(SplashSceneBindingsTest, TheFactoryMakesASplashSceneThatCarriesTheScenesMethods)
{
    run("intro = scenes:createSplashScene('Splash')\n"
        "again = scenes:getScene('Splash')\n"
        "root = intro:getRoot()\n"
        "missing = scenes:getScene('Nowhere')");

    SplashScene* made = dynamic_cast<SplashScene*>(m_manager->getScene("Splash"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(luabind::object_cast_nothrow<SplashScene*>(luabind::globals(state())["intro"]).get_value_or(nullptr),
              made);
    EXPECT_EQ(luabind::object_cast_nothrow<SplashScene*>(luabind::globals(state())["again"]).get_value_or(nullptr),
              made);
    EXPECT_EQ(nodeOf(state(), "root"), made->getRoot());
    EXPECT_EQ(evaluate("missing"), "nil");
}

}  // namespace
