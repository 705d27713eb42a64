// The slider: its geometry (track, range, clamping) for clicks on the track,
// drags along it, the arrows and set values, through real SDL events to the
// widget manager; the bar traveller's steps and its private, clamped frame;
// and what the slider owns.
#include "scenes/Slider.h"

#include "engine/nodes/KrNodeTree.h"
#include "engine/pixels/KrRle.h"
#include "engine/resources/KrAction.h"
#include "engine/resources/KrTexSpriteResource.h"
#include "scenes/BarTraveller.h"
#include "scenes/SliderButton.h"
#include "scenes/SliderSensor.h"
#include "scenes/XButton.h"
#include "tests/scenes/NodeLoaderTestTree.h"
#include "tests/support/CountingNode.h"
#include "tests/support/SpriteTestData.h"
#include "tests/support/WidgetTestTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A knob whose deletion is counted.
class CountedKnob : public SliderButton {
public:
    explicit CountedKnob(int* deletions) : m_deletions(deletions) {}
    ~CountedKnob() override { ++*m_deletions; }

private:
    int* m_deletions;
};

class RecordingValues : public SliderValueListener {
public:
    void onSliderValue(Slider*, float value) override { values.push_back(value); }
    std::vector<float> values;
};

// A button as wide as its sensor: no icon.
XButton* arrow(int width)
{
    auto* button = new XButton();
    button->setSensorSize(width, 20);
    return button;
}

class SliderTest : public ::testing::Test {
protected:
    SliderTest() { WidgetTestTree::manager().Clear(); }
    ~SliderTest() override { WidgetTestTree::manager().Clear(); }

    // A slider of width pixels at (100, 200) with arrows and a knob of the
    // given widths (0: none).
    std::unique_ptr<Slider> makeSlider(int width, int arrowWidth, int knobWidth)
    {
        auto slider = std::make_unique<Slider>();
        if (arrowWidth > 0) {
            slider->setLeftButton(arrow(arrowWidth));
            slider->setRightButton(arrow(arrowWidth));
        }
        if (knobWidth > 0) {
            auto* knob = new SliderButton();
            knob->setSensorSize(knobWidth, 20);
            slider->setSliderTraveller(knob);
        }
        slider->setWidth(width);
        slider->setHeight(20);
        slider->init();
        slider->setValueListener(&values);
        slider->getRoot()->SetPos(100.0f + slider->getRoot()->X(0), 200.0f, KR_ALL_WINDOWS);
        return slider;
    }

    bool send(const SDL_Event& event)
    {
        m_tree.tree().UpdateTransforms();
        return WidgetTestTree::manager().HandleEvent(event, &m_tree.tree());
    }
    void click(int x, int y)
    {
        send(widgetevents::motion(x, y));
        send(widgetevents::press(1, x, y));
        send(widgetevents::release(1, x, y));
    }

    nodetest::OwnTree m_tree;
    RecordingValues values;
};

TEST_F(SliderTest, GeometryTable)
{
    enum Action { CLICK_TRACK, DRAG_TO, SET_VALUE, RIGHT_ARROW, LEFT_ARROW };
    struct Case {
        const char* what;
        int width, arrowWidth, knobWidth;
        float start;
        Action action;
        float argument;
        int range;
        int knobX;
        float value;
    };
    const Case cases[] = {
        {"click in the middle of the track", 200, 20, 20, 0.0f, CLICK_TRACK, 80, 140, 70, 0.5f},
        {"click at the track's left edge", 200, 20, 20, 0.5f, CLICK_TRACK, 0, 140, 0, 0.0f},
        {"click at the track's right edge", 200, 20, 20, 0.0f, CLICK_TRACK, 159, 140, 140, 1.0f},
        {"drag follows the pointer", 200, 20, 20, 0.0f, DRAG_TO, 100, 140, 90, 90.0f / 140.0f},
        {"value above 1 is 1", 200, 20, 20, 0.0f, SET_VALUE, 1.5f, 140, 140, 1.0f},
        {"value below 0 is 0", 200, 20, 20, 0.5f, SET_VALUE, -1.0f, 140, 0, 0.0f},
        {"a value that is no number leaves the knob where it was", 200, 20, 20, 0.5f, SET_VALUE,
         std::nanf(""), 140, 70, 0.5f},
        {"right arrow stops at 1", 200, 20, 20, 0.95f, RIGHT_ARROW, 0, 140, 140, 1.0f},
        {"right arrow steps by 0.1", 200, 20, 20, 0.5f, RIGHT_ARROW, 0, 140, 84, 0.6f},
        {"left arrow stops at 0", 200, 20, 20, 0.05f, LEFT_ARROW, 0, 140, 0, 0.0f},
        {"no arrows: the track is the slider", 100, 0, 10, 0.0f, CLICK_TRACK, 50, 90, 45, 0.5f},
        {"knob as wide as the track", 60, 20, 20, 0.0f, CLICK_TRACK, 10, 0, 0, 0.0f},
        {"knob wider than the track", 50, 20, 20, 0.0f, SET_VALUE, 0.5f, -10, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Slider> slider = makeSlider(c.width, c.arrowWidth, c.knobWidth);
        slider->setValue(c.start);
        const float trackX = slider->getRoot()->X(0);
        switch (c.action) {
        case CLICK_TRACK:
            click(static_cast<int>(trackX + c.argument), 205);
            break;
        case DRAG_TO:
            send(widgetevents::motion(static_cast<int>(trackX) + 5, 205));
            send(widgetevents::press(1, static_cast<int>(trackX) + 5, 205));
            send(widgetevents::motion(static_cast<int>(trackX + c.argument), 205));
            break;
        case SET_VALUE:
            slider->setValue(c.argument);
            break;
        case RIGHT_ARROW:
            click(static_cast<int>(trackX) + c.width - 2 * c.arrowWidth + 5, 205);
            break;
        case LEFT_ARROW:
            click(static_cast<int>(trackX) - 5, 205);
            break;
        }
        EXPECT_EQ(slider->range(), c.range);
        EXPECT_EQ(slider->getTraveller()->x(), c.knobX);
        EXPECT_NEAR(slider->value(), c.value, 1e-5f);
        ASSERT_FALSE(values.values.empty());
        EXPECT_NEAR(values.values.back(), c.value, 1e-5f) << "the listener hears each change";
        values.values.clear();
        send(widgetevents::release(1, 0, 0));
    }
}

TEST_F(SliderTest, DraggingDoesNothingWhenTheSliderDoesNotFollow)
{
    std::unique_ptr<Slider> slider = makeSlider(200, 20, 20);
    slider->setFollowDrag(false);
    const int trackX = static_cast<int>(slider->getRoot()->X(0));
    send(widgetevents::motion(trackX + 5, 205));
    send(widgetevents::press(1, trackX + 5, 205));
    send(widgetevents::motion(trackX + 100, 205));
    EXPECT_EQ(slider->getTraveller()->x(), 0) << "the press put the knob at the track's start";
}

TEST_F(SliderTest, LayoutPutsTheArrowsAtTheEndsAndTheTrackBetween)
{
    std::unique_ptr<Slider> slider = makeSlider(200, 20, 20);
    KrImNode* root = slider->getRoot();
    EXPECT_EQ(root->Parent(), m_tree.top());
    EXPECT_EQ(slider->getTrackWidth(), 160);
    EXPECT_EQ(slider->getLeftButton()->Parent(), root);
    EXPECT_EQ(slider->getRightButton()->Parent(), root);
    EXPECT_EQ(slider->getSensor()->Parent(), root);
    EXPECT_EQ(slider->getTraveller()->node()->Parent(), root);
    EXPECT_EQ(slider->getLeftButton()->X(0), -20.0f);
    EXPECT_EQ(slider->getRightButton()->X(0), 160.0f);
    EXPECT_EQ(root->X(0), 120.0f);
}

TEST_F(SliderTest, TheSliderDeletesWhatItWasGivenOnceAndLeavesTheTree)
{
    int knobs = 0;
    int backgrounds = 0;
    {
        Slider slider;
        slider.setSliderTraveller(new CountedKnob(&knobs));
        slider.setSliderTraveller(new CountedKnob(&knobs));
        EXPECT_EQ(knobs, 1) << "the replaced traveller is deleted";
        slider.setBackground(new CountingNode(&backgrounds));
        auto* shown = new CountingNode(&backgrounds);
        addNode(shown, m_tree.top());
        slider.setBackground(shown);
        EXPECT_EQ(backgrounds, 1) << "the replaced background is deleted";
        slider.setLeftButton(arrow(10));
        slider.setRightButton(arrow(10));
        slider.setWidth(100);
        slider.setHeight(10);
        slider.init();
        slider.init();
    }
    EXPECT_EQ(knobs, 2);
    EXPECT_EQ(backgrounds, 2);
    EXPECT_EQ(m_tree.top()->FirstChild(), nullptr) << "nothing of the slider stays in the tree";
}

TEST_F(SliderTest, ASliderWithoutTrackOrTravellerHasValueZero)
{
    Slider slider;
    EXPECT_EQ(slider.range(), 0);
    slider.setValue(0.7f);
    EXPECT_EQ(slider.value(), 0.0f);
}

class BarTravellerTest : public SliderTest {
protected:
    BarTravellerTest()
        : m_resource(spritetest::readPayload<KrTexSpriteResource>(spritetest::texSpritePayload(
              {"BAR", 0, {{"A", 1, {spritetest::rectFrame(3, 0, 0, 100, 8)}}}})))
    {
    }

    KrAction& action() { return *m_resource->Actions()[0]; }

    std::unique_ptr<KrTexSpriteResource> m_resource;
};

TEST_F(BarTravellerTest, PositionsRoundToTheSlideStepAndTheFrameIsClamped)
{
    BarTraveller bar(m_resource.get(), 20);
    EXPECT_EQ(bar.x(), 0) << "a new bar stands at 0";
    EXPECT_EQ(bar.GetWidth(), 1) << "showing the column it stands on";
    bar.setSlideStep(10);
    const struct {
        int asked, position, frameWidth;
    } cases[] = {{14, 10, 11}, {15, 10, 11}, {16, 20, 21}, {0, 0, 1}, {99, 100, 100}, {250, 250, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        bar.setX(c.asked);
        EXPECT_EQ(bar.getPosition(), c.position);
        EXPECT_EQ(bar.x(), c.position);
        EXPECT_EQ(bar.GetWidth(), c.frameWidth);
        EXPECT_EQ(bar.GetHeight(), 8) << "never more lines than the picture has";
    }
    EXPECT_EQ(action().GetFrame(0)->Width(), 100) << "the resource's frame is not written";
    EXPECT_EQ(action().GetFrame(0)->Height(), 8);
}

TEST_F(BarTravellerTest, BarsOfOneResourceMoveApart)
{
    BarTraveller first(m_resource.get(), 8);
    BarTraveller second(m_resource.get(), 8);
    first.setX(30);
    second.setX(60);
    EXPECT_EQ(first.GetWidth(), 31);
    EXPECT_EQ(second.GetWidth(), 61);
}

TEST_F(BarTravellerTest, OnASliderTheValueRunsFromZeroAtTheTracksFirstColumnToOneAtItsLast)
{
    // The bar's end stands on one column of the track: on a track of 81
    // columns, at 0 to 80, the bar then 1 to 81 columns wide.
    enum Action { CLICK_TRACK, SET_VALUE };
    const struct {
        const char* what;
        int width, slideStep;
        Action action;
        float argument;
        float value;
        int frameWidth;
    } cases[] = {
        {"a click on the track's first column", 81, 1, CLICK_TRACK, 0, 0.0f, 1},
        {"a click on the track's last column", 81, 1, CLICK_TRACK, 80, 1.0f, 81},
        {"a click in the middle", 81, 1, CLICK_TRACK, 20, 0.25f, 21},
        {"set to 0", 81, 1, SET_VALUE, 0.0f, 0.0f, 1},
        {"set to 0.5", 81, 1, SET_VALUE, 0.5f, 0.5f, 41},
        {"set to 1", 81, 1, SET_VALUE, 1.0f, 1.0f, 81},
        {"set below 0", 81, 1, SET_VALUE, -0.5f, 0.0f, 1},
        {"set past 1", 81, 1, SET_VALUE, 1.5f, 1.0f, 81},
        {"a step rounding past the right end", 97, 10, SET_VALUE, 1.0f, 1.0f, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Slider slider;
        auto* bar = new BarTraveller(m_resource.get(), 8);
        bar->setSlideStep(c.slideStep);
        slider.setSliderTraveller(bar);
        slider.setWidth(c.width);
        slider.setHeight(8);
        slider.init();
        slider.getRoot()->SetPos(100.0f, 200.0f, KR_ALL_WINDOWS);
        EXPECT_EQ(slider.range(), c.width - 1);
        EXPECT_EQ(slider.value(), 0.0f) << "a new slider stands at the left end";
        slider.setValue(0.5f);
        slider.setValueListener(&values);
        if (c.action == CLICK_TRACK) {
            click(100 + static_cast<int>(c.argument), 204);
        } else {
            slider.setValue(c.argument);
        }
        EXPECT_EQ(slider.value(), c.value);
        EXPECT_EQ(values.values, std::vector<float>{c.value}) << "the listener hears the same";
        EXPECT_EQ(bar->GetWidth(), c.frameWidth);
        values.values.clear();
    }
    EXPECT_EQ(action().FrameCount(), 1) << "the bars' own frames went with them";
}

}  // namespace
