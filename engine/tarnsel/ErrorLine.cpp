#include "engine/tarnsel/ErrorLine.h"

#include <cstdarg>
#include <cstdio>

namespace tarnsel {

void printError(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    flockfile(stdout);
    std::fputs("ERROR: ", stdout);
    std::vprintf(format, arguments);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    funlockfile(stdout);
    va_end(arguments);
}

}  // namespace tarnsel
