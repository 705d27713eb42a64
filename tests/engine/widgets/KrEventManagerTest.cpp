// The widget manager against recording widgets: scripted event tables, each
// step giving whether a widget took the event and the calls it made.
#include "engine/widgets/KrEventManager.h"

#include "tests/support/WidgetTestTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace widgetevents;

// Two recording widgets side by side: "A" over (0, 0) .. (99, 99), "B" over
// (200, 0) .. (299, 99); nothing elsewhere. A script that takes a node out
// of the tree hands it to removed, deleted with the pair.
struct Pair {
    ~Pair()
    {
        if (removed) scene.tree.DeleteNode(removed);
    }

    WidgetTestTree scene;
    RecordingWidget* a = scene.addWidget("A", nullptr, 0, 0, 100, 100);
    RecordingWidget* b = scene.addWidget("B", nullptr, 200, 0, 100, 100);
    KrImNode* removed = nullptr;
};

struct Step {
    SDL_Event event;
    bool taken;
    std::vector<std::string> calls;
};

struct Script {
    const char* name;
    std::function<void(Pair&)> setup;
    std::vector<Step> steps;
};

void run(const Script& script)
{
    SCOPED_TRACE(script.name);
    Pair pair;
    if (script.setup) script.setup(pair);
    pair.scene.takeLog();
    int index = 0;
    for (const Step& step : script.steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        EXPECT_EQ(pair.scene.send(step.event), step.taken);
        EXPECT_EQ(pair.scene.takeLog(), step.calls);
    }
}

TEST(KrEventManagerTest, MouseScripts)
{
    const std::vector<Script> scripts = {
        {"hover follows the pointer across widgets and off them",
         nullptr,
         {
             {motion(50, 50), true, {"A in 0", "A move 0 50,50"}},
             {motion(60, 40), true, {"A move 0 60,40"}},
             {motion(250, 10), true, {"A out 0", "B in 0", "B move 0 50,10"}},
             {motion(500, 500), false, {"B out 0"}},
             {motion(510, 500), false, {}},
         }},
        {"a click: press and release go to the hover widget in its own space",
         nullptr,
         {
             {motion(210, 20), true, {"B in 0", "B move 0 10,20"}},
             {press(1, 220, 30), true, {"B click 1 1 20,30"}},
             {release(1, 220, 30), true, {"B click 0 1 20,30"}},
         }},
        {"a press over another widget tells the previous hover it was left",
         nullptr,
         {
             {motion(50, 50), true, {"A in 0", "A move 0 50,50"}},
             {press(1, 250, 50),
              true,
              {"A out 1", "B in 1", "B move 1 50,50", "B click 1 1 50,50"}},
             {release(1, 250, 50), true, {"B click 0 1 50,50"}},
         }},
        {"a press over nothing leaves the hover as it was and clicks it",
         nullptr,
         {
             {motion(50, 50), true, {"A in 0", "A move 0 50,50"}},
             {press(1, 500, 500), true, {"A click 1 1 500,500"}},
         }},
        {"a second button while one is held is refused; releasing either ends the hold",
         nullptr,
         {
             {motion(50, 50), true, {"A in 0", "A move 0 50,50"}},
             {press(1, 50, 50), true, {"A click 1 1 50,50"}},
             {press(3, 50, 50), false, {}},
             {release(3, 50, 50), true, {"A click 0 3 50,50"}},
             {release(1, 50, 50), false, {}},
         }},
        {"a button-up over no widget still goes to the hover widget",
         nullptr,
         {
             {motion(50, 50), true, {"A in 0", "A move 0 50,50"}},
             {press(1, 50, 50), true, {"A click 1 1 50,50"}},
             {release(1, 600, 400), true, {"A click 0 1 600,400"}},
         }},
        {"a click the widget refuses is not taken",
         [](Pair& p) { p.a->clickTaken = false; },
         {
             {motion(50, 50), true, {"A in 0", "A move 0 50,50"}},
             {press(1, 50, 50), false, {"A click 1 1 50,50"}},
         }},
        {"the capture widget gets motion off its area until the button-up",
         [](Pair& p) { p.a->wantsCapture = true; },
         {
             {motion(50, 50), true, {"A in 0", "A move 0 50,50"}},
             {press(1, 50, 50), true, {"A click 1 1 50,50"}},
             {motion(250, 50), true, {"A move 1 250,50"}},
             {motion(500, 500), true, {"A move 1 500,500"}},
             {release(1, 500, 500), true, {"A click 0 1 500,500"}},
             {motion(250, 50), true, {"A out 0", "B in 0", "B move 0 50,50"}},
         }},
        {"a widget that keeps its capture between clicks loses it on the next press",
         [](Pair& p) { p.a->wantsCapture = p.a->keepsCapture = true; },
         {
             {motion(50, 50), true, {"A in 0", "A move 0 50,50"}},
             {press(1, 50, 50), true, {"A click 1 1 50,50"}},
             {release(1, 50, 50), true, {"A click 0 1 50,50"}},
             {motion(250, 50), true, {"A move 0 250,50"}},
             {press(1, 500, 500), true, {"A click 1 1 500,500"}},
             {motion(260, 50), true, {"A out 1", "B in 1", "B move 1 60,50"}},
         }},
        {"the wheel goes to the hover widget on button-down only",
         nullptr,
         {
             {press(4, 50, 50), false, {}},
             {motion(50, 50), true, {"A in 0", "A move 0 50,50"}},
             {press(4, 50, 50), true, {"A wheel up 50,50"}},
             {release(4, 50, 50), false, {}},
             {press(5, 40, 50), true, {"A wheel down 40,50"}},
             {press(6, 40, 50), false, {}},
             {press(0, 40, 50), false, {}},
         }},
        {"a hit node hidden while it is hovered takes neither clicks nor the wheel",
         [](Pair& p) {
             RecordingWidget* a = p.a;
             a->hook = [a](const std::string& call) {
                 if (call.rfind("move", 0) == 0) a->FirstChild()->SetVisible(false, KR_ALL_WINDOWS);
             };
         },
         {
             {motion(50, 50), true, {"A in 0", "A move 0 50,50"}},
             {press(1, 50, 50), false, {}},
             {release(1, 50, 50), false, {}},
             {press(4, 50, 50), false, {}},
         }},
        {"a hidden hit node is not found: no hover, no press, no drag entering it",
         [](Pair& p) { p.a->FirstChild()->SetVisible(false, KR_ALL_WINDOWS); },
         {
             {motion(50, 50), false, {}},
             {press(1, 50, 50), false, {}},
             {motion(60, 50), false, {}},
             {release(1, 60, 50), false, {}},
         }},
        {"a hidden widget over a visible one leaves the pointer to the one that shows",
         [](Pair& p) {
             p.b->SetPos(0, 0, KR_ALL_WINDOWS);
             p.b->SetVisible(false, KR_ALL_WINDOWS);
         },
         {
             {motion(50, 50), true, {"A in 0", "A move 0 50,50"}},
             {press(1, 50, 50), true, {"A click 1 1 50,50"}},
             {release(1, 50, 50), true, {"A click 0 1 50,50"}},
         }},
        {"a hidden widget is not found: the pointer leaves the one it came from",
         [](Pair& p) { p.a->SetVisible(false, KR_ALL_WINDOWS); },
         {
             {motion(250, 10), true, {"B in 0", "B move 0 50,10"}},
             {motion(50, 50), false, {"B out 0"}},
             {press(1, 50, 50), false, {}},
             {motion(250, 10), true, {"B in 1", "B move 1 50,10"}},
             {motion(50, 50), false, {"B out 1"}},
         }},
        {"a disabled widget is hovered but not clicked",
         [](Pair& p) { p.a->SetEnabled(false); },
         {
             {motion(50, 50), true, {"A in 0", "A move 0 50,50"}},
             {press(1, 50, 50), false, {}},
             {press(4, 50, 50), false, {}},
         }},
        {"a frozen widget is found but not told",
         [](Pair& p) { p.a->SetFrozen(true); },
         {
             {motion(50, 50), true, {}},
             {press(1, 50, 50), false, {}},
         }},
        {"an untraceable widget is not found",
         [](Pair& p) { p.a->SetTraceable(false, KR_ALL_WINDOWS); },
         {
             {motion(50, 50), false, {}},
             {press(1, 50, 50), false, {}},
         }},
    };
    for (const Script& script : scripts) run(script);
}

TEST(KrEventManagerTest, KeyScripts)
{
    const std::vector<Script> scripts = {
        {"an accelerator fires with any modifiers, down and up",
         [](Pair& p) { p.a->SetAccelerator(SDLK_a); },
         {
             {keyDown(SDLK_a), true, {"A accelerate down"}},
             {keyUp(SDLK_a), true, {"A accelerate up"}},
             {keyDown(SDLK_a, KMOD_LCTRL | KMOD_LSHIFT), true, {"A accelerate down"}},
             {keyDown(SDLK_b), false, {}},
             {keyUp(SDLK_b), false, {}},
         }},
        {"a key let go that went down before the accelerator was there does not fire it",
         [](Pair& p) { p.a->SetAccelerator(SDLK_RETURN); },
         {
             {keyUp(SDLK_RETURN), true, {}},
             {keyDown(SDLK_RETURN), true, {"A accelerate down"}},
             {keyUp(SDLK_RETURN), true, {"A accelerate up"}},
             {keyUp(SDLK_RETURN), true, {}},
         }},
        {"a second accelerator of a widget replaces its first",
         [](Pair& p) {
             p.a->SetAccelerator(SDLK_a);
             p.a->SetAccelerator(SDLK_c);
         },
         {
             {keyDown(SDLK_a), false, {}},
             {keyDown(SDLK_c), true, {"A accelerate down"}},
         }},
        {"the first usable accelerator of a key wins",
         [](Pair& p) {
             p.a->SetAccelerator(SDLK_x);
             p.b->SetAccelerator(SDLK_x);
             p.a->SetEnabled(false);
         },
         {
             {keyDown(SDLK_x), true, {"B accelerate down"}},
         }},
        {"an accelerator of a widget out of the tree does not fire",
         [](Pair& p) {
             p.a->SetAccelerator(SDLK_x);
             p.scene.tree.RemoveNode(p.a);
             p.removed = p.a;
         },
         {
             {keyDown(SDLK_x), false, {}},
         }},
        {"no focus candidates: keys are not taken",
         nullptr,
         {
             {keyDown(SDLK_q), false, {}},
         }},
    };
    for (const Script& script : scripts) run(script);
}

// "Outer" (a widget) holds "Inner" (a focus candidate, refusing keys);
// "Other" is a second candidate.
class KrEventManagerFocusTest : public testing::Test {
protected:
    void SetUp() override
    {
        outer = scene.addWidget("Outer", nullptr, 0, 0, 300, 300);
        inner = new RecordingWidget("Inner", &scene.log);
        inner->focusable = true;
        scene.tree.AddNode(outer, inner);
        other = new RecordingWidget("Other", &scene.log);
        other->focusable = true;
        scene.tree.AddNode(nullptr, other);
    }

    WidgetTestTree scene;
    RecordingWidget* outer = nullptr;
    RecordingWidget* inner = nullptr;
    RecordingWidget* other = nullptr;
};

TEST_F(KrEventManagerFocusTest,
       TheFirstCandidateTakesFocusAndKeysClimbToAnAncestorWidgetThatTakesThem)
{
    EXPECT_EQ(scene.takeLog(), std::vector<std::string>{"Inner focus"});
    EXPECT_EQ(scene.manager().KeyFocus(), inner);
    EXPECT_EQ(scene.manager().FocusCandidates(), (std::vector<KrWidget*>{inner, other}));

    EXPECT_FALSE(scene.send(keyDown(SDLK_q)));
    EXPECT_EQ(scene.takeLog(), (std::vector<std::string>{"Inner key 113", "Outer key 113"}));

    outer->keyTaken = true;
    EXPECT_TRUE(scene.send(keyDown(SDLK_q)));
    EXPECT_EQ(scene.takeLog(), (std::vector<std::string>{"Inner key 113", "Outer key 113"}));
    EXPECT_FALSE(scene.send(keyUp(SDLK_q))) << "key-ups are not offered to the focus chain";

    inner->SetEnabled(false);
    EXPECT_TRUE(scene.send(keyDown(SDLK_q)));
    EXPECT_EQ(scene.takeLog(), std::vector<std::string>{"Outer key 113"});
}

TEST_F(KrEventManagerFocusTest, FocusMovesOnlyToCandidatesAndIsLostWithTheWidget)
{
    scene.takeLog();
    scene.manager().RequestKeyFocus(outer);
    EXPECT_EQ(scene.manager().KeyFocus(), inner) << "not a candidate";
    scene.manager().RequestKeyFocus(other);
    EXPECT_EQ(scene.takeLog(), (std::vector<std::string>{"Inner blur", "Other focus"}));
    scene.manager().RequestKeyFocus(other);
    EXPECT_TRUE(scene.takeLog().empty());

    scene.tree.DeleteNode(other);
    EXPECT_EQ(scene.manager().KeyFocus(), nullptr) << "focus does not pass on";
    EXPECT_EQ(scene.manager().FocusCandidates(), std::vector<KrWidget*>{inner});
    EXPECT_FALSE(scene.send(keyDown(SDLK_q)));
    EXPECT_TRUE(scene.takeLog().empty());

    // Leaving the tree and coming back makes it a candidate once, again.
    scene.tree.RemoveNode(outer);
    EXPECT_TRUE(scene.manager().FocusCandidates().empty());
    scene.tree.AddNode(nullptr, outer);
    scene.tree.AddNode(nullptr, new RecordingWidget("Plain", &scene.log));
    EXPECT_EQ(scene.manager().FocusCandidates(), std::vector<KrWidget*>{inner});
    EXPECT_EQ(scene.manager().KeyFocus(), inner);
}

// "Holder" has the focus inside "Window"; then a new candidate, "Field",
// enters the tree. It takes the focus only when the holder cannot take keys.
TEST(KrEventManagerTest, ANewCandidateTakesTheFocusFromAHolderThatCannotTakeKeys)
{
    const struct {
        const char* name;
        bool attached;
        std::function<void(KrImNode& window, RecordingWidget& holder)> spoil;
        bool passes;
    } cases[] = {
        {"a usable holder keeps it", true, nullptr, false},
        {"frozen", true, [](KrImNode&, RecordingWidget& h) { h.SetFrozen(true); }, true},
        {"disabled", true, [](KrImNode&, RecordingWidget& h) { h.SetEnabled(false); }, true},
        {"hidden", true, [](KrImNode&, RecordingWidget& h) { h.SetVisible(false, KR_ALL_WINDOWS); },
         true},
        {"in a hidden window", true,
         [](KrImNode& w, RecordingWidget&) { w.SetVisible(false, KR_ALL_WINDOWS); }, true},
        {"in a window out of the tree", false, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WidgetTestTree scene;
        auto* window = new KrImNode();
        auto* holder = new RecordingWidget("Holder", &scene.log);
        holder->focusable = true;
        scene.tree.AddNode(window, holder);
        if (c.attached) scene.tree.AddNode(nullptr, window);
        if (c.spoil) c.spoil(*window, *holder);
        ASSERT_EQ(scene.manager().KeyFocus(), holder);

        auto* field = new RecordingWidget("Field", &scene.log);
        field->focusable = true;
        scene.tree.AddNode(nullptr, field);
        scene.send(keyDown(SDLK_q));
        if (c.passes) {
            EXPECT_EQ(scene.manager().KeyFocus(), field);
            EXPECT_EQ(scene.takeLog(), (std::vector<std::string>{"Holder focus", "Holder blur",
                                                                 "Field focus", "Field key 113"}));
        } else {
            EXPECT_EQ(scene.manager().KeyFocus(), holder);
            EXPECT_EQ(scene.takeLog(),
                      (std::vector<std::string>{"Holder focus", "Holder key 113"}));
        }
        if (!c.attached) scene.tree.DeleteNode(window);
    }
}

// Fields built in a window out of the tree: the first keeps the focus it took
// when there was none; a hidden holder gives it up only to a field that
// reaches the tree.
TEST(KrEventManagerTest, FieldsOutOfTheTreeTakeTheFocusWhenTheyEnterIt)
{
    WidgetTestTree scene;
    auto* hidden = new RecordingWidget("Hidden", &scene.log);
    hidden->focusable = true;
    scene.tree.AddNode(nullptr, hidden);
    hidden->SetVisible(false, KR_ALL_WINDOWS);

    auto* window = new KrImNode();
    auto* first = new RecordingWidget("First", &scene.log);
    auto* second = new RecordingWidget("Second", &scene.log);
    first->focusable = second->focusable = true;
    scene.tree.AddNode(window, first);
    scene.tree.AddNode(window, second);
    EXPECT_EQ(scene.manager().KeyFocus(), hidden);

    scene.tree.AddNode(nullptr, window);
    EXPECT_EQ(scene.manager().KeyFocus(), first);
    EXPECT_EQ(scene.takeLog(),
              (std::vector<std::string>{"Hidden focus", "Hidden blur", "First focus"}));
}

TEST(KrEventManagerTest, FreezingASubtreeTellsTheHoverWidgetItLeftAndThawingLeavesHoverToTheMouse)
{
    WidgetTestTree scene;
    auto* window = new KrImNode();
    scene.tree.AddNode(nullptr, window);
    RecordingWidget* a = scene.addWidget("A", window, 0, 0, 100, 100);
    RecordingWidget* inner = scene.addWidget("Inner", a, 10, 10, 20, 20);
    scene.send(motion(15, 15));
    EXPECT_EQ(scene.manager().Hover(), inner);
    scene.takeLog();

    scene.manager().SetSubtreeFrozen(window, true);
    EXPECT_EQ(scene.takeLog(), std::vector<std::string>{"Inner out 0"});
    EXPECT_EQ(scene.manager().Hover(), nullptr);
    EXPECT_TRUE(inner->IsFrozen());
    EXPECT_FALSE(scene.send(press(1, 15, 15)));
    EXPECT_TRUE(scene.send(motion(16, 15))) << "a frozen widget is still under the pointer";
    EXPECT_TRUE(scene.takeLog().empty());

    scene.manager().SetSubtreeFrozen(window, false);
    EXPECT_FALSE(inner->IsFrozen());
    scene.send(release(1, 16, 15));
    scene.send(motion(15, 15));
    EXPECT_EQ(scene.takeLog(), (std::vector<std::string>{"Inner in 0", "Inner move 0 5,5"}));
}

TEST(KrEventManagerTest, SelectingInAGroupSelectsTheWidgetAndDeselectsItsSiblingMembers)
{
    WidgetTestTree scene;
    auto* group = new KrImNode();
    scene.tree.AddNode(nullptr, group);
    RecordingWidget* first = scene.addWidget("First", group, 0, 0, 10, 10);
    RecordingWidget* second = scene.addWidget("Second", group, 20, 0, 10, 10);
    RecordingWidget* third = scene.addWidget("Third", group, 40, 0, 10, 10);
    scene.addWidget("Plain", group, 60, 0, 10, 10);
    first->groupMember = second->groupMember = third->groupMember = true;
    scene.takeLog();

    scene.manager().SelectInGroup(second);
    EXPECT_EQ(scene.takeLog(),
              (std::vector<std::string>{"First deselect", "Second select", "Third deselect"}));
    second->groupMember = false;
    scene.manager().SelectInGroup(second);
    EXPECT_TRUE(scene.takeLog().empty());
}

TEST(KrEventManagerTest, OtherEventsAndNoTreeAreNotTaken)
{
    WidgetTestTree scene;
    scene.addWidget("A", nullptr, 0, 0, 100, 100);
    SDL_Event expose{};
    expose.type = SDL_VIDEOEXPOSE;
    EXPECT_FALSE(scene.send(expose));
    EXPECT_FALSE(scene.manager().HandleEvent(motion(50, 50), static_cast<KrNodeTree*>(nullptr)));
    EXPECT_FALSE(scene.manager().HandleEvent(motion(50, 50), static_cast<KrEngine*>(nullptr)));
    EXPECT_TRUE(scene.takeLog().empty());
}

}  // namespace
