// initXButtonText and initXButtonTextUnshifted as scripts call them.
#include "engine/KrColorTransform.h"
#include "engine/KrRect.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/nodes/KrTextBox.h"
#include "engine/resources/KrResourceVault.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/XButton.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/LuaManagerTestFixture.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <luabind/luabind.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace {

// "button", a button of the test's own in a tree of the test's own, and the
// font "FIXED"; the text table is empty, so a text id reads as itself.
class XButtonTextBindingsTest : public LuaManagerTestFixture {
protected:
    void SetUp() override
    {
        LuaManagerTestFixture::SetUp();
        vaultwriter::VaultWriter writer;
        EXPECT_TRUE(writer.AddFont(fonttest::fixedAdvanceFont("FIXED")));
        const std::string bytes = writer.Bytes();
        EXPECT_TRUE(m_fonts.Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                 nullptr, "f.dat"));
        setFontVault(&m_fonts);
        setNodeTreeTarget(&m_tree, m_tree.OffsetRoot());
        m_tree.AddNode(nullptr, &m_button);
        start();
        luabind::globals(state())["button"] = &m_button;
    }

    void TearDown() override
    {
        LuaManagerTestFixture::TearDown();
        m_tree.RemoveNode(&m_button);
        setNodeTreeTarget(nullptr, nullptr);
        setFontVault(nullptr);
    }

    // Where a state's text sits, "x y".
    std::string placeOf(int state)
    {
        KrTextBox* box = m_button.getText(state);
        if (!box) return "none";
        return std::to_string(static_cast<int>(box->X(0))) + " " +
               std::to_string(static_cast<int>(box->Y(0)));
    }

    KrResourceVault m_fonts;
    KrNodeTree m_tree{nullptr, {KrRect(0, 0, 799, 599)}};
    XButton m_button;
};

// The pressed and every selected text sit one unit right and down; the
// disabled texts are grey.
TEST_F(XButtonTextBindingsTest, TextsAreLaidOutShiftedOrInPlace)
{
    run("initXButtonText(button, 'GO', 10, 20, 60, 10, 'FIXED', KrTextBox.LEFT)");
    const char* shifted[XButton::STATE_COUNT] = {"10 20", "11 21", "10 20", "10 20",
                                                 "11 21", "11 21", "11 21", "11 21"};
    for (int state = 0; state < XButton::STATE_COUNT; ++state) {
        SCOPED_TRACE(state);
        EXPECT_EQ(placeOf(state), shifted[state]);
        ASSERT_NE(m_button.getText(state), nullptr);
        EXPECT_EQ(m_button.getText(state)->GetLineText(0), "GO");
        const bool disabled =
            state == XButton::NORMAL_DISABLED || state == XButton::SELECTED_DISABLED;
        EXPECT_EQ(m_button.getText(state)->CTransform(0).Multipliers(),
                  disabled ? KrRGBA(155, 155, 155, 0) : KrRGBA(255, 255, 255, 0));
    }

    run("initXButtonTextUnshifted(button, nil, 3, 4, 60, 10, 'FIXED', bor(KrTextBox.CENTER, "
        "KrTextBox.VCENTER))");
    for (int state = 0; state < XButton::STATE_COUNT; ++state) {
        SCOPED_TRACE(state);
        EXPECT_EQ(placeOf(state), "3 4");
        EXPECT_EQ(m_button.getText(state)->GetLineText(0), "");
    }
    run("initXButtonText(nil, 'GO', 1, 1, 60, 10, 'FIXED', KrTextBox.LEFT)");
    EXPECT_NE(errorOf("initXButtonText(button, 'GO', 1, 1)"), "");
}

}  // namespace
