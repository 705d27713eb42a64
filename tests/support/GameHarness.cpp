#include "tests/support/GameHarness.h"

#include "app/Game.h"
#include "app/IniSettings.h"
#include "app/LuaManager.h"
#include "app/ProfileManager.h"
#include "app/ResourceManager.h"
#include "app/SdlApplication.h"
#include "app/log/Log.h"
#include "engine/widgets/KrEventManager.h"
#include "platform/MessageBox.h"
#include "tests/support/SharedSaveFolder.h"
#include "tests/support/Waits.h"

#include <GL/gl.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

namespace {

// Where the next buffer swap leaves the picture it shows; null: no reading.
std::vector<std::uint8_t>* s_capture = nullptr;
int s_captureWidth = 0;
int s_captureHeight = 0;

// Whether the frame under way is filled in and shown; see prepareFrame.
bool s_fillFrame = true;

// Set while a harness's game runs: the game's services are the process's.
bool s_gameRunning = false;

}  // namespace

// The engine shows each frame with this call. In a test program it is ours:
// when a picture is wanted, the frame is read back from the back buffer,
// which holds it in full only before the swap, and then SDL's own swap runs.
// A frame that was not filled in is not shown: nobody would see it, and
// showing it copies the whole window to the X server.
extern "C" void SDL_GL_SwapBuffers(void)
{
    if (!s_fillFrame) return;
    if (s_capture) {
        const SDL_Surface* screen = SDL_GetVideoSurface();
        s_captureWidth = screen ? screen->w : 0;
        s_captureHeight = screen ? screen->h : 0;
        s_capture->assign(static_cast<std::size_t>(s_captureWidth) * s_captureHeight * 4, 0);
        GLint alignment = 4;
        glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, s_captureWidth, s_captureHeight, GL_RGBA, GL_UNSIGNED_BYTE, s_capture->data());
        glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    }
    using Swap = void (*)();
    static const Swap sdlSwap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers"));
    if (sdlSwap) sdlSwap();
}

namespace testsupport {

GamePicture::GamePicture(int width, int height, std::vector<std::uint8_t> rgba)
    : m_width(width), m_height(height), m_rgba(std::move(rgba))
{
}

Rgb GamePicture::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || empty()) return Rgb{};
    const std::size_t index = (static_cast<std::size_t>(m_height - 1 - y) * m_width + x) * 4;
    return Rgb{m_rgba[index], m_rgba[index + 1], m_rgba[index + 2]};
}

// Writes every failed assertion to the test's own standard output, which
// the game has sent into its log.
class GameHarness::FailureEcho : public ::testing::EmptyTestEventListener {
public:
    explicit FailureEcho(int descriptor) : m_descriptor(descriptor) {}

    void OnTestPartResult(const ::testing::TestPartResult& result) override
    {
        if (!result.failed()) return;
        std::ostringstream text;
        text << (result.file_name() ? result.file_name() : "unknown file") << ":" << result.line_number()
             << ": Failure\n"
             << result.message() << "\n";
        const std::string line = text.str();
        if (write(m_descriptor, line.data(), line.size()) < 0) return;
    }

private:
    int m_descriptor;
};

GameHarness::GameHarness(std::string gameFolder) : m_gameFolder(std::move(gameFolder))
{
    // What earlier games saved goes before TMPDIR points into this harness.
    if (!emptySharedSaveFolder() || m_folder.path().empty()) return;
    const auto makeFolder = [&](const char* name) { return m_folder.makeFolder(name); };
    m_environment.set("HOME", makeFolder("home").c_str());
    m_environment.set("XDG_CONFIG_HOME", makeFolder("config").c_str());
    m_environment.set("XDG_CACHE_HOME", makeFolder("cache").c_str());
    const std::string runtime = makeFolder("runtime");
    chmod(runtime.c_str(), 0700);
    m_environment.set("XDG_RUNTIME_DIR", runtime.c_str());
    m_environment.set("TMPDIR", makeFolder("tmp").c_str());
    m_environment.set("TEMP", nullptr);
    m_environment.set("TMP", nullptr);
    // Test machines seldom have a sound card, and a test must not play sound
    // on one that has.
    m_environment.set("SDL_AUDIODRIVER", "dummy");
    // The software renderer's threads would mostly wait on each other: a
    // test fills few frames (see the class comment).
    m_environment.set("LP_NUM_THREADS", "0");
    m_prepared = true;
}

GameHarness::~GameHarness()
{
    finish();
}

bool GameHarness::start()
{
    if (!m_prepared) return false;
    const char* display = std::getenv("DISPLAY");
    if (!display || !display[0]) {
        ADD_FAILURE() << "the game needs an X display; run the test under xvfb-run";
        return false;
    }
    if (s_gameRunning) {
        ADD_FAILURE() << "another harness's game runs; one game at a time";
        return false;
    }
    s_gameRunning = true;
    m_running = true;
    // What a test before this one left in the process's services.
    ProfileManager::destroyInstance();
    KrEventManager::GetInstance()->Clear();

    char* previous = getcwd(nullptr, 0);
    if (previous) m_previousFolder = previous;
    std::free(previous);
    if (chdir(m_gameFolder.c_str()) != 0) {
        ADD_FAILURE() << "cannot enter the game's folder " << m_gameFolder;
        return false;
    }

    m_savedStdout = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    m_savedStderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (setupLogging() != 0) {
        ADD_FAILURE() << "the game's log could not be set up";
        return false;
    }
    m_logging = true;
    // Test output now goes into the game's log; failures must still be seen.
    if (m_savedStdout >= 0) {
        m_failureEcho = new FailureEcho(m_savedStdout);
        ::testing::UnitTest::GetInstance()->listeners().Append(m_failureEcho);
    }
    // As the program does, and on again after a game whose configuration
    // turned the channels off.
    log_manager::instance().enable("*", getConfigBool("WriteLogs", CONFIG_FILE, false));

    // The X server refuses connections for a moment while it resets after
    // its previous last client has gone.
    const auto giveUp = std::chrono::steady_clock::now() + kGenerousWait;
    for (;;) {
        m_application = std::make_unique<SdlApplication>();
        if (m_application->started()) break;
        m_application.reset();
        if (std::chrono::steady_clock::now() > giveUp) {
            ADD_FAILURE() << "SDL could not start: " << SDL_GetError();
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }

    m_game = new Game();
    m_game->setFrameClock(m_clock);
    if (!m_game->init()) {
        ADD_FAILURE() << "Game::init failed:\n" << log();
        // The program leaves a game that failed to start as it is, without
        // its shut-down.
        m_game = nullptr;
        return false;
    }
    m_frameMs = static_cast<Uint32>(std::lround(m_game->getFramePeriod() * 1000.0f));
    m_game->start();
    return true;
}

bool GameHarness::isAlive() const
{
    return m_game && m_game->isAlive();
}

bool GameHarness::loading() const
{
    return m_running && ResourceManager::getInstance()->isRunning();
}

void GameHarness::prepareFrame()
{
    s_fillFrame = s_capture != nullptr;
    if (s_fillFrame) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glScissor(0, 0, 0, 0);
        glEnable(GL_SCISSOR_TEST);
    }
}

void GameHarness::step(int frames)
{
    for (int frame = 0; frame < frames && isAlive(); ++frame) {
        prepareFrame();
        // The main loop's order, starting after Game::start: pump, tick.
        if (loading()) m_loadingMs += m_frameMs;
        m_game->processEvents();
        m_clock.advance(m_frameMs);
        m_game->tick();
        if (loading()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void GameHarness::stepEarly()
{
    if (!isAlive()) return;
    prepareFrame();
    m_game->processEvents();
    m_game->tick();
}

void GameHarness::stepSeconds(float seconds)
{
    step(static_cast<int>(std::lround(seconds * 1000.0f / static_cast<float>(m_frameMs))));
}

std::pair<std::size_t, bool> GameHarness::loaderProgress() const
{
    return {ResourceManager::getInstance()->getQueue().size(), loading()};
}

bool GameHarness::stepUntil(const std::function<bool()>& done, int maxFrames)
{
    auto progress = loaderProgress();
    auto progressed = std::chrono::steady_clock::now();
    for (int frame = 0; frame < maxFrames && isAlive();) {
        const bool loaded = !loading();
        step(1);
        if (done()) return true;
        if (loaded && !loading()) {
            ++frame;
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        if (loaderProgress() != progress) {
            progress = loaderProgress();
            progressed = now;
        } else if (now - progressed > kLoaderStall) {
            ADD_FAILURE() << "the loader ended no vault for " << kLoaderStall.count() << " s";
            return false;
        }
    }
    return false;
}

bool GameHarness::stepUntilLogged(const std::string& text, int maxFrames)
{
    return logHas(text) || stepUntil([&] { return logHas(text); }, maxFrames);
}

GamePicture GameHarness::drawPicture()
{
    std::vector<std::uint8_t> pixels;
    s_capture = &pixels;
    step(1);
    s_capture = nullptr;
    if (pixels.empty()) return GamePicture();
    return GamePicture(s_captureWidth, s_captureHeight, std::move(pixels));
}

void GameHarness::pushEvent(SDL_Event& event)
{
    if (SDL_PushEvent(&event) != 0) ADD_FAILURE() << "SDL's event queue is full";
}

void GameHarness::moveMouse(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Uint16>(x);
    event.motion.y = static_cast<Uint16>(y);
    pushEvent(event);
}

void GameHarness::pressMouse(int button, int x, int y)
{
    pushMouseButton(SDL_MOUSEBUTTONDOWN, button, x, y);
}

void GameHarness::releaseMouse(int button, int x, int y)
{
    pushMouseButton(SDL_MOUSEBUTTONUP, button, x, y);
}

void GameHarness::pushMouseButton(Uint8 type, int button, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    event.button.type = type;
    event.button.button = static_cast<Uint8>(button);
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<Uint16>(x);
    event.button.y = static_cast<Uint16>(y);
    pushEvent(event);
}

void GameHarness::pressKey(SDLKey key, Uint16 unicode, int modifiers)
{
    pushKey(SDL_KEYDOWN, key, unicode, modifiers);
}

void GameHarness::releaseKey(SDLKey key, int modifiers)
{
    pushKey(SDL_KEYUP, key, 0, modifiers);
}

void GameHarness::typeText(const std::string& text)
{
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        const bool capital = code >= 'A' && code <= 'Z';
        // Keys past ASCII: SDL's world keys, one per Latin-1 code from U+00A0.
        const int symbol = capital ? code - 'A' + 'a' : code < 0x80 ? code : SDLK_WORLD_0 + (code - 0xA0);
        const int modifiers = capital ? KMOD_LSHIFT : KMOD_NONE;
        pressKey(static_cast<SDLKey>(symbol), code, modifiers);
        releaseKey(static_cast<SDLKey>(symbol), modifiers);
    }
}

void GameHarness::pushKey(Uint8 type, SDLKey key, Uint16 unicode, int modifiers)
{
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = static_cast<SDLMod>(modifiers);
    event.key.keysym.unicode = unicode;
    pushEvent(event);
}

void GameHarness::closeWindow()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    pushEvent(event);
}

bool GameHarness::callLua(const std::string& function, const std::string& argument)
{
    return isAlive() && LuaManager::getInstance()->call(function, argument);
}

const std::string& GameHarness::logText() const
{
    std::ifstream in(m_folder.path() + "/tmp/Orrelind.log", std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    if (size < static_cast<std::streamoff>(m_logText.size())) m_logText.clear();
    if (size > static_cast<std::streamoff>(m_logText.size())) {
        const std::size_t known = m_logText.size();
        m_logText.resize(static_cast<std::size_t>(size));
        in.seekg(static_cast<std::streamoff>(known));
        in.read(&m_logText[known], size - static_cast<std::streamoff>(known));
        m_logText.resize(known + static_cast<std::size_t>(in.gcount()));
    }
    return m_logText;
}

std::string GameHarness::saveFolder() const
{
    return getSaveFolder();
}

std::string GameHarness::readSavedFile(const std::string& relativePath) const
{
    std::ifstream in(saveFolder() + relativePath, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

void GameHarness::writeSavedFile(const std::string& relativePath, const std::string& contents) const
{
    const std::filesystem::path path = saveFolder() + relativePath;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary);
    out << contents;
    if (error || !out) ADD_FAILURE() << "cannot write " << path;
}

void GameHarness::finish()
{
    if (m_finished) return;
    m_finished = true;
    if (m_game) {
        log_line(DEBUG()) << "!Game::getInstance()->isAlive()";
        delete m_game->shutdown();
        m_game = nullptr;
    }
    if (m_logging) closeLogFile();
    s_fillFrame = true;
    restoreStandardStreams();
    m_application.reset();
    if (m_running) {
        // The standard error that the game's log kept for its messages.
        if (platform::originalStderr() >= 0) close(platform::originalStderr());
        platform::setOriginalStderr(-1);
        ProfileManager::destroyInstance();
        KrEventManager::GetInstance()->Clear();
        s_gameRunning = false;
    }
    if (m_failureEcho) {
        delete ::testing::UnitTest::GetInstance()->listeners().Release(m_failureEcho);
        m_failureEcho = nullptr;
    }
    if (m_savedStdout >= 0) close(m_savedStdout);
    m_savedStdout = -1;
    if (!m_previousFolder.empty() && chdir(m_previousFolder.c_str()) != 0) {
        ADD_FAILURE() << "cannot go back to " << m_previousFolder;
    }
}

void GameHarness::restoreStandardStreams()
{
    if (m_savedStdout >= 0) dup2(m_savedStdout, STDOUT_FILENO);
    if (m_savedStderr >= 0) {
        dup2(m_savedStderr, STDERR_FILENO);
        close(m_savedStderr);
        m_savedStderr = -1;
    }
}

}  // namespace testsupport
