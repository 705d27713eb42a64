// The first layout of 2 KB of text in a text box: wrapping it and making
// one sprite per glyph (BM_TextBoxFirstLayout, no window), and the same plus
// the first frame drawn, which makes the font's texture (BM_TextBoxFirstDraw,
// in its own OpenGL window). Each iteration starts from a freshly loaded
// font, so no glyph texture is left from before; the counter
// text_first_draw_ms is the process CPU time of one such first draw (the
// rasteriser's threads included).
//
// The window benchmark needs an X display (run under xvfb-run -a); it skips
// without one, and when another benchmark of this run already holds the
// window (this file's rows then have to run alone:
// --benchmark_filter=TextBox).
#include "bench/ProcessCpuClock.h"
#include "engine/KrEngine.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/nodes/KrTextBox.h"
#include "engine/resources/KrFontResource.h"
#include "engine/resources/KrResourceVault.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <GL/gl.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kTextBytes = 2048;

// Glyphs 8 x 14 for '!' .. U+00FF, each a pattern of its own, advancing 9.
std::string FontVaultBytes()
{
    vaultwriter::Font font;
    font.sprite = {"BENCH_FONT", 1, {{"GLYPHS", 0, {}}}};
    for (int code = '!'; code <= 0xFF; ++code) {
        vaultwriter::Picture picture(8, 14);
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 8; ++x)
                if ((x * 7 + y * 3 + code) % 3 != 0) picture.Set(x, y, vaultwriter::Pixel(255, 255, 255));
        vaultwriter::RleFrame glyph = vaultwriter::RleFrame::FromPicture(picture);
        glyph.horizontalAdvance = 9;
        glyph.verticalAdvance = 27;
        font.sprite.actions[0].frames.push_back(glyph);
    }
    font.firstCode = '!';
    font.spaceCode = ' ';
    vaultwriter::VaultWriter writer;
    writer.AddFont(font);
    return writer.Bytes();
}

const std::string& FontBytes()
{
    static const std::string bytes = FontVaultBytes();
    return bytes;
}

std::unique_ptr<KrResourceVault> LoadFont()
{
    auto vault = std::make_unique<KrResourceVault>();
    const std::string& bytes = FontBytes();
    vault->Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), nullptr, "bench_font.dat");
    return vault;
}

// Words of 2 to 9 letters, a line feed now and then, a colour mark or two.
std::string Text()
{
    std::string text;
    for (int i = 0; text.size() < kTextBytes; ++i) {
        if (i % 40 == 7) text += "#FFC080FF";
        const int letters = 2 + (i * 5) % 8;
        for (int l = 0; l < letters; ++l) text += char('a' + (i * 3 + l * 7) % 26);
        text += i % 23 == 22 ? '\n' : ' ';
    }
    text.resize(kTextBytes);
    return text;
}

// 780 x 580 pixels: every line of the text fits; none is cut away.
KrTextBox* NewBox(KrFontResource* font)
{
    return new KrTextBox(font, 780, 580, 0, KrTextBox::LEFT);
}

int GlyphCount(const KrTextBox& box)
{
    int count = 0;
    for (KrImNode* line = box.FirstChild(); line; line = line->NextSibling())
        for (KrImNode* glyph = line->FirstChild(); glyph; glyph = glyph->NextSibling()) ++count;
    return count;
}

void BM_TextBoxFirstLayout(benchmark::State& state)
{
    const std::string text = Text();
    const std::unique_ptr<KrResourceVault> vault = LoadFont();
    KrFontResource* font = vault->GetFirstFontResource();
    KrNodeTree tree(nullptr, {KrRect(0, 0, 799, 599)});
    int glyphs = 0;
    for (auto _ : state) {
        KrTextBox* box = NewBox(font);
        tree.AddNode(nullptr, box);
        benchmark::DoNotOptimize(box->SetTextMultiLineColored(text));
        state.PauseTiming();
        glyphs = GlyphCount(*box);
        tree.DeleteNode(box);
        state.ResumeTiming();
    }
    state.counters["glyphs"] = glyphs;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kTextBytes);
}

void BM_TextBoxFirstDraw(benchmark::State& state)
{
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no X display (run under xvfb-run -a)");
        return;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetVideoSurface()) {
        state.SkipWithError("another benchmark holds the window; run with --benchmark_filter=TextBox");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("SDL video does not start");
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Surface* screen = SDL_SetVideoMode(800, 600, 32, SDL_OPENGL);
    auto* engine = screen ? new KrEngine(screen) : nullptr;
    if (!engine || !engine->initedSuccessFully()) {
        delete engine;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        state.SkipWithError("no OpenGL window");
        return;
    }

    const std::string text = Text();
    int glyphs = 0;
    double cpuSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<KrResourceVault> vault = LoadFont();
        const double start = benchclock::ProcessCpuSeconds();
        state.ResumeTiming();
        KrTextBox* box = NewBox(vault->GetFirstFontResource());
        engine->Tree()->AddNode(nullptr, box);
        box->SetTextMultiLineColored(text);
        engine->Draw();
        glFinish();
        state.PauseTiming();
        cpuSeconds += benchclock::ProcessCpuSeconds() - start;
        glyphs = GlyphCount(*box);
        engine->Tree()->DeleteNode(box);
        // The glyph textures go with the font, while the context lives.
        vault.reset();
        state.ResumeTiming();
    }
    state.counters["glyphs"] = glyphs;
    state.counters["text_first_draw_ms"] =
        state.iterations() > 0 ? cpuSeconds * 1000.0 / static_cast<double>(state.iterations())
                               : 0.0;
    delete engine;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

BENCHMARK(BM_TextBoxFirstLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextBoxFirstDraw)->Unit(benchmark::kMillisecond);

}  // namespace
