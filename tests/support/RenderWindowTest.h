#pragma once

#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ostream>

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"
#include "tests/support/Waits.h"

// An RGBA colour as glReadPixels returns it.
struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
};

inline void PrintTo(const Pixel& p, std::ostream* out)
{
    *out << "(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}

// Each channel within tolerance; alpha is not compared (the screen may have none).
inline ::testing::AssertionResult isRGB(const Pixel& got, int r, int g, int b, int tolerance = 2)
{
    if (std::abs(got.r - r) <= tolerance && std::abs(got.g - g) <= tolerance &&
        std::abs(got.b - b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ::testing::PrintToString(got) << " is not (" << r
                                         << ", " << g << ", " << b << ")";
}

// Starts SDL's video. The X server resets when its last client leaves (the
// previous test program, under xvfb-run) and refuses connections meanwhile,
// so a refusal is tried again for a while.
inline bool startSdlVideo()
{
    const auto giveUp = std::chrono::steady_clock::now() + testsupport::kGenerousWait;
    while (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        SDL_Delay(static_cast<Uint32>(testsupport::kPollInterval.count()));
    }
    return true;
}

// Gives each test an 800 x 600 OpenGL window. The cache and temporary
// folders of the GL driver point into a folder of the test's own.
class RenderWindowTest : public ::testing::Test {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    // The pixel in column x and row row (counted from the bottom, as GL
    // stores rows) of the bound framebuffer.
    static Pixel rowPixel(int x, int row)
    {
        Pixel p;
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, row, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
        return p;
    }

    // The window's pixel at (x, y), y counted from the top.
    static Pixel screenPixel(int x, int y) { return rowPixel(x, kHeight - 1 - y); }

    // A solid rectangle of the current projection's units, untextured.
    static void fillRect(float left, float top, float right, float bottom, std::uint8_t r,
                         std::uint8_t g, std::uint8_t b)
    {
        glDisable(GL_TEXTURE_2D);
        glColor4ub(r, g, b, 255);
        glBegin(GL_QUADS);
        glVertex2f(left, top);
        glVertex2f(right, top);
        glVertex2f(right, bottom);
        glVertex2f(left, bottom);
        glEnd();
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glEnable(GL_TEXTURE_2D);
    }

protected:
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || display[0] == '\0') {
            GTEST_SKIP() << "needs an X display; the test script runs the tests under xvfb-run";
        }
        ASSERT_FALSE(folder_.path().empty());
        for (const char* name : {"HOME", "XDG_CACHE_HOME", "TMPDIR"}) {
            environment_.set(name, folder_.path().c_str());
        }
        // Never a text-mode driver when X refuses the connection.
        environment_.set("SDL_VIDEODRIVER", "x11");
        ASSERT_TRUE(startSdlVideo()) << SDL_GetError();
        sdlStarted_ = true;
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        screen_ = SDL_SetVideoMode(kWidth, kHeight, 32, SDL_OPENGL);
        ASSERT_NE(screen_, nullptr) << SDL_GetError();
    }

    void TearDown() override
    {
        if (sdlStarted_) SDL_Quit();
    }

    testsupport::TempDir folder_;
    testsupport::ScopedEnvironment environment_;
    SDL_Surface* screen_ = nullptr;
    bool sdlStarted_ = false;
};
