// Buttons: which events a sequence of mouse and accelerator calls tells,
// the state it ends in and the plate's tint; radio groups, labels, sizes
// and drags.
#include "engine/widgets/DragListener.h"
#include "engine/widgets/DragableButton.h"
#include "engine/widgets/KrPushButton.h"
#include "engine/widgets/KrToggleButton.h"

#include "engine/nodes/KrTextBox.h"
#include "engine/resources/KrBoxResource.h"
#include "engine/resources/KrFontResource.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/WidgetTestTree.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

const char* eventName(int type)
{
    switch (type) {
    case KrWidgetEvent::PRESSED: return "PRESSED";
    case KrWidgetEvent::ACTIVATED: return "ACTIVATED";
    case KrWidgetEvent::MOUSE_IN: return "MOUSE_IN";
    case KrWidgetEvent::MOUSE_OUT: return "MOUSE_OUT";
    default: return "?";
    }
}

// "name EVENT" for every event of the buttons it listens to.
class EventLog : public IKrWidgetListener {
public:
    bool onWidgetEvent(KrWidget* source, const KrWidgetEvent& event) override
    {
        lines.push_back(source->NodeName() + " " + eventName(event.type));
        return true;
    }
    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(lines);
        return taken;
    }
    std::vector<std::string> lines;
};

// The calls of a case, one word each: in, in-held, out, press, release,
// key-down, key-up, disable, enable, refresh.
void run(KrButton* button, const std::string& calls)
{
    std::istringstream words(calls);
    std::string call;
    while (words >> call) {
        if (call == "in") button->MouseInOut(0, true, nullptr);
        else if (call == "in-held") button->MouseInOut(1, true, nullptr);
        else if (call == "out") button->MouseInOut(0, false, nullptr);
        else if (call == "press") button->MouseClick(1, 1, 5.0f, 5.0f, nullptr);
        else if (call == "release") button->MouseClick(0, 1, 5.0f, 5.0f, nullptr);
        else if (call == "key-down") button->Accelerate(true);
        else if (call == "key-up") button->Accelerate(false);
        else if (call == "disable") button->SetEnabled(false);
        else if (call == "enable") button->SetEnabled(true);
        else if (call == "refresh") button->RefreshEnabled();
        else ADD_FAILURE() << "unknown call " << call;
    }
}

// The plate's red, green and blue multipliers, as "r,g,b".
std::string tint(const KrButton* button)
{
    const KrRGBA mul = button->Plate()->CTransform(0).Multipliers();
    return std::to_string(mul.red) + "," + std::to_string(mul.green) + "," + std::to_string(mul.blue);
}

struct ButtonCase {
    const char* kind;
    const char* calls;
    std::vector<std::string> events;
    int endState;
    const char* tint;
};

class ButtonCaseTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonCaseTest, CallsGiveEventsStateAndTint)
{
    const ButtonCase& c = GetParam();
    WidgetTestTree widgets;
    KrButton* button = nullptr;
    if (std::string(c.kind) == "push")
        button = new KrPushButton(KrScheme(), 40, 20);
    else
        button = new KrToggleButton(KrScheme(), 40, 20);
    button->SetNodeName("B");
    widgets.tree.AddNode(nullptr, button);
    EventLog log;
    button->AddListener(&log);

    run(button, c.calls);

    EXPECT_EQ(log.take(), c.events) << c.kind << ": " << c.calls;
    EXPECT_EQ(button->State(), c.endState) << c.kind << ": " << c.calls;
    EXPECT_EQ(tint(button), c.tint) << c.kind << ": " << c.calls;
}

// Tints: rest 255 (identity); highlighted the scheme's secondary 200,255,200;
// down 195; down and highlighted 200*195/255, 255*195/255; disabled 105.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonCaseTest,
    ::testing::Values(
        ButtonCase{"push", "in press release", {"B MOUSE_IN", "B PRESSED", "B ACTIVATED"}, 1, "200,255,200"},
        ButtonCase{"push", "in press out", {"B MOUSE_IN", "B PRESSED", "B MOUSE_OUT"}, 0, "255,255,255"},
        ButtonCase{"push", "in-held", {"B PRESSED"}, 3, "152,195,152"},
        ButtonCase{"push", "in out", {"B MOUSE_IN", "B MOUSE_OUT"}, 0, "255,255,255"},
        ButtonCase{"push", "in in", {"B MOUSE_IN"}, 1, "200,255,200"},
        ButtonCase{"push", "key-down key-up", {"B PRESSED", "B ACTIVATED"}, 0, "255,255,255"},
        ButtonCase{"push", "in press disable", {"B MOUSE_IN", "B PRESSED"}, 3, "105,105,105"},
        ButtonCase{"push", "in press disable enable", {"B MOUSE_IN", "B PRESSED"}, 0, "255,255,255"},
        ButtonCase{"toggle", "in press release", {"B MOUSE_IN", "B PRESSED"}, 3, "152,195,152"},
        ButtonCase{"toggle", "in press release press release",
                   {"B MOUSE_IN", "B PRESSED", "B ACTIVATED"}, 1, "200,255,200"},
        ButtonCase{"toggle", "in press out", {"B MOUSE_IN", "B PRESSED", "B MOUSE_OUT"}, 2, "195,195,195"},
        ButtonCase{"toggle", "key-down key-up", {"B PRESSED"}, 2, "195,195,195"},
        ButtonCase{"toggle", "key-down key-down", {"B PRESSED", "B MOUSE_IN"}, 0, "255,255,255"},
        ButtonCase{"toggle", "in press refresh", {"B MOUSE_IN", "B PRESSED"}, 0, "255,255,255"}));

TEST(KrButtonTest, ToggleSiblingsFormARadioGroup)
{
    WidgetTestTree widgets;
    auto* group = new KrImNode();
    widgets.tree.AddNode(nullptr, group);
    EventLog log;
    std::vector<KrToggleButton*> toggles;
    for (const char* name : {"A", "B", "C"}) {
        auto* toggle = new KrToggleButton(KrScheme(), 30, 30);
        toggle->SetNodeName(name);
        widgets.tree.AddNode(group, toggle);
        toggle->AddListener(&log);
        toggles.push_back(toggle);
    }
    // A push button among them is no group member and keeps its state.
    auto* push = new KrPushButton(KrScheme(), 30, 30);
    push->SetNodeName("P");
    widgets.tree.AddNode(group, push);
    push->AddListener(&log);
    push->MouseInOut(0, true, nullptr);
    log.take();

    toggles[0]->Accelerate(true);
    toggles[2]->Accelerate(true);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"A PRESSED", "C PRESSED", "A MOUSE_IN"}))
        << "the first toggle leaves its down state by the state-change rule";

    toggles[1]->MouseInOut(0, true, nullptr);
    toggles[1]->MouseClick(1, 1, 1.0f, 1.0f, nullptr);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"B MOUSE_IN", "B PRESSED", "C MOUSE_IN"}));
    EXPECT_EQ(toggles[0]->State(), 0);
    EXPECT_EQ(toggles[1]->State(), KrButton::HIGHLIGHTED | KrButton::DOWN);
    EXPECT_EQ(toggles[2]->State(), 0);
    EXPECT_EQ(push->State(), KrButton::HIGHLIGHTED);
    EXPECT_TRUE(toggles[1]->IsDown());
    EXPECT_FALSE(toggles[0]->IsDown());
    EXPECT_TRUE(push->IsDown());
}

TEST(KrButtonTest, ClicksThroughTheManagerAndDisabledButtonsGetNone)
{
    WidgetTestTree widgets;
    auto* button = new KrPushButton(KrScheme(), 100, 40);
    button->SetNodeName("B");
    button->SetPos(100.0f, 100.0f, KR_ALL_WINDOWS);
    widgets.tree.AddNode(nullptr, button);
    EventLog log;
    button->AddListener(&log);

    EXPECT_TRUE(widgets.send(widgetevents::motion(150, 120)));
    EXPECT_TRUE(widgets.send(widgetevents::press(1, 150, 120)));
    EXPECT_TRUE(widgets.send(widgetevents::release(1, 150, 120)));
    EXPECT_EQ(log.take(), (std::vector<std::string>{"B MOUSE_IN", "B PRESSED", "B ACTIVATED"}));

    button->SetEnabled(false);
    EXPECT_FALSE(widgets.send(widgetevents::press(1, 150, 120)));
    EXPECT_FALSE(widgets.send(widgetevents::release(1, 150, 120)));
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(tint(button), "105,105,105");
}

TEST(KrButtonTest, ButtonsOutOfATreeTellNothing)
{
    KrPushButton button(KrScheme(), 10, 10);
    EventLog log;
    button.AddListener(&log);
    run(&button, "in press release");
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(button.State(), 0);
}

TEST(KrButtonTest, LabelIsBuiltWhenTheButtonEntersATreeAndRebuiltOnNewText)
{
    const std::unique_ptr<KrFontResource> font = fonttest::readFixedAdvanceFont();
    ASSERT_TRUE(font);
    WidgetTestTree widgets;
    auto* button = new KrPushButton(KrScheme(font.get()), 100, 30);
    button->SetText("Go\xE9");
    EXPECT_EQ(button->Label(), nullptr);
    widgets.tree.AddNode(nullptr, button);

    KrTextBox* label = button->Label();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetLineText(0), "Go\xE9");
    EXPECT_EQ(label->GetAlignment(), KrTextBox::CENTER);
    EXPECT_EQ(label->Width(), 100);
    EXPECT_EQ(label->Parent(), button->Content());
    EXPECT_EQ(label->ZDepth(), KrButton::LABEL_DEPTH);
    EXPECT_FLOAT_EQ(label->Y(0), static_cast<float>((30 - fonttest::kLineHeight) / 2));

    button->SetText("Stop");
    ASSERT_NE(button->Label(), nullptr);
    EXPECT_EQ(button->Label()->GetLineText(0), "Stop");
    int labels = 0;
    for (KrImNode* child = button->Content()->FirstChild(); child; child = child->NextSibling())
        labels += child->ToTextBox() ? 1 : 0;
    EXPECT_EQ(labels, 1) << "the old label is gone from the tree";

    button->SetLabelScale(2.0f);
    EXPECT_FLOAT_EQ(button->Label()->ScaleX(0), 2.0f);
    EXPECT_FLOAT_EQ(button->Label()->ScaleY(1), 2.0f);
}

TEST(KrButtonTest, ASchemeWithoutFontShowsNoLabel)
{
    WidgetTestTree widgets;
    auto* button = new KrPushButton(KrScheme(), 50, 20);
    button->SetText("Hidden");
    widgets.tree.AddNode(nullptr, button);
    button->SetText("Still hidden");
    button->SetLabelScale(3.0f);
    EXPECT_EQ(button->Label(), nullptr);
    EXPECT_EQ(button->LabelText(), L"Still hidden");
}

TEST(KrButtonTest, SizesBelowOneBecomeOneAndSetSizeResizesThePlateOnly)
{
    WidgetTestTree widgets;
    auto* button = new KrPushButton(KrScheme(), 0, -5);
    EXPECT_EQ(button->Width(), 1);
    EXPECT_EQ(button->Height(), 1);
    widgets.tree.AddNode(nullptr, button);
    button->MouseInOut(0, true, nullptr);
    button->SetSize(60, 25);
    EXPECT_EQ(button->Width(), 60);
    EXPECT_EQ(button->PlateResource()->Width(), 60);
    EXPECT_EQ(button->PlateResource()->Height(), 25);
    EXPECT_EQ(button->Plate()->GetBoxResource(), button->PlateResource());
    EXPECT_EQ(tint(button), "200,255,200") << "the new plate keeps the state's tint";
    EXPECT_EQ(button->Bevel().Width(), 1) << "the bevel keeps the size it was built with";

    // A click at the far corner of the new plate reaches the button.
    button->SetPos(200.0f, 200.0f, KR_ALL_WINDOWS);
    EXPECT_TRUE(widgets.send(widgetevents::motion(258, 223)));
    EXPECT_EQ(widgets.manager().Hover(), button);
}

TEST(KrButtonTest, LoadsItsSizeFromXml)
{
    TiXmlDocument document;
    document.Parse("<Button name=\"Ok\" x=\"5\" width=\"70\"/>");
    KrPushButton button(KrScheme(), 10, 10);
    button.LoadFromXML(document.RootElement(), nullptr);
    EXPECT_EQ(button.NodeName(), "Ok");
    EXPECT_EQ(button.Width(), 70);
    EXPECT_EQ(button.Height(), 1);
}

TEST(KrButtonTest, TypeNamesAndFlags)
{
    KrPushButton push(KrScheme(), 1, 1);
    KrToggleButton toggle(KrScheme(), 1, 1);
    KrButton plain(KrScheme(), 1, 1);
    EXPECT_EQ(push.GetTypeName(), "PushButton");
    EXPECT_EQ(toggle.GetTypeName(), "ToggleButton");
    EXPECT_EQ(plain.GetTypeName(), "Widget");
    EXPECT_EQ(push.GetWidgetFlags(), KrWidget::INPUT_WIDGET);
    EXPECT_EQ(plain.GetWidgetFlags(), KrWidget::INPUT_WIDGET);
    EXPECT_FALSE(push.IsGroupMember());
    EXPECT_TRUE(toggle.IsGroupMember());
}

class DragLog : public DragListener {
public:
    void onDrag(DragableButton*, int x, int y, int dx, int dy) override
    {
        lines.push_back(std::to_string(x) + "," + std::to_string(y) + " by " + std::to_string(dx) + "," +
                        std::to_string(dy));
    }
    std::vector<std::string> lines;
};

TEST(KrButtonTest, DragsReportPositionAndStepWhileAButtonIsHeld)
{
    WidgetTestTree widgets;
    auto* button = new DragableButton(100, 100);
    button->SetPos(100.0f, 100.0f, KR_ALL_WINDOWS);
    widgets.tree.AddNode(nullptr, button);
    DragLog drags;
    button->SetDragListener(&drags);
    EXPECT_EQ(button->Label(), nullptr);

    // Entering with the button held: the first step is the position itself.
    widgets.send(widgetevents::press(1, 10, 10));
    widgets.send(widgetevents::motion(130, 140));
    widgets.send(widgetevents::motion(135, 138));
    widgets.send(widgetevents::release(1, 135, 138));
    widgets.send(widgetevents::motion(150, 150));
    EXPECT_EQ(drags.lines, (std::vector<std::string>{"30,40 by 30,40", "35,38 by 5,-2"}))
        << "no drag without a held button";
}

}  // namespace
