// vaultpack: builds one vault file from a packing list.
//
//   vaultpack LIST OUTPUT
//
// The packing list is text, one entry per line, fields separated by blanks
// (names and file names therefore hold no blanks). Empty lines and lines
// whose first field starts with '#' are ignored. File names are relative to
// the list's folder unless they start with '/'. Numbers are whole decimal
// numbers; hot spots are pixels from the top-left corner of the frame's
// picture or rectangle.
//
//   sprite NAME ID
//       starts a run-length sprite; the actions and frames below belong to it.
//   texsprite NAME ID
//       starts a texture sprite; the actions and texframes below belong to it.
//       Sprites and texture sprites share one set of names, each given once.
//   action NAME ID
//       starts an action of the current sprite or texture sprite. A sprite
//       needs at least one action, and every action at least one frame.
//   frame FILE HOTX HOTY [X Y WIDTH HEIGHT]
//       a run-length frame of the current action: the image FILE (PNG), or
//       the rectangle of it, whose pixels of alpha 0 are left out.
//   texture NAME ID NUMBER FILE [wrap] [raw|j2k|jp2]
//       a texture record with texture number NUMBER made from the image FILE:
//       raw pixels (the default), or lossless JPEG-2000 as bare codestreams
//       (j2k) or JP2 files (jp2); wrap makes it a repeating texture.
//   texframe NUMBER X Y WIDTH HEIGHT HOTX HOTY
//       a texture frame of the current action: the rectangle of the texture
//       with that number, which an earlier line must have given.
//   font NAME ID FILE SIZE FIRST LAST
//       a font: the glyphs of character codes FIRST to LAST (Unicode, so
//       32 to 255 are Latin-1) of the TrueType font FILE rendered SIZE pixels
//       high; the space character is code 32. Each font name is given once.
//
// A picture (a texture, or a frame's rectangle) more than 2046 pixels a side
// (2048 for a wrapping texture) is packed with a warning on standard error,
// "vaultpack: LIST:LINE: warning: why": the Direct3D renderer cannot draw it.
//
// Records are written in the order of the list. On a bad line the tool
// prints "vaultpack: LIST:LINE: why" on standard error, writes nothing and
// exits with 1; wrong arguments exit with 2.

#include "platform/AtomicFile.h"
#include "tools/vaultpack/PackList.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr
            << "usage: vaultpack LIST OUTPUT\n"
               "Packs the pictures and fonts that the packing list LIST names into the vault "
               "OUTPUT.\n"
               "LIST holds one entry per line ('#' starts a comment line; files are relative to "
               "LIST):\n"
               "  sprite NAME ID              a run-length sprite (each sprite name once)\n"
               "  texsprite NAME ID           a texture sprite\n"
               "  action NAME ID              an action of the sprite above (at least one per "
               "sprite)\n"
               "  frame FILE HOTX HOTY [X Y WIDTH HEIGHT]\n"
               "                              a frame of the action above, from a PNG picture\n"
               "  texture NAME ID NUMBER FILE [wrap] [raw|j2k|jp2]\n"
               "                              a texture from a PNG picture\n"
               "  texframe NUMBER X Y WIDTH HEIGHT HOTX HOTY\n"
               "                              a frame of the texture sprite's action, from a "
               "texture\n"
               "  font NAME ID FILE SIZE FIRST LAST\n"
               "                              glyphs FIRST..LAST of a TrueType font, SIZE pixels "
               "high\n"
               "The full description is at the top of tools/vaultpack/main.cpp (README: For game "
               "authors).\n";
        return 2;
    }
    vaultwriter::VaultWriter vault;
    std::string error;
    std::vector<std::string> warnings;
    if (!vaultpack::PackList(argv[1], vault, error, &warnings)) {
        std::cerr << "vaultpack: " << error << "\n";
        return 1;
    }
    for (const std::string& warning : warnings) std::cerr << "vaultpack: " << warning << "\n";
    // Renamed into place, so that a reader (or a second build running the
    // tool at the same time) never sees half a file.
    if (!platform::writeFileAtomically(argv[2], vault.Bytes(), &error)) {
        std::cerr << "vaultpack: " << error << "\n";
        return 1;
    }
    return 0;
}
