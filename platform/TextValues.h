#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Typed values from text that comes from outside the program: data files,
// INI values, saved profiles, the lock file. It lives in platform because
// platform's own readers (the INI reader, the lock file) use it and platform
// links nothing of ours; the XML attribute reads built on it, which need
// TinyXML and write log lines, are in engine/tarnsel/XmlValues.h.
//
// Numbers are always read in the C locale.
//
// Strict reads take the whole text: blanks around the number are allowed,
// anything else after it is not, and neither is a value outside the type.
// They return nothing for text that is not such a number.
//
// Loose reads behave like atoi and atof: leading blanks, then the longest
// number at the start; text that does not start with a number reads as 0.
// They are for the data whose format says so.

namespace platform {

enum class IntegerBase { Decimal, DecimalOrHex };

// Text without the blanks (space, tab, CR, LF, VT, FF) at either end.
std::string trimmed(const std::string& text);

// An optional '+' or '-', then decimal digits; with DecimalOrHex "0x" or "0X"
// then hexadecimal digits is also taken (after the sign).
std::optional<int> parseInt(const std::string& text, IntegerBase base = IntegerBase::Decimal);
std::optional<long> parseLong(const std::string& text, IntegerBase base = IntegerBase::Decimal);
// No sign at all: "-1" is not an unsigned number.
std::optional<unsigned long> parseUnsignedLong(const std::string& text,
                                               IntegerBase base = IntegerBase::Decimal);
// Decimal notation with an optional exponent; only finite values within
// the type's range ("inf", "nan" and "1e999" are not numbers here).
std::optional<float> parseFloat(const std::string& text);
std::optional<double> parseDouble(const std::string& text);

// "true" or "1" and "false" or "0", in any letter case, with blanks around.
std::optional<bool> parseBool(const std::string& text);

// Like atoi, but a value beyond int is clamped instead of undefined.
int leadingInt(const std::string& text);
// The same, and nothing when the text does not start with a number.
std::optional<int> leadingIntIfAny(const std::string& text);
// Like atof; a value beyond float is clamped to the largest float.
float leadingFloat(const std::string& text);

// Writes every byte, going on after short writes and interrupted calls.
// False on an error, errno telling which (EIO when write makes no progress).
bool writeAll(int fd, const char* data, std::size_t size);
bool writeAll(int fd, const std::string& text);

}  // namespace platform
