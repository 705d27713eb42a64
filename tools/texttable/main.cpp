// textpack: builds a text table (text.dat) from its readable source.
//
//   textpack SOURCE OUTPUT
//
// The game's texts are Latin-1. The source is either Latin-1 as it stands or
// UTF-8, which is converted: a source that starts with a UTF-8 byte order
// mark, or one whose entries hold a well-formed UTF-8 sequence of two or more
// bytes, is read as UTF-8; any other source is Latin-1. A UTF-8 source whose
// entries hold a character beyond Latin-1 (U+0100 and up) or a byte that is
// not UTF-8 is refused with the line number. Comment lines may hold anything.
// One entry per line:
//
//   ID = TEXT
//   ID = TEXT | EXTRA
//
// The id is one word (no blanks, '\' or '|'), given once per file. Blanks
// around the id, the text and the extra string are dropped; the first '|'
// that is not escaped starts the extra string, which the game keeps but does
// not show. Escapes in the text and the extra string: \n line break, \t tab,
// \\ backslash, \| bar, \xHH the byte of two hexadecimal digits (\x20 keeps
// a blank at either end, \xE9 is a Latin-1 e acute). Empty lines and lines
// whose first character that is not a blank is '#' are ignored; CRLF line
// ends are accepted.
//
// Entries are written in source order. On a bad line the tool prints
// "textpack: SOURCE:LINE: why" on standard error, leaves OUTPUT as it was and
// exits with 1; wrong arguments exit with 2.

#include "tools/texttable/TextSource.h"

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr
            << "usage: textpack SOURCE OUTPUT\n"
               "Builds the text table OUTPUT (text.dat) from SOURCE, one 'ID = TEXT [| EXTRA]' per "
               "line\n"
               "('#' starts a comment line; escapes \\n \\t \\\\ \\| \\xHH). SOURCE is Latin-1, or "
               "UTF-8\n"
               "whose characters all lie in Latin-1. Full description: tools/texttable/main.cpp.\n";
        return 2;
    }
    texttable::TextTableWriter table;
    std::string error;
    if (!texttable::ReadTextSource(argv[1], table, error) || !table.WriteFile(argv[2], error)) {
        std::cerr << "textpack: " << error << "\n";
        return 1;
    }
    return 0;
}
