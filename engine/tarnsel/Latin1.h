#pragma once

namespace tarnsel {

// Character classes of Latin-1 text (U+0000 .. U+00FF), the same whatever
// locale is set: the C library's classes follow LC_CTYPE, and one text must
// wrap and filter the same way for every player. Every code above U+00FF
// belongs to no class.

// A..Z, a..z, the feminine and masculine ordinals (U+00AA, U+00BA), the
// micro sign (U+00B5) and the accented letters U+00C0 .. U+00FF but the
// multiplication and division signs (U+00D7, U+00F7).
bool isLatin1Letter(unsigned code);
// 0..9 only.
bool isLatin1Digit(unsigned code);
// Every other visible character: the ASCII punctuation and symbols,
// U+00A1 .. U+00BF but the letters among them, U+00D7 and U+00F7.
bool isLatin1Punctuation(unsigned code);
// Tab, line feed, vertical tab, form feed, carriage return, space, the next
// line control (U+0085) and the no-break space (U+00A0).
bool isLatin1Space(unsigned code);

}  // namespace tarnsel
