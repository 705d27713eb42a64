// A folder where the game expects one of its XML files is refused with a
// line and the game goes on: the reader must never size a buffer from it.

#include "tests/support/SceneTestFixture.h"

#include "scenes/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using scenetest::SceneTest;
using scenetest::TestScene;

class XmlFileInPlaceTest : public SceneTest {};

TEST_F(XmlFileInPlaceTest, AFolderInPlaceOfTheSceneListIsRefused)
{
    std::filesystem::create_directories("data/scenes/scenes.xml");
    testing::internal::CaptureStdout();
    SceneManager manager;
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(manager.getSceneInfo("Hall"), nullptr);
    EXPECT_NE(out.find("WARNING: XML file <data/scenes/scenes.xml> is not a regular file, not read"),
              std::string::npos)
        << out;
    EXPECT_EQ(linesOf("WARNING"), std::vector<std::string>{"Can't find file data/scenes/scenes.xml to loading."});
}

TEST_F(XmlFileInPlaceTest, AFolderInPlaceOfASceneNodeFileIsRefused)
{
    std::filesystem::create_directories("data/scenes/init_Hall.xml");
    TestScene scene("Hall");
    testing::internal::CaptureStdout();
    scene.init();
    const std::string out = testing::internal::GetCapturedStdout();

    ASSERT_NE(scene.getCommonRoot(), nullptr);
    EXPECT_EQ(scene.getCommonRoot()->FirstChild(), nullptr);
    EXPECT_NE(out.find("WARNING: XML file <data/scenes/init_Hall.xml> is not a regular file, not read"),
              std::string::npos)
        << out;
    EXPECT_EQ(linesOf("ERROR"),
              std::vector<std::string>{"Can't find file data/scenes/init_Hall.xml while loading scene Hall"});
    scene.release();
}

}  // namespace
