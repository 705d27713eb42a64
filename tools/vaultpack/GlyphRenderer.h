#pragma once

#include "tools/vaultwriter/Records.h"

#include <string>

namespace vaultpack {

// Renders a range of character codes of a TrueType font into the glyph
// frames of a bitmap font: one frame per code, white with the coverage as
// alpha so that colour transforms tint it. Every frame is one font height
// tall with its top at the line's top, is as wide as its rendered glyph and
// advances by the glyph's advance; the vertical advance of every frame is the
// font height (the engine takes a third of the first frame's as the width of
// a space). A code the font lacks, or a control code, gets an empty frame with
// advance 0. Codes are Unicode, so 32..255 are the Latin-1 characters.
// False with the reason in error when the font cannot be opened or the
// range is not within 0..65535 with first <= last.
bool RenderGlyphs(const std::string& ttfPath, int pixelSize, int firstCode, int lastCode, vaultwriter::Font& font,
                  std::string& error);

} // namespace vaultpack
