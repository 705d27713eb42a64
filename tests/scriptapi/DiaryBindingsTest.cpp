// The diary as scripts see it: made by the scene manager's factory, typed as
// a diary, carrying the scene's methods.
#include "scenes/Diary.h"
#include "scenes/SceneManager.h"
#include "tests/scriptapi/ScriptNodeClasses.h"
#include "tests/scriptapi/ScriptSceneManagerTest.h"
#include "tests/support/SceneTestFixture.h"

#include <luabind/object.hpp>

#include <filesystem>
#include <memory>

namespace {

using scenetest::nodeOf;

class DiaryBindingsTest : public ScriptSceneManagerTest {
protected:
    void writeData() override
    {
        writeFile("data/scenes/scenes.xml", "<Scenes><Scene id=\"Diary\"/></Scenes>");
    }
};

TEST_F(DiaryBindingsTest, TheFactoryMakesTheDiaryThatCarriesTheScenesMethods)
{
    run("scenes:setDiaryRange(1, 2, 4)\n"
        "diary = scenes:createDiary()\n"
        "again = scenes:getScene('Diary')\n"
        "root = diary:getRoot()");

    Diary* made = m_manager->getDiary();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(luabind::object_cast_nothrow<Diary*>(luabind::globals(state())["diary"]).get_value_or(nullptr), made);
    EXPECT_EQ(luabind::object_cast_nothrow<Diary*>(luabind::globals(state())["again"]).get_value_or(nullptr), made);
    EXPECT_EQ(nodeOf(state(), "root"), made->getRoot());
    EXPECT_EQ(evaluate("scenes:createDiary() == diary"), "true");
}

}  // namespace
