// The two-person dialog as scripts see it: made by the scene manager, typed
// as a dialog, filled by loadDialog, carrying the scene's methods.
#include "scenes/SceneDialog.h"
#include "scenes/SceneManager.h"
#include "tests/scriptapi/ScriptNodeClasses.h"
#include "tests/scriptapi/ScriptSceneManagerTest.h"
#include "tests/support/SceneTestFixture.h"

#include <luabind/object.hpp>

#include <filesystem>
#include <memory>

namespace {

using scenetest::nodeOf;

class SceneDialogBindingsTest : public ScriptSceneManagerTest {
protected:
    void writeData() override
    {
        std::filesystem::create_directories("data/scenes/dialog/dialogs");
        writeFile("data/scenes/scenes.xml",
                  "<Scenes><Scene id=\"SceneDialog\" dataFolder=\"dialog/\" modal=\"1\"/></Scenes>");
        writeFile("data/scenes/dialog/init_SceneDialog.xml",
                  "<Scene><Node name=\"pers_left_Ada\"/><Node name=\"pers_right_Bo\"/></Scene>");
        writeFile("data/scenes/dialog/dialogs/dialog_talk.xml",
                  "<Dialog left=\"Ada\" right=\"Bo\"><Line pers=\"Ada\" text=\"T.ONE\"/>"
                  "<Line pers=\"Bo\" text=\"T.TWO\"/></Dialog>");
    }
};

TEST_F(SceneDialogBindingsTest, TheFactoryMakesTheDialogAndLoadDialogReadsItsFile)
{
    // Asked for again, the factory resets the dialog: scripts load theirs
    // after it.
    run("again = scenes:createSceneDialog()\n"
        "dialog = scenes:createSceneDialog()\n"
        "dialog:loadDialog('talk')\n"
        "asCut = scenes:getCutScene('SceneDialog')\n"
        "portrait = dialog:getNodeByName('pers_right_Bo')");

    auto* made = dynamic_cast<SceneDialog*>(m_manager->getScene("SceneDialog"));
    ASSERT_NE(made, nullptr);
    const auto dialogOf = [this](const char* global) {
        return luabind::object_cast_nothrow<SceneDialog*>(luabind::globals(state())[global]).get_value_or(nullptr);
    };
    EXPECT_EQ(dialogOf("dialog"), made);
    EXPECT_EQ(dialogOf("again"), made);
    // Found as a cut-scene, it is still typed as the dialog it is.
    EXPECT_EQ(dialogOf("asCut"), made);
    EXPECT_EQ(made->getDialogName(), "talk");
    ASSERT_EQ(made->getLines().size(), 2u);
    EXPECT_EQ(made->getLines()[1]->side, DialogLine::RIGHT);
    EXPECT_EQ(nodeOf(state(), "portrait"), made->getRightPortrait());
    EXPECT_TRUE(made->getRightPortrait()->IsVisible(0));
}

}  // namespace
