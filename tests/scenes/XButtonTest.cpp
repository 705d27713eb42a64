// The game button: what each sensor event does to its state, sounds and
// listener calls; clicks through the widget manager; its sensor, texts,
// icon and size; the Button element of node files and the scene's button
// callbacks.
#include "scenes/XButton.h"

#include "engine/KrColorTransform.h"
#include "engine/nodes/KrSprite.h"
#include "engine/nodes/KrTextBox.h"
#include "engine/resources/KrAction.h"
#include "engine/resources/KrSpriteResource.h"
#include "engine/widgets/DragableButton.h"
#include "engine/widgets/KrEventManager.h"
#include "engine/widgets/KrWidgetEvent.h"
#include "scenes/XButtonListener.h"
#include "scenes/XButtonText.h"
#include "tests/scenes/NodeLoaderTestTree.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/RecordedLog.h"
#include "tests/support/SpriteTestData.h"
#include "tests/support/WidgetTestTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A button that records the sounds it would play.
class RecordingButton : public XButton {
public:
    explicit RecordingButton(std::vector<std::string>* log) : m_log(log) {}

protected:
    void playIfaceSound(const std::string& name) override { m_log->push_back("sound " + name); }

private:
    std::vector<std::string>* m_log;
};

class RecordingListener : public XButtonListener {
public:
    explicit RecordingListener(std::vector<std::string>* log) : m_log(log) {}
    void onPress(XButton* b) override { record("onPress", b); }
    void onClick(XButton* b) override { record("onClick", b); }
    void onMouseOut(XButton* b) override { record("onMouseOut", b); }
    void onMouseIn(XButton* b) override { record("onMouseIn", b); }
    void onSelect(XButton* b) override { record("onSelect", b); }
    void onDeselect(XButton* b) override { record("onDeselect", b); }
    // Runs after a call is recorded, with its name.
    std::function<void(const std::string&, XButton*)> hook;

private:
    void record(const std::string& call, XButton* button)
    {
        m_log->push_back(call);
        if (hook) hook(call, button);
    }
    std::vector<std::string>* m_log;
};

// "ICON": one 4 x 4 frame in an action per button state; "BALL" and "STRIP"
// from the loader tests; "FIXED": the fixed-advance font.
std::unique_ptr<KrResourceVault> buttonVault()
{
    vaultwriter::VaultWriter writer;
    vaultwriter::Sprite icon{"ICON", 5, {}};
    for (int state = 0; state < XButton::STATE_COUNT; ++state)
        icon.actions.push_back({XButton::stateName(state), state,
                                {vaultwriter::RleFrame::FromPicture(vaultwriter::Picture(4, 6, vaultwriter::Pixel(0, 0, 255)))}});
    EXPECT_TRUE(writer.AddSprite(icon));
    EXPECT_TRUE(writer.AddFont(fonttest::fixedAdvanceFont("FIXED")));
    const std::string bytes = writer.Bytes();
    auto vault = std::make_unique<KrResourceVault>();
    EXPECT_TRUE(vault->Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), nullptr, "b.dat"));
    return vault;
}

int eventType(const std::string& word)
{
    if (word == "pressed") return KrWidgetEvent::PRESSED;
    if (word == "activated") return KrWidgetEvent::ACTIVATED;
    if (word == "in") return KrWidgetEvent::MOUSE_IN;
    if (word == "out") return KrWidgetEvent::MOUSE_OUT;
    ADD_FAILURE() << "unknown event " << word;
    return 0;
}

class XButtonTest : public ::testing::Test {
protected:
    XButtonTest() { setFontVault(m_vault.get()); WidgetTestTree::manager().Clear(); }
    ~XButtonTest() override
    {
        WidgetTestTree::manager().Clear();
        setFontVault(nullptr);
    }

    // A button under the tree's top with an icon sprite and texts.
    RecordingButton* makeButton()
    {
        auto* button = new RecordingButton(&m_log);
        addNode(button, m_tree.top());
        auto* icon = new KrImNode();
        m_sprite = new KrSprite(m_vault->GetSpriteResource("ICON"));
        addNode(m_sprite, icon);
        button->setIcon(icon);
        button->setText(60, 10, KrTextBox::LEFT, "FIXED", "Go");
        button->setSoundName(XButton::ON_SELECT, "select");
        button->setSoundName(XButton::ON_DESELECT, "deselect");
        button->setListener(&m_listener);
        return button;
    }

    // The state the button shows: the icon's action, checked against the
    // text shown.
    std::string shownState(XButton* button)
    {
        const std::string action = m_sprite->GetAction()->Name();
        for (int state = 0; state < XButton::STATE_COUNT; ++state) {
            if (action == XButton::stateName(state)) {
                EXPECT_EQ(button->getCurrentText(), button->getText(state)) << "text of " << action;
            }
        }
        int shown = 0;
        for (int state = 0; state < XButton::STATE_COUNT; ++state)
            shown += button->getText(state)->IsVisible(0) ? 1 : 0;
        EXPECT_EQ(shown, 1) << "one text at a time";
        return action;
    }

    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(m_log);
        return taken;
    }

    nodetest::OwnTree m_tree;
    std::unique_ptr<KrResourceVault> m_vault = buttonVault();
    std::vector<std::string> m_log;
    RecordingListener m_listener{&m_log};
    KrSprite* m_sprite = nullptr;
};

TEST_F(XButtonTest, SensorEventsGiveStateSoundAndCallbacks)
{
    const struct {
        bool selectable;
        bool selected;
        bool enabled;
        const char* events;
        const char* state;
        std::vector<std::string> calls;
    } cases[] = {
        {false, false, true, "pressed", "NORMAL_PRESSED", {"sound Button_default_onPress", "onPress"}},
        {false, false, true, "activated", "NORMAL", {"onClick"}},
        {false, false, true, "in activated", "NORMAL_HIGHLIGHTED",
         {"sound Button_default_onMouseIn", "onMouseIn", "onClick"}},
        {false, false, true, "in out", "NORMAL", {"sound Button_default_onMouseIn", "onMouseIn", "onMouseOut"}},
        {true, false, true, "pressed", "NORMAL_PRESSED", {"sound deselect", "onPress"}},
        {true, true, true, "pressed", "SELECTED_PRESSED", {"sound select", "onPress"}},
        {true, false, true, "in pressed activated", "SELECTED_HIGHLIGHTED",
         {"sound Button_default_onMouseIn", "onMouseIn", "sound deselect", "onPress", "sound select", "onSelect",
          "onClick"}},
        {true, true, true, "activated", "NORMAL", {"sound deselect", "onDeselect", "onClick"}},
        {true, true, true, "in", "SELECTED_HIGHLIGHTED", {"sound Button_default_onMouseIn", "onMouseIn"}},
        {true, true, true, "in out", "SELECTED", {"sound Button_default_onMouseIn", "onMouseIn", "onMouseOut"}},
        {false, false, false, "in pressed activated", "NORMAL_DISABLED", {}},
        {true, true, false, "in pressed activated out", "SELECTED_DISABLED", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.events) + (c.selectable ? " selectable" : "") + (c.selected ? " selected" : "") +
                     (c.enabled ? "" : " disabled"));
        RecordingButton* button = makeButton();
        button->setSelectable(c.selectable);
        button->setSelected(c.selected);
        button->setEnabled(c.enabled);
        take();
        std::istringstream words(c.events);
        for (std::string word; words >> word;) {
            KrWidgetEvent event;
            event.type = eventType(word);
            EXPECT_TRUE(button->onWidgetEvent(button->getSensor(), event));
        }
        EXPECT_EQ(shownState(button), c.state);
        EXPECT_EQ(take(), c.calls);
        deleteNode(button);
    }
}

TEST_F(XButtonTest, SelectionCallsTheListenerOnlyForSelectableButtons)
{
    RecordingButton* button = makeButton();
    take();
    button->setSelected(true);
    EXPECT_FALSE(button->isSelected());
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(shownState(button), "NORMAL");

    button->setSelectable(true);
    button->setSelected(true);
    button->setSelected(true);
    button->setEnabled(false);
    button->setSelected(false);
    EXPECT_EQ(take(), (std::vector<std::string>{"onSelect", "onSelect", "onDeselect"}));
    EXPECT_EQ(shownState(button), "NORMAL_DISABLED");
}

// The sensor is invisible to the eye but not to the widget manager: a
// click on the button's area reaches the listener.
TEST_F(XButtonTest, ClicksThroughTheWidgetManagerReachTheListener)
{
    RecordingButton* button = makeButton();
    button->SetPos(100.0f, 100.0f, KR_ALL_WINDOWS);
    button->setSensorSize(80, 30);
    take();
    auto send = [this](const SDL_Event& event) {
        m_tree.tree().UpdateTransforms();
        return WidgetTestTree::manager().HandleEvent(event, &m_tree.tree());
    };

    EXPECT_TRUE(send(widgetevents::motion(150, 110)));
    EXPECT_TRUE(send(widgetevents::press(1, 150, 110)));
    EXPECT_TRUE(send(widgetevents::release(1, 150, 110)));
    EXPECT_EQ(take(), (std::vector<std::string>{"sound Button_default_onMouseIn", "onMouseIn",
                                                "sound Button_default_onPress", "onPress", "onClick"}));
    EXPECT_EQ(shownState(button), "NORMAL_HIGHLIGHTED");

    DragableButton* sensor = button->getSensor();
    EXPECT_TRUE(sensor->IsVisible(0));
    EXPECT_EQ(sensor->CompositeCForm(0).Alpha(), 0) << "the sensor draws nothing";

    // A hidden button takes no clicks.
    button->SetVisible(false, KR_ALL_WINDOWS);
    EXPECT_FALSE(send(widgetevents::press(1, 150, 110)));
    EXPECT_FALSE(send(widgetevents::release(1, 150, 110)));
    EXPECT_TRUE(take().empty());
}

TEST_F(XButtonTest, AcceleratorsBelongToTheSensor)
{
    RecordingButton* button = makeButton();
    button->setAccelerator(XButton::SPACE);
    take();
    m_tree.tree().UpdateTransforms();
    EXPECT_TRUE(WidgetTestTree::manager().HandleEvent(widgetevents::keyDown(SDLK_SPACE), &m_tree.tree()));
    EXPECT_TRUE(WidgetTestTree::manager().HandleEvent(widgetevents::keyUp(SDLK_SPACE), &m_tree.tree()));
    EXPECT_EQ(take(), (std::vector<std::string>{"sound Button_default_onPress", "onPress", "onClick"}));

    button->setSensorSize(20, 20);
    EXPECT_FALSE(WidgetTestTree::manager().HandleEvent(widgetevents::keyDown(SDLK_SPACE), &m_tree.tree()))
        << "the accelerator went with the old sensor";
}

TEST_F(XButtonTest, AnXmlAcceleratorIsGivenAgainWhenTheButtonEntersTheTree)
{
    const auto document = nodetest::parsed("<Button name='b' accel='13'><Sensor width='5' height='5'/></Button>");
    auto* button = new RecordingButton(&m_log);
    button->LoadFromXML(document->RootElement(), m_vault.get());
    EXPECT_EQ(button->getXmlAccelerator(), XButton::ENTER);
    addNode(button, m_tree.top());
    button->setListener(&m_listener);
    button->setSensorSize(30, 30);
    removeNode(button);
    addNode(button, m_tree.top());
    EXPECT_TRUE(WidgetTestTree::manager().HandleEvent(widgetevents::keyDown(SDLK_RETURN), &m_tree.tree()));
    EXPECT_EQ(take(), (std::vector<std::string>{"sound Button_default_onPress", "onPress"}));
}

// A listener that resizes the sensor while the sensor is telling of the
// press: the old sensor lives until its call is over, leaves the tree and
// the manager at once, and goes at the next update.
TEST_F(XButtonTest, ResizingTheSensorInsideItsOwnEventKeepsTheOldSensorUntilTheNextUpdate)
{
    RecordingButton* button = makeButton();
    button->SetPos(100.0f, 100.0f, KR_ALL_WINDOWS);
    button->setSensorSize(80, 30);
    DragableButton* first = button->getSensor();
    const std::weak_ptr<char> firstLife = first->Life();
    bool aliveInside = false;
    m_listener.hook = [&](const std::string& call, XButton* b) {
        if (call != "onPress") return;
        b->setSensorSize(120, 40);
        aliveInside = !firstLife.expired();
    };
    m_tree.tree().UpdateTransforms();
    WidgetTestTree::manager().HandleEvent(widgetevents::motion(150, 110), &m_tree.tree());
    WidgetTestTree::manager().HandleEvent(widgetevents::press(1, 150, 110), &m_tree.tree());

    EXPECT_TRUE(aliveInside);
    ASSERT_FALSE(firstLife.expired());
    EXPECT_EQ(first->Parent(), nullptr);
    EXPECT_NE(WidgetTestTree::manager().Hover(), first);
    EXPECT_NE(button->getSensor(), first);
    EXPECT_EQ(button->getSensorWidth(), 120);
    m_listener.hook = nullptr;

    m_tree.top()->UpdateAnimation(0.02f);
    EXPECT_TRUE(firstLife.expired());
    WidgetTestTree::manager().HandleEvent(widgetevents::release(1, 150, 110), &m_tree.tree());
    m_tree.tree().UpdateTransforms();
    WidgetTestTree::manager().HandleEvent(widgetevents::motion(210, 130), &m_tree.tree());
    EXPECT_EQ(WidgetTestTree::manager().Hover(), button->getSensor()) << "the new sensor is 120 wide";
}

TEST_F(XButtonTest, ColourCallsAndIconsWithoutWhatTheyNeedAreSkipped)
{
    auto* button = new RecordingButton(&m_log);
    addNode(button, m_tree.top());
    button->setTextColor(10, 20, 30, 40);
    button->setTextColorBType(XButton::NORMAL_PRESSED, 1, 2, 3, 4);
    button->setTextColorBType(42, 1, 2, 3, 4);
    button->setText("no boxes");
    button->setTextRotation(3.0f);
    EXPECT_EQ(button->getText(XButton::NORMAL), nullptr);
    EXPECT_EQ(button->getText(-1), nullptr);

    testsupport::RecordedLog& log = testsupport::RecordedLog::start();
    button->setIcon(nullptr);
    EXPECT_EQ(button->getIcon(), nullptr);
    EXPECT_EQ(log.linesOf("WARNING").size(), 1u);

    EXPECT_EQ(button->getWidth(), 10) << "the sensor's width without an icon";
    EXPECT_EQ(button->getHeight(), 0);
    button->setSensorSize(0, -3);
    EXPECT_EQ(button->getSensorWidth(), 1);
    EXPECT_EQ(button->getSensor()->Width(), 1);

    auto* icon = new KrImNode();
    addNode(new KrSprite(m_vault->GetSpriteResource("ICON")), icon);
    button->setIcon(icon);
    button->setIcon(icon);
    EXPECT_EQ(button->getIcon(), icon);
    EXPECT_EQ(button->getWidth(), 4);
    EXPECT_EQ(button->getHeight(), 6);
}

// Outside any tree (no game, none installed) the boxes would hang under
// nothing and be nobody's: the button keeps none.
TEST_F(XButtonTest, AButtonInNoTreeKeepsNoTexts)
{
    setNodeTreeTarget(nullptr, nullptr);
    testsupport::RecordedLog& log = testsupport::RecordedLog::start();
    {
        RecordingButton button(&m_log);
        button.setText(60, 10, KrTextBox::LEFT, "FIXED", "Go");
        for (int state = 0; state < XButton::STATE_COUNT; ++state)
            EXPECT_EQ(button.getText(state), nullptr) << XButton::stateName(state);
        EXPECT_EQ(button.getCurrentText(), nullptr);
    }
    const std::vector<std::string> errors = log.linesOf("ERROR");
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "XButton::setText - button <>: in no node tree, no texts"),
              errors.end());
    setNodeTreeTarget(&m_tree.tree(), m_tree.top());
}

TEST_F(XButtonTest, TextColoursApplyToTheirStates)
{
    RecordingButton* button = makeButton();
    button->setTextColor(10, 20, 30, 40);
    button->setTextColorBType(XButton::NORMAL_PRESSED, 50, 60, 70, 80);
    const KrColorTransform normal = button->getText(XButton::SELECTED)->CTransform(0);
    EXPECT_EQ(normal.Multipliers().red, 10);
    EXPECT_EQ(normal.Multipliers().blue, 30);
    EXPECT_EQ(normal.Alpha(), 40);
    EXPECT_EQ(button->getText(XButton::NORMAL_PRESSED)->CTransform(0).Multipliers().green, 60);
    EXPECT_EQ(button->getCurrentText(), button->getText(XButton::NORMAL));

    button->setText("Stop");
    for (int state = 0; state < XButton::STATE_COUNT; ++state)
        EXPECT_EQ(button->getText(state)->GetLineText(0), "Stop");
}

TEST_F(XButtonTest, StateTextsAreLaidOutShiftedOrInPlace)
{
    auto* button = new RecordingButton(&m_log);
    addNode(button, m_tree.top());
    for (float shift : {1.0f, 0.0f}) {
        SCOPED_TRACE(shift);
        if (shift == 1.0f)
            initXButtonText(button, nullptr, 5.0f, 7.0f, 80, 10, "FIXED", KrTextBox::CENTER);
        else
            initXButtonTextUnshifted(button, nullptr, 5.0f, 7.0f, 80, 10, "FIXED", KrTextBox::CENTER);
        for (int state = 0; state < XButton::STATE_COUNT; ++state) {
            KrTextBox* box = button->getText(state);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->GetLineText(0), "");
            EXPECT_EQ(box->GetAlignment(), KrTextBox::CENTER);
            EXPECT_EQ(box->ZDepth(), XButton::TEXT_DEPTH);
            const bool moved = state == XButton::NORMAL_PRESSED || state >= XButton::SELECTED;
            EXPECT_FLOAT_EQ(box->X(0), 5.0f + (moved ? shift : 0.0f)) << XButton::stateName(state);
            EXPECT_FLOAT_EQ(box->Y(0), 7.0f + (moved ? shift : 0.0f)) << XButton::stateName(state);
            const bool grey = state == XButton::NORMAL_DISABLED || state == XButton::SELECTED_DISABLED;
            EXPECT_EQ(box->CTransform(0).Multipliers().red, grey ? 155 : 255) << XButton::stateName(state);
        }
    }
    int boxes = 0;
    for (KrImNode* child = button->FirstChild(); child; child = child->NextSibling())
        boxes += child->ToTextBox() ? 1 : 0;
    EXPECT_EQ(boxes, XButton::STATE_COUNT) << "the old boxes are gone";
}

}  // namespace
