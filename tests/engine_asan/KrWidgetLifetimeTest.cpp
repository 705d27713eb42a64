// Widgets, listeners and nodes deleted by the calls that the widget manager
// and a widget's notification make, checked by the engine built with
// AddressSanitizer: a use after free fails the test.
#include "engine/widgets/KrEventManager.h"
#include "engine/widgets/KrWidget.h"

#include "tests/support/WidgetTestTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace widgetevents;

// On each event it runs its hook (which may delete anything).
class HookListener : public IKrWidgetListener {
public:
    bool onWidgetEvent(KrWidget*, const KrWidgetEvent&) override
    {
        ++calls;
        if (hook) hook();
        return true;
    }

    int calls = 0;
    std::function<void()> hook;
};

// A window of widgets: the click on "Close" deletes the whole window, with
// the widget that holds the capture, the focus widget, an accelerator's
// widget and the clicked widget itself.
TEST(KrWidgetLifetimeTest, AClickThatClosesAWindowLeavesNoWidgetBehindInTheManager)
{
    WidgetTestTree scene;
    auto* window = new KrImNode();
    scene.tree.AddNode(nullptr, window);
    RecordingWidget* close = scene.addWidget("Close", window, 0, 0, 50, 50);
    RecordingWidget* field = scene.addWidget("Field", window, 100, 0, 50, 50);
    field->focusable = true;
    scene.manager().AddWidget(field);
    field->SetAccelerator(SDLK_RETURN);
    close->wantsCapture = true;
    close->SetAccelerator(SDLK_ESCAPE);
    KrNodeTree& tree = scene.tree;
    close->hook = [&tree, window](const std::string& call) {
        if (call.rfind("click 1", 0) == 0) tree.DeleteNode(window);
    };

    ASSERT_EQ(scene.manager().KeyFocus(), field);
    EXPECT_TRUE(scene.send(motion(10, 10)));
    EXPECT_TRUE(scene.send(press(1, 10, 10)));
    EXPECT_EQ(scene.manager().Hover(), nullptr);
    EXPECT_EQ(scene.manager().Capture(), nullptr);
    EXPECT_EQ(scene.manager().KeyFocus(), nullptr);
    EXPECT_TRUE(scene.manager().FocusCandidates().empty());

    EXPECT_FALSE(scene.send(motion(12, 10)));
    EXPECT_FALSE(scene.send(release(1, 12, 10)));
    EXPECT_FALSE(scene.send(keyDown(SDLK_ESCAPE)));
    EXPECT_FALSE(scene.send(keyDown(SDLK_RETURN)));
    EXPECT_FALSE(scene.send(keyUp(SDLK_RETURN)));
}

// The call that starts with dyingCall deletes the widget that gets it; the manager must
// not make the second call of the step, nor keep the widget.
TEST(KrWidgetLifetimeTest, AWidgetDeletedInsideItsOwnCallIsNotCalledAgain)
{
    const struct {
        const char* dyingCall;
        std::vector<SDL_Event> events;
    } cases[] = {
        {"in 0", {motion(10, 10)}},
        {"in 1", {press(1, 10, 10)}},
        {"move 0", {motion(10, 10)}},
        {"click 1", {motion(10, 10), press(1, 10, 10)}},
        {"click 0", {motion(10, 10), press(1, 10, 10), release(1, 10, 10)}},
        {"key 120", {keyDown(SDLK_x)}},
        {"accelerate down", {keyDown(SDLK_a)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dyingCall);
        WidgetTestTree scene;
        RecordingWidget* outer = scene.addWidget("Outer", nullptr, 0, 0, 100, 100);
        RecordingWidget* dying = scene.addWidget("Dying", outer, 0, 0, 50, 50);
        dying->focusable = true;
        dying->wantsCapture = true;
        dying->SetAccelerator(SDLK_a);
        scene.manager().AddWidget(dying);
        KrNodeTree& tree = scene.tree;
        const std::string call = c.dyingCall;
        dying->hook = [&tree, dying, call](const std::string& made) {
            if (made.rfind(call, 0) == 0) tree.DeleteNode(dying);
        };
        for (const SDL_Event& event : c.events) scene.send(event);
        EXPECT_EQ(scene.manager().Hover(), nullptr);
        EXPECT_EQ(scene.manager().Capture(), nullptr);
        EXPECT_EQ(scene.manager().KeyFocus(), nullptr);
        const std::vector<std::string> log = scene.takeLog();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().rfind("Dying " + call, 0), 0u)
            << log.back() << ": called after it was deleted";
        scene.send(motion(60, 60));
        scene.send(press(3, 60, 60));
    }
}

TEST(KrWidgetLifetimeTest, AHitNodeDeletedByTheWidgetIsNotUsedAgain)
{
    WidgetTestTree scene;
    RecordingWidget* widget = scene.addWidget("Label", nullptr, 0, 0, 50, 50);
    KrNodeTree& tree = scene.tree;
    // The widget rebuilds what it shows on a press, as a button does with
    // its label: the hit node the manager holds is gone.
    widget->hook = [&tree, widget](const std::string& call) {
        if (call.rfind("click 1", 0) != 0) return;
        tree.DeleteNode(widget->FirstChild());
        tree.AddNode(widget, new KrBox(50, 50, KrRGBA(), KrBoxResource::FILL));
    };
    scene.send(motion(10, 10));
    EXPECT_TRUE(scene.send(press(1, 10, 10)));
    // The button-up finds the pressed node gone and makes no click.
    EXPECT_FALSE(scene.send(release(1, 10, 10)));
    EXPECT_FALSE(scene.send(press(4, 10, 10)));
    EXPECT_TRUE(scene.send(motion(11, 10)));
    EXPECT_EQ(scene.manager().HoverHitNode(), widget->FirstChild());
    EXPECT_EQ(scene.takeLog(),
              (std::vector<std::string>{"Label in 0", "Label move 0 10,10", "Label click 1 1 10,10",
                                        "Label move 0 11,10"}));
}

TEST(KrWidgetLifetimeTest, AListenerDestroyedDuringANotificationIsNotCalled)
{
    RecordingWidget widget("W", nullptr);
    auto* first = new HookListener();
    auto* second = new HookListener();
    widget.AddListener(first);
    widget.AddListener(second);
    // Whichever is told first destroys the other.
    HookListener* survivor = nullptr;
    first->hook = [&] {
        if (!survivor) {
            survivor = first;
            delete second;
        }
    };
    second->hook = [&] {
        if (!survivor) {
            survivor = second;
            delete first;
        }
    };
    EXPECT_TRUE(widget.Publish(KrWidgetEvent::PRESSED));
    ASSERT_NE(survivor, nullptr);
    EXPECT_EQ(survivor->calls, 1);
    EXPECT_TRUE(widget.Publish(KrWidgetEvent::ACTIVATED));
    EXPECT_EQ(survivor->calls, 2);
    delete survivor;
}

TEST(KrWidgetLifetimeTest, AListenerThatUnsubscribesAndIsThenDestroyedIsNotCalled)
{
    RecordingWidget widget("W", nullptr);
    auto* one = new HookListener();
    auto* other = new HookListener();
    // The set tells listeners in address order: the killer comes first.
    HookListener* killer = std::min(one, other);
    HookListener* victim = std::max(one, other);
    widget.AddListener(killer);
    widget.AddListener(victim);
    killer->hook = [&] {
        widget.RemoveListener(victim);
        delete victim;
        victim = nullptr;
    };
    widget.Publish(KrWidgetEvent::PRESSED);
    EXPECT_EQ(victim, nullptr);
    killer->hook = nullptr;
    EXPECT_TRUE(widget.Publish(KrWidgetEvent::ACTIVATED));
    EXPECT_EQ(killer->calls, 2);
    delete killer;
}

TEST(KrWidgetLifetimeTest, AWidgetDeletedByItsListenerEndsItsNotification)
{
    auto* widget = new RecordingWidget("W", nullptr);
    HookListener first;
    HookListener second;
    widget->AddListener(&first);
    widget->AddListener(&second);
    auto deleteWidget = [&widget] {
        delete widget;
        widget = nullptr;
    };
    first.hook = deleteWidget;
    second.hook = deleteWidget;
    EXPECT_FALSE(widget->Publish(KrWidgetEvent::PRESSED));
    EXPECT_EQ(widget, nullptr);
    EXPECT_EQ(first.calls + second.calls, 1);
}

}  // namespace
