// The cut-scene as scripts see it: made by the scene manager, typed as a
// cut-scene, carrying the scene's methods.
#include "scenes/CutScene.h"
#include "scenes/SceneManager.h"
#include "tests/scriptapi/ScriptNodeClasses.h"
#include "tests/scriptapi/ScriptSceneManagerTest.h"
#include "tests/support/SceneTestFixture.h"

#include <luabind/object.hpp>

#include <filesystem>
#include <memory>

namespace {

using scenetest::nodeOf;

class CutSceneBindingsTest : public ScriptSceneManagerTest {
protected:
    void writeData() override
    {
        writeFile("data/scenes/scenes.xml", "<Scenes><Scene id=\"Intro\"/></Scenes>");
    }
};

TEST_F(CutSceneBindingsTest, TheFactoryMakesACutSceneThatCarriesTheScenesMethods)
{
    run("intro = scenes:createCutScene('Intro')\n"
        "again = scenes:getCutScene('Intro')\n"
        "root = intro:getRoot()\n"
        "missing = scenes:getCutScene('Outro')");

    CutScene* made = dynamic_cast<CutScene*>(m_manager->getScene("Intro"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(luabind::object_cast_nothrow<CutScene*>(luabind::globals(state())["intro"]).get_value_or(nullptr),
              made);
    EXPECT_EQ(luabind::object_cast_nothrow<CutScene*>(luabind::globals(state())["again"]).get_value_or(nullptr),
              made);
    EXPECT_EQ(nodeOf(state(), "root"), made->getRoot());
    EXPECT_EQ(evaluate("missing"), "nil");
}

}  // namespace
