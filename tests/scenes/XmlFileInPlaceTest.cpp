// A folder where the game expects one of its XML files is refused with a
// line and the game goes on: the reader must never size a buffer from it.

#include "tests/support/SceneTestFixture.h"

#include "scenes/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
    EXPECT_EQ(
        linesOf("WARNING"),
        std::vector<std::string>{"File data/scenes/scenes.xml is not a regular file, not read."});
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
              std::vector<std::string>{"File data/scenes/init_Hall.xml is not a regular file, "
                                       "not read while loading scene Hall"});
    scene.release();
}

// A file refused for what it holds is reported as refused, with the reason,
// never as missing: the author looking for it would find it in place.
TEST_F(XmlFileInPlaceTest, ADeeplyNestedSceneNodeFileIsReportedWithWhyItWasRefused)
{
    std::filesystem::create_directories("data/scenes");
    std::string deep = "<Scene>";
    for (int level = 0; level < 300; ++level) deep += "<Node>";
    std::ofstream("data/scenes/init_Hall.xml") << deep;
    TestScene scene("Hall");
    testing::internal::CaptureStdout();
    scene.init();
    testing::internal::GetCapturedStdout();

    EXPECT_EQ(linesOf("ERROR"),
              std::vector<std::string>{"File data/scenes/init_Hall.xml nests elements 301 deep, "
                                       "more than 256, not read while loading scene Hall"});
    scene.release();
}

}  // namespace
