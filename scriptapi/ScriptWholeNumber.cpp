#include "scriptapi/ScriptWholeNumber.h"

#include "app/log/Log.h"

#include <cmath>
#include <iomanip>

std::optional<int> scriptWholeNumber(lua_Number number, int min, int max, const char* call,
                                     const char* what, const char* outcome)
{
    // Written so that NaN fails each test.
    if (number >= min && number <= max && std::trunc(number) == number)
        return static_cast<int>(number);
    log_line(WARNING()) << call << ": no " << what << " " << std::setprecision(17) << number << ", "
                        << outcome;
    return std::nullopt;
}
