// The widget base: freezing through ancestors, enabling, accelerators and
// the listeners' snapshot.
#include "engine/widgets/KrWidget.h"

#include "tests/support/WidgetTestTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records "name:type" for each event; its hook runs inside the call.
class RecordingListener : public IKrWidgetListener {
public:
    RecordingListener(std::string name, std::vector<std::string>* log)
        : m_name(std::move(name)),
          m_log(log)
    {
    }

    bool onWidgetEvent(KrWidget* source, const KrWidgetEvent& event) override
    {
        m_log->push_back(m_name + ":" + source->NodeName() + ":" + std::to_string(event.type));
        if (hook) hook();
        return true;
    }

    std::function<void()> hook;

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

std::vector<std::string> sorted(std::vector<std::string> lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST(KrWidgetTest, BaseDefaults)
{
    KrWidget widget{KrScheme()};
    EXPECT_EQ(widget.GetTypeName(), "Widget");
    EXPECT_EQ(widget.GetWidgetFlags(), KrWidget::NONE);
    EXPECT_EQ(widget.ToWidget(), &widget);
    EXPECT_FALSE(widget.MouseClick(1, 1, 0.0f, 0.0f, nullptr));
    EXPECT_FALSE(widget.MouseWheel(true, 0.0f, 0.0f, nullptr));
    EXPECT_FALSE(widget.CanHaveKeyFocus());
    EXPECT_FALSE(widget.IsGroupMember());
    EXPECT_FALSE(widget.WantsCapture());
    EXPECT_FALSE(widget.KeepsCaptureBetweenClicks());
    EXPECT_TRUE(widget.IsWidgetEnabled());
    EXPECT_FALSE(widget.IsFrozen());
    EXPECT_FALSE(widget.onWidgetEvent(&widget, KrWidgetEvent()));
    EXPECT_FALSE(widget.Scheme().HasFont());
}

TEST(KrWidgetTest, FrozenThroughAnAncestorWidgetAndEnabledOnItsOwn)
{
    WidgetTestTree scene;
    RecordingWidget* outer = scene.addWidget("Outer", nullptr, 0, 0, 10, 10);
    auto* plain = new KrImNode();
    scene.tree.AddNode(outer, plain);
    RecordingWidget* inner = scene.addWidget("Inner", plain, 0, 0, 10, 10);
    EXPECT_EQ(inner->ParentWidget(), outer);
    EXPECT_EQ(outer->ParentWidget(), nullptr);

    outer->SetFrozen(true);
    EXPECT_TRUE(inner->IsFrozen()) << "through the ancestor widget";
    outer->SetFrozen(false);
    inner->SetFrozen(true);
    EXPECT_FALSE(outer->IsFrozen());

    outer->SetEnabled(false);
    EXPECT_FALSE(outer->IsWidgetEnabled());
    EXPECT_FALSE(outer->IsEnabled());
    EXPECT_TRUE(inner->IsWidgetEnabled()) << "enabling is not passed to child widgets";
}

TEST(KrWidgetTest, EventTypesHaveTheirValues)
{
    EXPECT_EQ(KrWidgetEvent::PRESSED, 1);
    EXPECT_EQ(KrWidgetEvent::ACTIVATED, 2);
    EXPECT_EQ(KrWidgetEvent::SELECTION, 4);
    EXPECT_EQ(KrWidgetEvent::MOUSE_IN, 5);
    EXPECT_EQ(KrWidgetEvent::MOUSE_OUT, 6);
    EXPECT_EQ(KrEventManager::ANY_MODIFIERS, 0xFFFF);
}

TEST(KrWidgetTest, AListenerDestroyedLeavesEveryWidgetItListenedTo)
{
    std::vector<std::string> log;
    RecordingWidget first("First", nullptr);
    RecordingWidget second("Second", nullptr);
    auto listener = std::make_unique<RecordingListener>("L", &log);
    first.AddListener(listener.get());
    second.AddListener(listener.get());
    first.Publish(KrWidgetEvent::PRESSED);
    second.Publish(KrWidgetEvent::ACTIVATED);
    EXPECT_EQ(log, (std::vector<std::string>{"L:First:1", "L:Second:2"}));

    listener.reset();
    EXPECT_TRUE(first.Publish(KrWidgetEvent::PRESSED));
    EXPECT_TRUE(second.Publish(KrWidgetEvent::PRESSED));
    EXPECT_EQ(log.size(), 2u);
}

TEST(KrWidgetTest, ChangesDuringANotificationCountFromTheNextOne)
{
    std::vector<std::string> log;
    RecordingWidget widget("W", nullptr);
    RecordingListener leaving("Leaving", &log);
    RecordingListener staying("Staying", &log);
    RecordingListener late("Late", &log);
    widget.AddListener(&leaving);
    widget.AddListener(&staying);
    leaving.hook = [&] {
        widget.RemoveListener(&leaving);
        widget.AddListener(&late);
    };

    widget.Publish(KrWidgetEvent::MOUSE_IN);
    EXPECT_EQ(sorted(log), (std::vector<std::string>{"Leaving:W:5", "Staying:W:5"}));
    EXPECT_FALSE(widget.HasListener(&leaving));
    log.clear();
    widget.Publish(KrWidgetEvent::MOUSE_OUT);
    EXPECT_EQ(sorted(log), (std::vector<std::string>{"Late:W:6", "Staying:W:6"}));
}

TEST(KrWidgetTest, AcceleratorGoesThroughTheManagerAndLeavesWithTheWidget)
{
    WidgetTestTree scene;
    RecordingWidget* widget = scene.addWidget("W", nullptr, 0, 0, 10, 10);
    widget->SetAccelerator(SDLK_F2);
    EXPECT_TRUE(scene.send(widgetevents::keyDown(SDLK_F2, KMOD_RALT)));
    scene.tree.DeleteNode(widget);
    EXPECT_FALSE(scene.send(widgetevents::keyDown(SDLK_F2)));
    EXPECT_EQ(scene.takeLog(), std::vector<std::string>{"W accelerate down"});
}

}  // namespace
