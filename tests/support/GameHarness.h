#pragma once

#include "app/FrameClock.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Game;
class SdlApplication;

namespace testsupport {

// The frame clock of a game under test: its time moves only when the
// harness moves it, and a delay moves it as a real one would.
class SteppedClock : public FrameClock {
public:
    Uint32 now() override { return m_time; }
    void delay(Uint32 ms) override { m_time += ms; }
    void advance(Uint32 ms) { m_time += ms; }

private:
    Uint32 m_time = 1000;
};

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// One frame as the game drew it, read back before its buffer swap.
class GamePicture {
public:
    GamePicture() = default;
    // rgba: rows from the bottom, as OpenGL reads them.
    GamePicture(int width, int height, std::vector<std::uint8_t> rgba);

    bool empty() const { return m_rgba.empty(); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The pixel in column x and row y counted from the top; black outside.
    Rgb at(int x, int y) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_rgba;
};

// Runs the real game code in the test's own process, on a clock the test
// moves: the program's start-up (logging, SDL, Game::init and Game::start),
// frames of one fixed period each (the clock moves on a period, then
// Game::tick and Game::processEvents, as the main loop calls them), events
// pushed into SDL's queue as the window system's arrive, and the program's
// shut-down.
//
// What it requires:
// - One game at a time: the game and the managers it reaches (logging,
//   LuaManager, ResourceManager, TextManager, ProfileManager, the engine's
//   event manager) live once per process. Each harness makes a game of its
//   own and leaves none of it behind, so the tests of a program may run one
//   after another, in any order, in one process.
// - An X display (xvfb-run): the game opens a real window and draws with
//   OpenGL. Events never go through the X server, so such tests may run
//   beside others.
// - The process is the game's while the harness lives: HOME, the other
//   XDG_* folders and TMPDIR point into the harness's temporary folder (so
//   the log is the test's own), the working directory is the game's folder,
//   sound goes to SDL's dummy driver, and while the game runs standard
//   output and standard error go into its log, as the program's do. Test
//   failures are echoed to the original standard output meanwhile. The
//   environment is put back when the harness goes.
// - Only the frames whose picture the test reads are filled in: the others
//   make every OpenGL call the game makes, under a scissor box that holds no
//   pixel. Filling pixels in the software renderer is most of what a test
//   of the game would otherwise spend its time on.
// - The game finds its save folder once per process: the settings and the
//   profiles are kept in the tests' shared one (SharedSaveFolder.h), emptied
//   when the harness is made.
class GameHarness {
public:
    // gameFolder: the game's working directory, holding its data/ and
    // script/ folders.
    explicit GameHarness(std::string gameFolder);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Starts the game as the program does; false (and a test failure) when
    // it cannot.
    bool start();
    Game& game() const { return *m_game; }
    bool isAlive() const;

    // Whether the resource loader's thread is at work: what a test waits for
    // may need it to go on, in real time however fast the frames go.
    bool loading() const;

    // Runs frames; none once the game has ended. While the loader is at work
    // each frame gives it a millisecond of real time, as a frame of the real
    // game would give it more.
    void step(int frames = 1);
    void stepSeconds(float seconds);
    // One pump and tick that come before the frame period is over, as on a
    // machine that draws fast: the tick waits out the period.
    void stepEarly();
    // How long the loader may go without ending a vault before a wait
    // through loading takes it for hung. A vault of the demo takes seconds
    // under AddressSanitizer, up to 16 s with eight other such test programs
    // beside it on a machine loaded 40 deep on 8 cores.
    static constexpr std::chrono::seconds kLoaderStall{120};

    // Runs frames until done holds after one, at most maxFrames; whether it
    // held. Frames while the loader is at work do not count: what they wait
    // for takes real time, however fast the frames go. The wait through them
    // ends only when the loader has ended no vault for kLoaderStall (a test
    // failure), so a slow or busy machine only makes it longer.
    bool stepUntil(const std::function<bool()>& done, int maxFrames);
    // Runs frames until the log holds text, at most maxFrames.
    bool stepUntilLogged(const std::string& text, int maxFrames);
    // Runs one frame and returns its picture.
    GamePicture drawPicture();
    // The length of a frame in milliseconds: the game's frame period.
    Uint32 frameMs() const { return m_frameMs; }
    Uint32 clockMs() { return m_clock.now(); }
    // How much of the stepped clock's time went by in frames that began
    // while the loader was at work: as many frames as the loading took in
    // real time, so it varies from machine to machine.
    Uint32 loadingMs() const { return m_loadingMs; }

    // Events for the next frame's pump, in window coordinates. SDL's own
    // mouse and key state do not follow pushed events.
    void moveMouse(int x, int y);
    // A mouse button (SDL's number) going down or up at (x, y).
    void pressMouse(int button, int x, int y);
    void releaseMouse(int button, int x, int y);
    // A key going down with the character it types (the Unicode field that
    // SDL fills while Unicode translation is on; 0 for none), and going up.
    void pressKey(SDLKey key, Uint16 unicode, int modifiers = KMOD_NONE);
    void releaseKey(SDLKey key, int modifiers = KMOD_NONE);
    // Each Latin-1 character pressed and released as a keyboard types it: a
    // capital with shift on the key of its small letter.
    void typeText(const std::string& text);
    // The window's close button.
    void closeWindow();

    // Calls a global Lua function of the game with one text argument: the
    // test game's showScene opens a scene of its own.
    bool callLua(const std::string& function, const std::string& argument);

    // The game's log so far.
    std::string log() const { return logText(); }
    bool logHas(const std::string& text) const { return logText().find(text) != std::string::npos; }
    // The game's save folder (settings, profiles), ending in '/'.
    std::string saveFolder() const;
    // A file below the save folder; empty when there is none.
    std::string readSavedFile(const std::string& relativePath) const;
    // Writes a file below the save folder, making its folders: what a player
    // has saved before the game starts.
    void writeSavedFile(const std::string& relativePath, const std::string& contents) const;

    // Ends the game as the program does after its main loop: shut-down,
    // log closed, SDL quit. The log and the saved files stay readable.
    void finish();

private:
    // The log so far, read on from where the last call stopped: tests ask
    // for it every frame.
    const std::string& logText() const;
    // How far the loader has got: the vaults still queued and whether it is
    // at work; it changes whenever the loader ends a vault or its load.
    std::pair<std::size_t, bool> loaderProgress() const;
    void prepareFrame();
    void pushEvent(SDL_Event& event);
    void pushMouseButton(Uint8 type, int button, int x, int y);
    void pushKey(Uint8 type, SDLKey key, Uint16 unicode, int modifiers);
    void restoreStandardStreams();

    ScopedEnvironment m_environment;
    TempDir m_folder;
    std::string m_gameFolder;
    std::string m_previousFolder;
    SteppedClock m_clock;
    Uint32 m_frameMs = 20;
    Uint32 m_loadingMs = 0;
    std::unique_ptr<SdlApplication> m_application;
    Game* m_game = nullptr;
    bool m_prepared = false;
    bool m_running = false;
    bool m_logging = false;
    bool m_finished = false;
    int m_savedStdout = -1;
    int m_savedStderr = -1;
    mutable std::string m_logText;
    class FailureEcho;
    FailureEcho* m_failureEcho = nullptr;
};

}  // namespace testsupport
