#pragma once

#include <lua.hpp>

#include <optional>

// A whole number a script gives where only a few values mean anything (a
// lane, a curve parameter, a button state): the number when it is whole and
// within min..max, else nothing, after the WARNING
// "<call>: no <what> <number>, <outcome>". The script's own number is
// checked, before anything narrows it: cut to an int first, 2^32 + 1 would
// pass the check as 1, and a fraction as the whole number below it.
std::optional<int> scriptWholeNumber(lua_Number number, int min, int max, const char* call,
                                     const char* what, const char* outcome = "ignored");
