#include "tools/texttable/TextSource.h"

#include "platform/TextValues.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <sstream>

namespace texttable {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits the part after '=' at its first unescaped '|' and resolves the
// escapes of both halves. Blanks around each half are dropped before the
// escapes are resolved, so an escaped blank (\x20) stays.
bool DecodeValue(const std::string& value, std::string& text, std::string& extra, std::string& why)
{
    std::string raw[2];
    int part = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            raw[part] += value.substr(i, 2);
            ++i;
        } else if (value[i] == '|' && part == 0) {
            part = 1;
        } else {
            raw[part] += value[i];
        }
    }
    std::string* out[2] = {&text, &extra};
    for (int p = 0; p < 2; ++p) {
        const std::string in = platform::trimmed(raw[p]);
        out[p]->clear();
        for (std::size_t i = 0; i < in.size(); ++i) {
            if (in[i] != '\\') {
                *out[p] += in[i];
                continue;
            }
            const char kind = i + 1 < in.size() ? in[i + 1] : '\0';
            switch (kind) {
            case 'n': *out[p] += '\n'; ++i; break;
            case 't': *out[p] += '\t'; ++i; break;
            case '\\': *out[p] += '\\'; ++i; break;
            case '|': *out[p] += '|'; ++i; break;
            case 'x': {
                const int high = i + 2 < in.size() ? HexDigit(in[i + 2]) : -1;
                const int low = i + 3 < in.size() ? HexDigit(in[i + 3]) : -1;
                if (high < 0 || low < 0) {
                    why = "\\x needs two hexadecimal digits";
                    return false;
                }
                *out[p] += static_cast<char>(high * 16 + low);
                i += 3;
                break;
            }
            case '\0': why = "a backslash ends the line"; return false;
            default: why = std::string("unknown escape \\") + kind; return false;
            }
        }
    }
    return true;
}

} // namespace

bool ParseTextSource(const std::string& source, const std::string& name, TextTableWriter& table,
                     std::string& error)
{
    std::map<std::string, int> firstLines;
    std::istringstream lines(source);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const auto fail = [&](const std::string& why) {
            error = name + ":" + std::to_string(number) + ": " + why;
            return false;
        };
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string content = platform::trimmed(line);
        if (content.empty() || content[0] == '#') continue;
        const std::size_t equals = content.find('=');
        if (equals == std::string::npos) return fail("expected ID = TEXT");
        const std::string id = platform::trimmed(content.substr(0, equals));
        if (id.empty()) return fail("the id is empty");
        for (char c : id)
            if (IsBlank(c) || c == '\\' || c == '|') return fail("the id <" + id + "> is not one word");
        const auto first = firstLines.emplace(id, number);
        if (!first.second)
            return fail("the id " + id + " was given before, on line " + std::to_string(first.first->second));
        std::string text;
        std::string extra;
        std::string why;
        if (!DecodeValue(content.substr(equals + 1), text, extra, why)) return fail(why);
        table.Add(id, text, extra);
    }
    return true;
}

bool ReadTextSource(const std::string& path, TextTableWriter& table, std::string& error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    std::string contents;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = "cannot read " + path + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (got == 0) break;
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return ParseTextSource(contents, path, table, error);
}

} // namespace texttable
