// A tooltip in a scene, shown and hidden by the scene's timed events
// through expression links of its node file, on a clock the test moves.
#include "scenes/Tooltip.h"

#include "engine/nodes/KrTextBox.h"
#include "engine/resources/KrResourceVault.h"
#include "tests/support/ExpressionTestFixture.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <filesystem>
#include <memory>
#include <string>

namespace {

using scenetest::ExpressionTest;
using scenetest::TestScene;

std::unique_ptr<KrResourceVault> fontVault()
{
    vaultwriter::VaultWriter writer;
    EXPECT_TRUE(writer.AddFont(fonttest::fixedAdvanceFont("FIXED")));
    const std::string bytes = writer.Bytes();
    auto vault = std::make_unique<KrResourceVault>();
    EXPECT_TRUE(vault->Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), nullptr, "font.dat"));
    return vault;
}

class TooltipSceneTest : public ExpressionTest {
protected:
    void SetUp() override
    {
        ExpressionTest::SetUp();
        setFontVault(m_fonts.get());
        std::filesystem::create_directories("data/scenes");
    }

    void TearDown() override
    {
        setFontVault(nullptr);
        ExpressionTest::TearDown();
    }

    std::unique_ptr<KrResourceVault> m_fonts = fontVault();
};

TEST_F(TooltipSceneTest, TimedSceneEventsShowAndHideATooltipWhenTheyAreDue)
{
    writeFile("data/scenes/init_Hall.xml",
              "<Scene><Tooltip name='Hint' type='hint' textId='HINT.NONE'>"
              "<Textbox name='tooltipText' width='100' height='20' font='FIXED' align='left'/></Tooltip>"
              "<ExpressionNode name='_scene_on_event_show_hint'><Dst node='Hint' visible='1'/></ExpressionNode>"
              "<ExpressionNode name='_scene_on_event_hide_hint'><Dst node='Hint' visible='0'/></ExpressionNode>"
              "</Scene>");
    TestScene scene("Hall");
    scene.init();
    auto* tip = dynamic_cast<Tooltip*>(scene.getNodeByName("Hint"));
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(tip->getTextBox(), nullptr);
    EXPECT_EQ(tip->getTextBox()->GetLineText(0), "HINT.NONE");
    EXPECT_FALSE(tip->IsVisible(0)) << "linking ran the show link, then the hide link";

    scene.onNodeEvent("show_hint", 0.5f);
    scene.onNodeEvent("hide_hint", 1.5f);
    const float dt = 0.1f;
    for (int frame = 1; frame <= 20; ++frame) {
        scene.now = frame * dt;
        scene.update(dt);
        const bool due = scene.now >= 0.5f - 1e-4f && scene.now < 1.5f - 1e-4f;
        EXPECT_EQ(tip->IsVisible(0), due) << "at " << scene.now << " s";
        EXPECT_EQ(tip->IsVisible(1), due) << "at " << scene.now << " s";
    }
    EXPECT_TRUE(linesOf("ERROR").empty()) << allLinesOf("ERROR");
    scene.release();
}

}  // namespace
