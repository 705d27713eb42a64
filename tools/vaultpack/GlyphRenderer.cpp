#include "tools/vaultpack/GlyphRenderer.h"

#include "tools/vaultpack/SurfacePicture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace vaultpack {

namespace {

constexpr int kSpaceCode = 32;

bool IsControlCode(int code)
{
    return code < 32 || (code >= 127 && code < 160);
}

// The glyph's picture, exactly height rows tall, and its advance.
vaultwriter::RleFrame GlyphFrame(TTF_Font* font, int code, int height)
{
    vaultwriter::RleFrame frame;
    frame.verticalAdvance = height;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (IsControlCode(code) || !TTF_GlyphIsProvided(font, Uint16(code)) ||
        TTF_GlyphMetrics(font, Uint16(code), &minX, &maxX, &minY, &maxY, &advance) != 0) {
        frame.lines.resize(std::size_t(height));
        return frame;
    }

    const Uint16 text[2] = {Uint16(code), 0};
    const SDL_Color white = {255, 255, 255, 0};
    vaultwriter::Picture line(0, height);
    if (SDL_Surface* surface = TTF_RenderUNICODE_Blended(font, text, white)) {
        const vaultwriter::Picture rendered = PictureFromSurface(surface);
        SDL_FreeSurface(surface);
        line = vaultwriter::Picture(rendered.width, height);
        for (int y = 0; y < std::min(height, rendered.height); ++y)
            for (int x = 0; x < rendered.width; ++x) line.Set(x, y, rendered.At(x, y));
    }
    // A glyph reaching left of its origin is rendered shifted right by that much.
    frame = vaultwriter::RleFrame::FromPicture(line, minX < 0 ? -minX : 0, 0);
    if (frame.lines.empty()) frame.lines.resize(std::size_t(height));
    frame.horizontalAdvance = advance;
    frame.verticalAdvance = height;
    return frame;
}

} // namespace

bool RenderGlyphs(const std::string& ttfPath, int pixelSize, int firstCode, int lastCode, vaultwriter::Font& font,
                  std::string& error)
{
    if (firstCode < 0 || lastCode > 0xFFFF || firstCode > lastCode) {
        error = "character codes must run from a first to a last code within 0..65535";
        return false;
    }
    if (pixelSize <= 0) {
        error = "font size must be positive";
        return false;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("cannot start the font renderer: ") + TTF_GetError();
        return false;
    }
    TTF_Font* ttf = TTF_OpenFont(ttfPath.c_str(), pixelSize);
    if (!ttf) {
        error = "cannot open font " + ttfPath + ": " + TTF_GetError();
        return false;
    }
    const int height = TTF_FontHeight(ttf);
    vaultwriter::Action glyphs;
    glyphs.name = "NONE";
    for (int code = firstCode; code <= lastCode; ++code) glyphs.frames.push_back(GlyphFrame(ttf, code, height));
    TTF_CloseFont(ttf);

    font.sprite.actions = {glyphs};
    font.firstCode = firstCode;
    font.flags = 0;
    font.spaceCode = kSpaceCode;
    return true;
}

} // namespace vaultpack
