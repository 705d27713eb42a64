// The game button as scripts reach it through the real Lua manager: its
// constants, its node base, what it owns and each of its methods.
#include "engine/KrColorTransform.h"
#include "engine/resources/KrResourceVault.h"
#include "engine/nodes/KrTextBox.h"
#include "engine/widgets/DragableButton.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/XButton.h"
#include "scenes/XButtonListener.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/LuaManagerTestFixture.h"
#include "tests/support/WidgetTestTree.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <luabind/luabind.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class RecordingListener : public XButtonListener {
public:
    void onPress(XButton*) override { calls.push_back("onPress"); }
    void onClick(XButton*) override { calls.push_back("onClick"); }
    void onMouseOut(XButton*) override { calls.push_back("onMouseOut"); }
    void onMouseIn(XButton*) override { calls.push_back("onMouseIn"); }
    void onSelect(XButton*) override { calls.push_back("onSelect"); }
    void onDeselect(XButton*) override { calls.push_back("onDeselect"); }

    std::vector<std::string> calls;
};

// Records the enabling that scripts must reach through the virtual call.
class RecordingButton : public XButton {
public:
    void SetEnabled(bool enabled) override
    {
        calls.push_back(enabled ? "SetEnabled true" : "SetEnabled false");
        XButton::SetEnabled(enabled);
    }

    std::vector<std::string> calls;
};

// A node that counts its deletions.
class CountedNode : public KrImNode {
public:
    explicit CountedNode(int* deleted) : m_deleted(deleted) {}
    ~CountedNode() override { ++*m_deleted; }

private:
    int* m_deleted;
};

// "FIXED": the fixed-advance font, the only font of the vault.
std::unique_ptr<KrResourceVault> fontVault()
{
    vaultwriter::VaultWriter writer;
    EXPECT_TRUE(writer.AddFont(fonttest::fixedAdvanceFont("FIXED")));
    const std::string bytes = writer.Bytes();
    auto vault = std::make_unique<KrResourceVault>();
    EXPECT_TRUE(vault->Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                            nullptr, "f.dat"));
    return vault;
}

// Scripts see "stage", the node that addNode fills, in a tree that the
// widget manager serves; text boxes take their fonts from the test's vault.
class XButtonBindingsTest : public LuaManagerTestFixture {
protected:
    void SetUp() override
    {
        LuaManagerTestFixture::SetUp();
        setFontVault(m_fonts.get());
        m_widgets.tree.AddNode(nullptr, m_stage);
        setNodeTreeTarget(&m_widgets.tree, m_stage);
        start();
        luabind::globals(state())["stage"] = m_stage;
    }

    void TearDown() override
    {
        // Lua's own buttons go with the state, before the tree.
        LuaManagerTestFixture::TearDown();
        setNodeTreeTarget(nullptr, nullptr);
        setFontVault(nullptr);
    }

    XButton* button(const char* name)
    {
        return luabind::object_cast_nothrow<XButton*>(luabind::globals(state())[name])
            .get_value_or(nullptr);
    }

    int childCount(KrImNode* parent) const
    {
        int count = 0;
        while (parent->ChildAt(count)) ++count;
        return count;
    }

    void collect() { LuaManager::getInstance()->collectGarbage(); }

    std::unique_ptr<KrResourceVault> m_fonts = fontVault();
    WidgetTestTree m_widgets;
    KrImNode* m_stage = new KrImNode;
    int m_deletedNodes = 0;
};

TEST_F(XButtonBindingsTest, KeysStatesAndSoundEventsAreNumbersOnTheClass)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"XButton.TAB", "9"},
        {"XButton.ESCAPE", "27"},
        {"XButton.NUM_0", "48"},
        {"XButton.F1", "282"},
        {"XButton.F10", "291"},
        {"XButton.NORMAL", "0"},
        {"XButton.SELECTED_DISABLED", "7"},
        {"XButton.ON_PRESS", "0"},
        {"XButton.ON_DESELECT", "3"},
    };
    for (const auto& c : cases) EXPECT_EQ(evaluate(c.first), c.second) << c.first;
    const std::string error = errorOf("return XButton.F5 + 0");
    EXPECT_NE(error.find("F5"), std::string::npos) << error;
}

// getRoot gives the script its button back as a node: positioned, added to
// the tree, and kept there by the tree once the script lets its value go.
TEST_F(XButtonBindingsTest, TheRootIsTheButtonAndTheTreeKeepsIt)
{
    run("b = XButton(); b:setID(4)\n"
        "root = b:getRoot(); root:SetPos(5, 6, -1)\n"
        "same = rawequal(root, b)\n"
        "addNode(b:getRoot(), stage)\n"
        "b = nil; root = nil");
    EXPECT_EQ(evaluate("same"), "true");
    collect();
    ASSERT_EQ(childCount(m_stage), 1);
    auto* added = dynamic_cast<XButton*>(m_stage->ChildAt(0));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->getID(), 4);
    EXPECT_FLOAT_EQ(added->X(0), 5);
    EXPECT_FLOAT_EQ(added->Y(0), 6);
}

// The icon passes to the button: collecting the script's value of it leaves
// it under the button.
TEST_F(XButtonBindingsTest, SetIconHandsTheIconToTheButton)
{
    run("b = XButton(); addNode(b, stage)\n"
        "icon = KrImNode(); icon:SetNodeName('icon'); b:setIcon(icon); icon = nil\n"
        "b:setIcon(nil)");
    collect();
    XButton* b = button("b");
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->getIcon(), nullptr);
    EXPECT_EQ(b->getIcon()->NodeName(), "icon");
    EXPECT_EQ(b->getIcon()->Parent(), b);
}

// Nodes the button cannot own are refused with a WARNING and stay where they
// are: another button's icon, the button itself and its ancestors. A button
// the script owns stays the script's, to be collected.
TEST_F(XButtonBindingsTest, SetIconRefusesNodesThatAreHeldElsewhere)
{
    run("a = XButton(); addNode(a, stage); b = XButton(); addNode(b, stage)\n"
        "held = KrImNode(); a:setIcon(held)\n"
        "b:setIcon(held)");
    XButton* a = button("a");
    XButton* b = button("b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    KrImNode* held = a->getIcon();
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(held->Parent(), a) << "the icon stays with the button that holds it";
    ASSERT_EQ(b->getIcon(), nullptr);

    run("b:setIcon(b)");
    ASSERT_EQ(b->Parent(), m_stage);
    ASSERT_EQ(b->getIcon(), nullptr);
    run("b:setIcon(stage)");
    ASSERT_EQ(m_stage->Parent(), m_widgets.tree.OffsetRoot());
    ASSERT_EQ(b->getIcon(), nullptr);
    EXPECT_EQ(linesOf("WARNING").size(), 3u) << allLinesOf("WARNING");

    run("b:setIcon(KrImNode()); a:setIcon(KrImNode())");
    ASSERT_NE(b->getIcon(), nullptr);
    EXPECT_EQ(b->getIcon()->Parent(), b);
    ASSERT_NE(a->getIcon(), nullptr);
    EXPECT_NE(a->getIcon(), b->getIcon());

    run("c = XButton(); c:setIcon(c)");
    XButton* c = button("c");
    ASSERT_NE(c, nullptr);
    const std::weak_ptr<char> sensor = c->getSensor()->Life();
    run("c = nil");
    collect();
    EXPECT_TRUE(sensor.expired()) << "the refused button is still the script's";
}

// Each call reaches the button; the native getter shows it.
TEST_F(XButtonBindingsTest, SettersReachTheButton)
{
    struct Case {
        std::string call;
        std::function<bool(XButton&)> check;
    };
    const std::vector<Case> cases = {
        {"b:setID(31)", [](XButton& b) { return b.getID() == 31; }},
        {"b:setSelectable(true); b:setSelected(true)", [](XButton& b) { return b.isSelected(); }},
        {"b:setSelected(true)", [](XButton& b) { return !b.isSelected(); }},
        {"b:setEnabled(false)", [](XButton& b) { return !b.IsEnabled(); }},
        {"b:setSensorSize(30, 20)",
         [](XButton& b) { return b.getSensorWidth() == 30 && b.getSensorHeight() == 20; }},
        {"b:setSensorPos(2, 3)",
         [](XButton& b) { return b.getSensor()->X(0) == 2 && b.getSensor()->Y(0) == 3; }},
        {"b:setSensorAngle(0.5)", [](XButton& b) { return b.getSensor()->RotZ(0) == 0.5f; }},
        {"b:setToolTipText('Leave')", [](XButton& b) { return b.getToolTipText() == "Leave"; }},
        {"b:setSoundName(XButton.ON_MOUSE_IN, 'hover')",
         [](XButton& b) { return b.getSoundName(XButton::ON_MOUSE_IN) == "hover"; }},
        {"width, height = b:getWidth(), b:getHeight()",
         [](XButton& b) { return b.getWidth() == 10; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        run("b = XButton(); addNode(b, stage)\n" + c.call);
        XButton* b = button("b");
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(c.check(*b));
    }
    EXPECT_EQ(evaluate("width .. ' ' .. height"), "10 0");
}

TEST_F(XButtonBindingsTest, SetEnabledReachesAnOverride)
{
    RecordingButton recording;
    luabind::globals(state())["recording"] = static_cast<XButton*>(&recording);
    run("recording:setEnabled(false); recording:setEnabled(true)");
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"SetEnabled false", "SetEnabled true"}));
}

// The accelerator a script gives clicks the button from the keyboard.
TEST_F(XButtonBindingsTest, TheAcceleratorClicksTheButton)
{
    RecordingListener listener;
    run("b = XButton(); addNode(b, stage); b:setAccelerator(XButton.F1)");
    XButton* b = button("b");
    ASSERT_NE(b, nullptr);
    b->setListener(&listener);
    m_widgets.send(widgetevents::keyDown(SDLK_F1));
    m_widgets.send(widgetevents::keyUp(SDLK_F1));
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"onPress", "onClick"}));
}

// A button collected outside the tree takes its sensor, icon and texts with
// it: the accelerator it had no longer names its sensor.
TEST_F(XButtonBindingsTest, ACollectedButtonOutOfTheTreeLeavesNothingBehind)
{
    auto* icon = new CountedNode(&m_deletedNodes);
    luabind::globals(state())["icon"] = static_cast<KrImNode*>(icon);
    run("b = XButton(); b:setAccelerator(XButton.F1); b:setIcon(icon)\n"
        "b:setText(60, 10, KrTextBox.LEFT, 'FIXED', 'Go')\n"
        "icon = nil");
    XButton* b = button("b");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->Parent(), nullptr);
    const std::weak_ptr<char> sensor = b->getSensor()->Life();
    auto* textWatcher = new KrImNode();
    KrImNode::AddDependent(textWatcher, b->getText(XButton::SELECTED));
    ASSERT_EQ(textWatcher->DependencyLinkCount(), 1u);

    run("b = nil");
    collect();
    EXPECT_EQ(m_deletedNodes, 1);
    EXPECT_EQ(textWatcher->DependencyLinkCount(), 0u) << "the text box is gone";
    delete textWatcher;
    ASSERT_TRUE(sensor.expired());
    RecordingListener listener;
    run("other = XButton(); addNode(other, stage); other:setAccelerator(XButton.F1)");
    button("other")->setListener(&listener);
    EXPECT_TRUE(m_widgets.send(widgetevents::keyDown(SDLK_F1)));
    EXPECT_EQ(listener.calls, std::vector<std::string>{"onPress"});
}

// A button under a node of the script's goes with that node: the accelerator
// it had then clicks nothing, and nothing reads the freed button.
TEST_F(XButtonBindingsTest, AButtonGoesWithTheNodeItHangsUnder)
{
    run("holder = KrImNode(); b = XButton(); addNode(b, holder); b:setAccelerator(XButton.F10)\n"
        "b = nil; holder = nil");
    collect();
    EXPECT_FALSE(m_widgets.send(widgetevents::keyDown(SDLK_F10)));
    EXPECT_FALSE(m_widgets.send(widgetevents::keyUp(SDLK_F10)));
}

// One string sets every state's text; five arguments make the eight boxes.
TEST_F(XButtonBindingsTest, TextsAreMadeSetTintedAndTurned)
{
    run("b = XButton(); addNode(b, stage)\n"
        "b:setText(60, 10, KrTextBox.LEFT, 'FIXED', 'Go')\n"
        "b:setText('Stop')\n"
        "b:setTextColor(10, 20, 30, 40)\n"
        "b:setTextColorBType(XButton.NORMAL_PRESSED, 255, 0, 0, 255)\n"
        "b:setTextRotation(0.25)\n"
        "selected = b:getText(XButton.SELECTED)");
    XButton* b = button("b");
    ASSERT_NE(b, nullptr);
    for (int state = 0; state < XButton::STATE_COUNT; ++state) {
        SCOPED_TRACE(state);
        KrTextBox* box = b->getText(state);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetLineText(0), "Stop");
        EXPECT_FLOAT_EQ(box->RotZ(0), 0.25f);
        const KrRGBA tint =
            state == XButton::NORMAL_PRESSED ? KrRGBA(255, 0, 0, 0) : KrRGBA(10, 20, 30, 0);
        EXPECT_EQ(box->CTransform(0).Multipliers(), tint);
    }
    EXPECT_EQ(luabind::object_cast_nothrow<KrTextBox*>(luabind::globals(state())["selected"])
                  .get_value_or(nullptr),
              b->getText(XButton::SELECTED));
    EXPECT_NE(errorOf("b:setText(60, 10, KrTextBox.LEFT)"), "");
}

// A state or sound event outside the constants, a fraction among them: nil
// or nothing, with a WARNING naming the call.
TEST_F(XButtonBindingsTest, StatesAndSoundEventsOutOfRangeAreRefused)
{
    run("b = XButton(); addNode(b, stage)\n"
        "b:setText(60, 10, KrTextBox.LEFT, 'FIXED', 'Go')\n"
        "b:setSoundName(XButton.ON_PRESS, 'click')");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"return tostring(b:getText(8))", "XButton.getText: no button state 8"},
        {"return tostring(b:getText(-1))", "XButton.getText: no button state -1"},
        {"b:setTextColorBType(8, 1, 2, 3, 4)", "XButton.setTextColorBType: no button state 8"},
        {"b:setSoundName(4, 'boom')", "XButton.setSoundName: no sound event 4"},
        {"b:setSoundName(-1, 'boom')", "XButton.setSoundName: no sound event -1"},
        // Cut to an int, these would be NORMAL and ON_PRESS.
        {"return tostring(b:getText(2^32))", "XButton.getText: no button state 4294967296"},
        {"b:setTextColorBType(2^32, 1, 2, 3, 4)",
         "XButton.setTextColorBType: no button state 4294967296"},
        {"b:setTextColorBType(0.5, 1, 2, 3, 4)", "XButton.setTextColorBType: no button state 0.5"},
        {"b:setSoundName(2^32, 'boom')", "XButton.setSoundName: no sound event 4294967296"},
        {"b:setSoundName(-2^32 + 0.5, 'boom')",
         "XButton.setSoundName: no sound event -4294967295.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        run(c.first);
        EXPECT_NE(allLinesOf("WARNING").find(c.second), std::string::npos) << allLinesOf("WARNING");
    }
    EXPECT_EQ(evaluate("b:getText(8)"), "nil");
    XButton* b = button("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getSoundName(XButton::ON_PRESS), "click");
    EXPECT_EQ(b->getText(XButton::NORMAL)->CTransform(0).Multipliers(), KrRGBA(255, 255, 255, 0));
}

}  // namespace
