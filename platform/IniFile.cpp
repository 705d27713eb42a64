#include "platform/IniFile.h"

#include "platform/AsciiText.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/TextValues.h"

#include <vector>

#include <sys/stat.h>

namespace platform {

namespace {

const std::string BYTE_ORDER_MARK = "\xEF\xBB\xBF";
// One line of the text: its content and its own line end, kept apart so that
// lines we do not change are written back byte for byte.
struct Line {
    std::string content;
    std::string end;
};

struct Document {
    bool byteOrderMark = false;
    std::vector<Line> lines;
    std::string lineEnd = "\n";
};

Document split(const std::string& text)
{
    Document document;
    std::size_t start = 0;
    if (text.compare(0, BYTE_ORDER_MARK.size(), BYTE_ORDER_MARK) == 0) {
        document.byteOrderMark = true;
        start = BYTE_ORDER_MARK.size();
    }
    bool lineEndSeen = false;
    while (start < text.size()) {
        const std::size_t newline = text.find('\n', start);
        Line line;
        if (newline == std::string::npos) {
            line.content = text.substr(start);
            start = text.size();
        } else {
            line.content = text.substr(start, newline - start);
            line.end = "\n";
            if (!line.content.empty() && line.content.back() == '\r') {
                line.content.pop_back();
                line.end = "\r\n";
            }
            start = newline + 1;
            // New lines follow the file's own convention.
            if (!lineEndSeen) document.lineEnd = line.end;
            lineEndSeen = true;
        }
        document.lines.push_back(line);
    }
    return document;
}

std::string joined(const Document& document)
{
    std::string text = document.byteOrderMark ? BYTE_ORDER_MARK : "";
    for (const Line& line : document.lines) text += line.content + line.end;
    return text;
}

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string name;
    std::string value;
};

ParsedLine parse(const std::string& content)
{
    ParsedLine parsed;
    const std::string text = trimmed(content);
    if (text.empty() || text[0] == ';' || text[0] == '#') return parsed;
    if (text[0] == '[') {
        const std::size_t close = text.find(']');
        if (close != std::string::npos) {
            parsed.kind = LineKind::Section;
            parsed.name = trimmed(text.substr(1, close - 1));
            return parsed;
        }
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) return parsed;
    parsed.name = trimmed(text.substr(0, equals));
    if (parsed.name.empty()) return parsed;
    parsed.kind = LineKind::Key;
    parsed.value = trimmed(text.substr(equals + 1));
    return parsed;
}

// Where key of section sits in the lines. Only the first section of that name
// counts, and in it only the first line of that key.
struct Location {
    bool sectionFound = false;
    bool keyFound = false;
    std::size_t keyLine = 0;
    std::size_t lastFilledLine = 0;  // the section's last non-blank line
};

Location locate(const std::vector<Line>& lines, const std::string& section, const std::string& key)
{
    Location location;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ParsedLine parsed = parse(lines[i].content);
        if (parsed.kind == LineKind::Section) {
            if (location.sectionFound) break;
            if (equalIgnoringAsciiCase(parsed.name, section)) {
                location.sectionFound = true;
                location.lastFilledLine = i;
            }
            continue;
        }
        if (!location.sectionFound) continue;
        if (parsed.kind == LineKind::Key && equalIgnoringAsciiCase(parsed.name, key)) {
            location.keyFound = true;
            location.keyLine = i;
            break;
        }
        if (!trimmed(lines[i].content).empty()) location.lastFilledLine = i;
    }
    return location;
}

// Why section, key and value cannot be written so that they read back the
// same; empty when they can.
std::string unwritableReason(const std::string& section, const std::string& key,
                             const std::string& value)
{
    const std::string lineBreaks = "\r\n";
    if (section.find_first_of(lineBreaks + "]") != std::string::npos) {
        return "the section name contains a line break or ']'";
    }
    if (key.empty()) return "the key is empty";
    if (key.find_first_of(lineBreaks + "=") != std::string::npos) {
        return "the key contains a line break or '='";
    }
    if (key[0] == '[' || key[0] == ';' || key[0] == '#') {
        return "the key starts with '[', ';' or '#'";
    }
    if (value.find_first_of(lineBreaks) != std::string::npos) return "the value contains a line break";
    return "";
}

}  // namespace

std::optional<std::string> iniTextValue(const std::string& text, const std::string& section,
                                        const std::string& key)
{
    const Document document = split(text);
    const Location location = locate(document.lines, trimmed(section), trimmed(key));
    if (!location.keyFound) return std::nullopt;
    return parse(document.lines[location.keyLine].content).value;
}

std::string iniTextWithValue(const std::string& text, const std::string& section,
                             const std::string& key, const std::string& value)
{
    const std::string sectionName = trimmed(section);
    const std::string keyName = trimmed(key);
    if (!unwritableReason(sectionName, keyName, value).empty()) return text;

    Document document = split(text);
    std::vector<Line>& lines = document.lines;
    const std::string entry = keyName + "=" + value;
    const Location location = locate(lines, sectionName, keyName);

    if (location.keyFound) {
        lines[location.keyLine].content = entry;
        return joined(document);
    }
    if (location.sectionFound) {
        Line& previous = lines[location.lastFilledLine];
        if (previous.end.empty()) previous.end = document.lineEnd;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(location.lastFilledLine) + 1,
                     Line{entry, document.lineEnd});
        return joined(document);
    }
    if (!lines.empty() && lines.back().end.empty()) lines.back().end = document.lineEnd;
    lines.push_back(Line{"[" + sectionName + "]", document.lineEnd});
    lines.push_back(Line{entry, document.lineEnd});
    return joined(document);
}

std::optional<std::string> readIniValue(const std::string& path, const std::string& section,
                                        const std::string& key)
{
    std::string text;
    if (!readWholeFile(resolveDataPath(path), text)) return std::nullopt;
    return iniTextValue(text, section, key);
}

bool writeIniValue(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value, std::string* error)
{
    const std::string reason = unwritableReason(trimmed(section), trimmed(key), value);
    if (!reason.empty()) {
        if (error) *error = "cannot write <" + key + "> to " + path + ": " + reason;
        return false;
    }
    const std::string file = resolveDataPath(path);
    std::string text;
    if (!readWholeFile(file, text)) {
        // Only a missing file may start afresh; replacing one we merely could
        // not read would lose every other setting in it.
        struct stat info;
        if (::lstat(file.c_str(), &info) == 0) {
            if (error) *error = "read " + file + ": the file exists but cannot be read";
            return false;
        }
    }
    return writeFileAtomically(file, iniTextWithValue(text, section, key, value), error);
}

}  // namespace platform
