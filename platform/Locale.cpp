#include "platform/Locale.h"

#include <clocale>

namespace platform {

std::string setCharacterLocale(const std::string& name)
{
    const char* applied = std::setlocale(LC_CTYPE, name.c_str());
    return applied ? applied : "";
}

}  // namespace platform
