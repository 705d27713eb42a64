#include "platform/TextValues.h"

#include "platform/AsciiText.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include <unistd.h>

namespace platform {

namespace {

const char* const BLANKS = " \t\r\n\v\f";

template <typename T>
std::optional<T> parseInteger(const std::string& text, IntegerBase base)
{
    const std::string s = trimmed(text);
    const char* p = s.data();
    const char* const end = p + s.size();
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        if (std::is_unsigned<T>::value) return std::nullopt;
        negative = *p == '-';
        ++p;
    }
    int radix = 10;
    if (base == IntegerBase::DecimalOrHex && end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        radix = 16;
        p += 2;
    }
    // from_chars into an unsigned type takes no sign, so "+-1" and "0x-1" stop here.
    unsigned long long magnitude = 0;
    const auto result = std::from_chars(p, end, magnitude, radix);
    if (p == end || result.ec != std::errc() || result.ptr != end) return std::nullopt;

    const auto largest = static_cast<unsigned long long>(std::numeric_limits<T>::max());
    if (!negative) {
        if (magnitude > largest) return std::nullopt;
        return static_cast<T>(magnitude);
    }
    if (magnitude == 0) return T(0);
    // The most negative value has no positive counterpart in T.
    if (magnitude - 1 > largest) return std::nullopt;
    return static_cast<T>(-static_cast<long long>(magnitude - 1) - 1);
}

}  // namespace

std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(BLANKS);
    if (first == std::string::npos) return std::string();
    const std::size_t last = text.find_last_not_of(BLANKS);
    return text.substr(first, last - first + 1);
}

std::optional<bool> parseBool(const std::string& text)
{
    const std::string word = trimmed(text);
    if (word == "1" || equalIgnoringAsciiCase(word, "true")) return true;
    if (word == "0" || equalIgnoringAsciiCase(word, "false")) return false;
    return std::nullopt;
}

std::optional<int> parseInt(const std::string& text, IntegerBase base)
{
    return parseInteger<int>(text, base);
}

std::optional<long> parseLong(const std::string& text, IntegerBase base)
{
    return parseInteger<long>(text, base);
}

std::optional<unsigned long> parseUnsignedLong(const std::string& text, IntegerBase base)
{
    return parseInteger<unsigned long>(text, base);
}

std::optional<double> parseDouble(const std::string& text)
{
    const std::string s = trimmed(text);
    const char* p = s.data();
    const char* const end = p + s.size();
    if (p != end && *p == '+') {
        ++p;
        if (p != end && *p == '-') return std::nullopt;
    }
    double value = 0.0;
    const auto result = std::from_chars(p, end, value);
    if (result.ptr != end) return std::nullopt;
    if (result.ec == std::errc::result_out_of_range) {
        // Out of range is also what from_chars says for a value too small
        // for a double; that one is a number, rounded towards 0 (the C
        // library's reading, numbers being read in the C locale).
        value = std::strtod(s.c_str(), nullptr);
    } else if (result.ec != std::errc()) {
        return std::nullopt;
    }
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<float> parseFloat(const std::string& text)
{
    const std::optional<double> value = parseDouble(text);
    if (!value || std::fabs(*value) > FLT_MAX) return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<int> leadingIntIfAny(const std::string& text)
{
    const char* const begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    if (end == begin) return std::nullopt;
    if (value > INT_MAX || (errno == ERANGE && value > 0)) return INT_MAX;
    if (value < INT_MIN || (errno == ERANGE && value < 0)) return INT_MIN;
    return static_cast<int>(value);
}

int leadingInt(const std::string& text)
{
    return leadingIntIfAny(text).value_or(0);
}

float leadingFloat(const std::string& text)
{
    const double value = std::strtod(text.c_str(), nullptr);
    if (std::isnan(value)) return 0.0f;
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}

bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        if (written == 0) {
            errno = EIO;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool writeAll(int fd, const std::string& text)
{
    return writeAll(fd, text.data(), text.size());
}

}  // namespace platform
