#include "app/Game.h"
#include "app/InputEventHandler.h"
#include "app/MouseEventHandler.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

class RecordingMouseHandler : public MouseEventHandler {
public:
    RecordingMouseHandler(std::string name, Calls& calls, bool takes)
        : m_name(std::move(name)), m_calls(calls), m_takes(takes) {}

    bool onMouseUp(Uint8 button, float x, float y, const Uint8*) override
    {
        return record("up", button, x, y);
    }
    bool onMouseDown(Uint8 button, float x, float y, const Uint8*) override
    {
        return record("down", button, x, y);
    }
    bool onMouseMove(float x, float y, const Uint8*) override { return record("move", 0, x, y); }

private:
    bool record(const char* what, int button, float x, float y)
    {
        m_calls.push_back(m_name + " " + what + " " + std::to_string(button) + " " +
                          std::to_string(static_cast<int>(x)) + "," +
                          std::to_string(static_cast<int>(y)));
        return m_takes;
    }

    std::string m_name;
    Calls& m_calls;
    bool m_takes;
};

class RecordingKeyHandler : public InputEventHandler {
public:
    RecordingKeyHandler(std::string name, Calls& calls, bool takes)
        : m_name(std::move(name)), m_calls(calls), m_takes(takes) {}
    bool handleEvent(const SDL_Event& event, const Uint8*) override
    {
        m_calls.push_back(m_name + " key " + std::to_string(event.key.keysym.sym));
        return m_takes;
    }

private:
    std::string m_name;
    Calls& m_calls;
    bool m_takes;
};

// Events go through the real SDL queue and the game's pump; the dummy video
// driver gives SDL an event queue without a window. The tests after these
// get the runner's video driver back.
class InputDispatchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_environment = std::make_unique<testsupport::ScopedEnvironment>();
        s_environment->set("SDL_VIDEODRIVER", "dummy");
        ASSERT_NE(SDL_Init(SDL_INIT_VIDEO), -1) << SDL_GetError();
    }
    static void TearDownTestSuite()
    {
        SDL_Quit();
        s_environment.reset();
    }

    void TearDown() override
    {
        for (MouseEventHandler* h : mouseHandlers) game->removeMouseHandler(h);
        for (InputEventHandler* h : keyHandlers) {
            for (int i = 0; i < 3; ++i) game->removeKeyHandler(h);
        }
        SDL_Event drain;
        while (SDL_PollEvent(&drain)) {
        }
    }

    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 0); }

    static SDL_Event button(Uint8 type, Uint8 which, Uint16 x, Uint16 y)
    {
        SDL_Event e{};
        e.type = type;
        e.button.type = type;
        e.button.button = which;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        return e;
    }

    static SDL_Event motion(Uint16 x, Uint16 y)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }

    static SDL_Event key(SDLKey sym)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = sym;
        return e;
    }

    void addMouse(MouseEventHandler* h)
    {
        mouseHandlers.push_back(h);
        game->addMouseHandler(h);
    }

    static inline std::unique_ptr<testsupport::ScopedEnvironment> s_environment;
    Game* game = Game::getInstance();
    Calls calls;
    std::vector<MouseEventHandler*> mouseHandlers;
    std::vector<InputEventHandler*> keyHandlers;
};

TEST_F(InputDispatchTest, MouseEventsGoToHandlersInOrderUntilOneTakesThem)
{
    RecordingMouseHandler a("a", calls, false), b("b", calls, true), c("c", calls, false);
    addMouse(&a);
    addMouse(&b);
    addMouse(&c);

    push(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 120, 45));
    push(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 7, 9));
    push(motion(799, 599));
    game->processEvents();

    EXPECT_EQ(calls, (Calls{"a down 1 120,45", "b down 1 120,45", "a up 3 7,9", "b up 3 7,9",
                            "a move 0 799,599", "b move 0 799,599"}));
}

TEST_F(InputDispatchTest, ReAddingAMouseHandlerMovesItToTheEnd)
{
    RecordingMouseHandler a("a", calls, false), b("b", calls, false);
    addMouse(&a);
    addMouse(&b);
    addMouse(&a);

    push(motion(1, 2));
    game->processEvents();

    EXPECT_EQ(calls, (Calls{"b move 0 1,2", "a move 0 1,2"}));
}

TEST_F(InputDispatchTest, WidgetsKeepButtonsButNotMotion)
{
    RecordingMouseHandler a("a", calls, false);
    addMouse(&a);

    game->dispatchEvent(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, 4), true);
    game->dispatchEvent(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 3, 4), true);
    game->dispatchEvent(motion(5, 6), true);

    EXPECT_EQ(calls, (Calls{"a move 0 5,6"}));
}

TEST_F(InputDispatchTest, KeyHandlersRegisteredTwiceAreCalledTwiceAndRemovedOnce)
{
    RecordingKeyHandler k("k", calls, false), taker("taker", calls, true), late("late", calls, false);
    keyHandlers = {&k, &taker, &late};
    game->addKeyHandler(&k);
    game->addKeyHandler(&k);
    game->addKeyHandler(&taker);
    game->addKeyHandler(&late);

    push(key(SDLK_a));
    game->processEvents();
    EXPECT_EQ(calls, (Calls{"k key 97", "k key 97", "taker key 97"}));

    calls.clear();
    game->removeKeyHandler(&k);
    game->removeKeyHandler(&taker);
    push(key(SDLK_b));
    game->processEvents();
    EXPECT_EQ(calls, (Calls{"k key 98", "late key 98"}));
}

// A handler that registers another while the event is offered: the event
// still goes to the list as it was.
class RegisteringKeyHandler : public InputEventHandler {
public:
    RegisteringKeyHandler(Game* game, InputEventHandler* other, Calls& calls)
        : m_game(game), m_other(other), m_calls(calls) {}
    bool handleEvent(const SDL_Event&, const Uint8*) override
    {
        m_calls.push_back("registering");
        m_game->addKeyHandler(m_other);
        return false;
    }

private:
    Game* m_game;
    InputEventHandler* m_other;
    Calls& m_calls;
};

TEST_F(InputDispatchTest, HandlersAddedDuringAKeyEventSeeOnlyLaterEvents)
{
    RecordingKeyHandler added("added", calls, false);
    RegisteringKeyHandler registering(game, &added, calls);
    keyHandlers = {&registering, &added};
    game->addKeyHandler(&registering);

    push(key(SDLK_x));
    game->processEvents();
    EXPECT_EQ(calls, (Calls{"registering"}));

    game->removeKeyHandler(&registering);
    push(key(SDLK_y));
    game->processEvents();
    EXPECT_EQ(calls, (Calls{"registering", "added key 121"}));
}

// A mouse handler that removes itself while it runs: the walk goes on with
// the handler that took its place.
class SelfRemovingMouseHandler : public MouseEventHandler {
public:
    SelfRemovingMouseHandler(Game* game, Calls& calls) : m_game(game), m_calls(calls) {}
    bool onMouseMove(float, float, const Uint8*) override
    {
        m_calls.push_back("self-removing");
        m_game->removeMouseHandler(this);
        return false;
    }

private:
    Game* m_game;
    Calls& m_calls;
};

TEST_F(InputDispatchTest, AMouseHandlerRemovingItselfDoesNotEndTheWalk)
{
    SelfRemovingMouseHandler first(game, calls);
    RecordingMouseHandler second("second", calls, false), third("third", calls, false);
    addMouse(&first);
    addMouse(&second);
    addMouse(&third);

    push(motion(10, 20));
    game->processEvents();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "self-removing");
    EXPECT_EQ(calls.back(), "third move 0 10,20");

    calls.clear();
    push(motion(11, 21));
    game->processEvents();
    EXPECT_EQ(calls, (Calls{"second move 0 11,21", "third move 0 11,21"}));
}

}  // namespace
