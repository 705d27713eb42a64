// textpack: builds a text table (text.dat) from its readable source.
//
//   textpack SOURCE OUTPUT
//
// The source is 8-bit text in the locale's code page, one entry per line:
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
        std::cerr << "usage: textpack SOURCE OUTPUT\n";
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
