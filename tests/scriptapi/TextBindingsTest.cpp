// The text table's lookup as scripts call it.
#include "tests/support/LuaManagerTestFixture.h"

#include "app/TextManager.h"
#include "tools/texttable/TextTableWriter.h"

#include <string>

namespace {

using TextBindingsTest = LuaManagerTestFixture;

TEST_F(TextBindingsTest, GetTextGivesTheTableTextOrElseTheId)
{
    texttable::TextTableWriter table;
    table.Add("APP.CAPTION", "Demo caption");
    table.Add("MENU.PLAY", "Play \xe9t\xe9");
    std::string error;
    ASSERT_TRUE(table.WriteFile("text.dat", error)) << error;
    ASSERT_TRUE(TextManager::getInstance()->load("text.dat"));

    start(std::string(plainStartup) + "startupCaption = getText('APP.CAPTION')\n");
    EXPECT_EQ(evaluate("startupCaption"), "Demo caption");
    EXPECT_EQ(evaluate("getText('MENU.PLAY')"), "Play \xe9t\xe9");
    EXPECT_EQ(evaluate("getText('NO.SUCH.ID')"), "NO.SUCH.ID");
    EXPECT_EQ(evaluate("getText('')"), "");
}

}  // namespace
