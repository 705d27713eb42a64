// The demo's own start-up script, run from the demo's folder as the game runs it.
#include "tests/support/LuaManagerTestFixture.h"

#include "app/TextManager.h"
#include "tests/support/ScopedWorkingFolder.h"

namespace {

using LuaDemoScriptTest = LuaManagerTestFixture;

TEST_F(LuaDemoScriptTest, StartsAndAnswersStartWithTheCaption)
{
    testsupport::ScopedWorkingFolder demo(DEMO_DIR);
    ASSERT_TRUE(demo.entered());
    // Without the built table the caption is its id, as in the game.
    TextManager::getInstance()->load("data/eng/text.dat");
    LuaManager* manager = LuaManager::getInstance();

    EXPECT_TRUE(manager->call("start"));
    EXPECT_FALSE(manager->compile("(a, b) return 1 end").empty());
    EXPECT_EQ(allLinesOf("lua").find("LUA ERROR"), std::string::npos) << allLinesOf("lua");
    const std::vector<std::string> lines = linesOf("lua");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("init: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "start: " + TextManager::getInstance()->getText("APP.CAPTION"));
}

}  // namespace
