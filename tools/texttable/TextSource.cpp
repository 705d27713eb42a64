#include "tools/texttable/TextSource.h"

#include "platform/TextValues.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <vector>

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

// Length of the well-formed UTF-8 sequence at text[at] and its code point;
// 0 when the bytes there are not one (overlong forms and surrogates count as
// not).
std::size_t Utf8Sequence(const std::string& text, std::size_t at, unsigned& code)
{
    const auto byte = [&](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    const unsigned lead = byte(at);
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned next = byte(at + i);
        if (next < low || next > high) return 0;
        low = 0x80;
        high = 0xBF;
        code = code << 6 | (next & 0x3F);
    }
    return length;
}

std::string Hex(unsigned value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

struct EntryLine {
    int number;
    std::string content;
};

// The game's texts are Latin-1. A source is read as UTF-8 when it starts with
// a byte order mark or when an entry holds a well-formed UTF-8 sequence of
// two or more bytes, which Latin-1 text seldom does by chance ("Ã©"); it is
// then converted, character by character. Any other source is Latin-1 as it
// stands. Comments are left out of both, so they may hold anything.
bool ConvertToLatin1(std::vector<EntryLine>& lines, bool byteOrderMark, std::string& why,
                     int& whyLine)
{
    std::string utf8Reason = byteOrderMark ? "the file starts with a UTF-8 byte order mark" : "";
    int foreignLine = 0;
    unsigned foreignByte = 0;
    for (const EntryLine& line : lines) {
        for (std::size_t i = 0; i < line.content.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(line.content[i]);
            if (c < 0x80) continue;
            unsigned code = 0;
            const std::size_t length = Utf8Sequence(line.content, i, code);
            if (length == 0) {
                if (foreignLine == 0) {
                    foreignLine = line.number;
                    foreignByte = c;
                }
                continue;
            }
            if (utf8Reason.empty()) utf8Reason = "line " + std::to_string(line.number) + " is";
            i += length - 1;
        }
    }
    if (utf8Reason.empty()) return true;
    if (foreignLine != 0) {
        why = "byte " + Hex(foreignByte, 2) + " is not UTF-8, but " + utf8Reason +
              ": save the whole file as UTF-8 or as Latin-1";
        whyLine = foreignLine;
        return false;
    }
    for (EntryLine& line : lines) {
        std::string latin1;
        for (std::size_t i = 0; i < line.content.size(); ++i) {
            unsigned code = static_cast<unsigned char>(line.content[i]);
            if (code >= 0x80) i += Utf8Sequence(line.content, i, code) - 1;
            if (code > 0xFF) {
                why = "U+" + Hex(code, 4) +
                      " is not in Latin-1, the character set of the game's texts";
                whyLine = line.number;
                return false;
            }
            latin1 += static_cast<char>(code);
        }
        line.content = latin1;
    }
    return true;
}

} // namespace

bool ParseTextSource(const std::string& source, const std::string& name, TextTableWriter& table,
                     std::string& error)
{
    static const std::string byteOrderMark = "\xEF\xBB\xBF";
    const bool marked = source.compare(0, byteOrderMark.size(), byteOrderMark) == 0;
    std::vector<EntryLine> entries;
    std::istringstream lines(marked ? source.substr(byteOrderMark.size()) : source);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string content = platform::trimmed(line);
        if (content.empty() || content[0] == '#') continue;
        entries.push_back(EntryLine{number, std::move(content)});
    }
    int number = 0;
    const auto fail = [&](const std::string& why) {
        error = name + ":" + std::to_string(number) + ": " + why;
        return false;
    };
    std::string why;
    if (!ConvertToLatin1(entries, marked, why, number)) return fail(why);

    std::map<std::string, int> firstLines;
    for (const EntryLine& entry : entries) {
        number = entry.number;
        const std::string& content = entry.content;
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
