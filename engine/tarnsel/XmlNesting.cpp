#include "engine/tarnsel/XmlNesting.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace tarnsel {

namespace {

constexpr std::size_t kFailed = static_cast<std::size_t>(-1);

enum class Encoding { Unknown, Utf8, Legacy };

enum class Markup { Element, Declaration, Comment, Cdata, Other };

// TinyXML's character classes: the C library's in the C locale, and every
// byte from 127 up a letter.
bool isSpace(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isLetter(unsigned char c)
{
    return c >= 127 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isNameStart(unsigned char c)
{
    return isLetter(c) || c == '_';
}
bool isNameChar(unsigned char c)
{
    return isLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == ':';
}
unsigned char lower(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
}

// The bytes TinyXML takes for one character of a UTF-8 document, from the
// first byte alone.
std::size_t utf8Length(unsigned char c)
{
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 1;
}

class NestingScan {
public:
    explicit NestingScan(const std::string& text)
        : m_text(text.c_str()),
          m_size(std::strlen(text.c_str()))
    {
    }

    std::size_t run()
    {
        if (at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) m_encoding = Encoding::Utf8;
        std::size_t p = skipSpace(0);
        // Anything but markup at the top ends TinyXML's parse.
        while (at(p) == '<') {
            const Markup kind = identify(p);
            if (kind == Markup::Element) {
                p = readElement(p);
                if (p == kFailed) return afterFailure();
            } else {
                std::string encoding;
                p = kind == Markup::Declaration ? readDeclaration(p, encoding)
                                                : skipMarkup(kind, p);
                // Outside the elements TinyXML gives up there without a word.
                if (p == kFailed) return m_deepest;
                if (kind == Markup::Declaration && m_encoding == Encoding::Unknown)
                    m_encoding = encodingNamed(encoding.c_str());
            }
            p = skipSpace(p);
        }
        return m_deepest;
    }

private:
    unsigned char at(std::size_t p) const
    {
        return p < m_size ? static_cast<unsigned char>(m_text[p]) : 0;
    }

    bool startsWith(std::size_t p, const char* tag, std::size_t length) const
    {
        return p < m_size && m_size - p >= length && std::memcmp(m_text + p, tag, length) == 0;
    }
    bool startsWith(std::size_t p, const char* tag) const
    {
        return startsWith(p, tag, std::strlen(tag));
    }
    bool startsWithAnyCase(std::size_t p, const char* tag) const
    {
        for (; *tag; ++p, ++tag)
            if (at(p) == 0 || lower(at(p)) != lower(static_cast<unsigned char>(*tag))) return false;
        return true;
    }

    std::size_t skipSpace(std::size_t p) const
    {
        for (;;) {
            // UTF-8 documents step over byte-order marks and the two non-characters wherever space
            // may be.
            if (m_encoding == Encoding::Utf8 && at(p) == 0xEF &&
                ((at(p + 1) == 0xBB && at(p + 2) == 0xBF) ||
                 (at(p + 1) == 0xBF && (at(p + 2) == 0xBE || at(p + 2) == 0xBF)))) {
                p += 3;
            } else if (isSpace(at(p))) {
                ++p;
            } else {
                return p;
            }
        }
    }

    Markup identify(std::size_t p) const
    {
        if (startsWithAnyCase(p, "<?xml")) return Markup::Declaration;
        if (startsWith(p, "<!--")) return Markup::Comment;
        if (startsWith(p, "<![CDATA[")) return Markup::Cdata;
        if (startsWith(p, "<!")) return Markup::Other;
        return isNameStart(at(p + 1)) ? Markup::Element : Markup::Other;
    }

    static Encoding encodingNamed(const char* name)
    {
        if (!*name) return Encoding::Utf8;
        const auto startsAnyCase = [name](const char* prefix) {
            for (const char* n = name; *prefix; ++n, ++prefix)
                if (!*n || lower(static_cast<unsigned char>(*n)) !=
                               lower(static_cast<unsigned char>(*prefix)))
                    return false;
            return true;
        };
        return startsAnyCase("UTF-8") || startsAnyCase("UTF8") ? Encoding::Utf8 : Encoding::Legacy;
    }

    std::size_t readName(std::size_t p) const
    {
        if (!isNameStart(at(p))) return kFailed;
        while (isNameChar(at(p))) ++p;
        return p;
    }

    // A character reference jumps to the first ';' after it, whatever lies
    // between, when only digits stand between that ';' and the last '#' (or
    // 'x') before it.
    std::size_t stepEntity(std::size_t p, std::string* value) const
    {
        if (at(p + 1) == '#' && at(p + 2) != 0) {
            const bool hex = at(p + 2) == 'x';
            const std::size_t from = hex ? p + 3 : p + 2;
            if (at(from) == 0) return kFailed;
            const void* found = std::memchr(m_text + from, ';', m_size - from);
            if (!found) return kFailed;
            const std::size_t semicolon =
                static_cast<std::size_t>(static_cast<const char*>(found) - m_text);
            unsigned long code = 0;
            unsigned long scale = 1;
            for (std::size_t q = semicolon - 1; at(q) != (hex ? 'x' : '#'); --q) {
                const unsigned char c = at(q);
                unsigned digit;
                if (c >= '0' && c <= '9') {
                    digit = c - '0';
                } else if (hex && c >= 'a' && c <= 'f') {
                    digit = c - 'a' + 10;
                } else if (hex && c >= 'A' && c <= 'F') {
                    digit = c - 'A' + 10;
                } else {
                    return kFailed;
                }
                code += scale * digit;
                scale *= hex ? 16 : 10;
            }
            if (value) value->push_back(static_cast<char>(code));
            return semicolon + 1;
        }
        static const std::pair<const char*, char> named[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        for (const auto& [name, character] : named) {
            if (startsWith(p, name)) {
                if (value) value->push_back(character);
                return p + std::strlen(name);
            }
        }
        // An unknown reference loses its '&'.
        return p + 1;
    }

    std::size_t stepChar(std::size_t p, std::string* value) const
    {
        const std::size_t length = m_encoding == Encoding::Utf8 ? utf8Length(at(p)) : 1;
        if (length > 1) return p + length;
        if (at(p) == '&') return stepEntity(p, value);
        if (value) value->push_back(static_cast<char>(at(p)));
        return p + 1;
    }

    // Text up to end, which is stepped over; TinyXML gives up when nothing
    // follows it.
    std::size_t readText(std::size_t p, const char* end, bool trim, std::string* value) const
    {
        if (trim) p = skipSpace(p);
        while (at(p) != 0 && !startsWith(p, end)) {
            if (trim && isSpace(at(p))) {
                ++p;
                continue;
            }
            p = stepChar(p, value);
            if (p == kFailed) return kFailed;
        }
        if (at(p) != 0) p += std::strlen(end);
        return at(p) != 0 ? p : kFailed;
    }

    std::size_t readAttribute(std::size_t p, std::string* value) const
    {
        p = readName(skipSpace(p));
        if (p == kFailed || at(p) == 0) return kFailed;
        p = skipSpace(p);
        if (at(p) != '=') return kFailed;
        p = skipSpace(p + 1);
        const unsigned char quote = at(p);
        if (quote == 0) return kFailed;
        if (quote == '\'') return readText(p + 1, "'", false, value);
        if (quote == '"') return readText(p + 1, "\"", false, value);
        for (; at(p) != 0 && !isSpace(at(p)) && at(p) != '/' && at(p) != '>'; ++p) {
            if (at(p) == '\'' || at(p) == '"') return kFailed;
            if (value) value->push_back(static_cast<char>(at(p)));
        }
        return p;
    }

    // "<?xml ...>": only its version, encoding and standalone values are
    // read as attributes, so only they may hide a '>'.
    std::size_t readDeclaration(std::size_t p, std::string& encoding) const
    {
        p += 5;
        while (at(p) != 0) {
            if (at(p) == '>') return p + 1;
            p = skipSpace(p);
            if (startsWithAnyCase(p, "version") || startsWithAnyCase(p, "standalone")) {
                p = readAttribute(p, nullptr);
            } else if (startsWithAnyCase(p, "encoding")) {
                std::string value;
                p = readAttribute(p, &value);
                encoding = value.c_str();
            } else {
                while (at(p) != 0 && at(p) != '>' && !isSpace(at(p))) ++p;
            }
            if (p == kFailed) return kFailed;
        }
        return kFailed;
    }

    // Markup that holds no elements; its end, or kFailed.
    std::size_t skipMarkup(Markup kind, std::size_t p)
    {
        switch (kind) {
        case Markup::Declaration: {
            std::string ignored;
            return readDeclaration(p, ignored);
        }
        case Markup::Comment:
            for (p += 4; at(p) != 0 && !startsWith(p, "-->"); ++p) {
            }
            return at(p) != 0 ? p + 3 : p;
        case Markup::Cdata:
            for (p += 9; at(p) != 0 && !startsWith(p, "]]>"); ++p) {
            }
            return readText(p, "]]>", false, nullptr);
        case Markup::Other:
            for (++p; at(p) != 0 && at(p) != '>'; ++p) {
            }
            return at(p) != 0 ? p + 1 : p;
        case Markup::Element:
            break;
        }
        return kFailed;
    }

    // The element whose start tag is at p, with everything in it; the
    // position after its end tag, or kFailed.
    std::size_t readElement(std::size_t p)
    {
        // Where the names of the open elements stand in the text.
        std::vector<std::pair<std::size_t, std::size_t>> open;
        for (;;) {
            // A start tag.
            m_mark = p;
            m_deepest = std::max(m_deepest, open.size() + 1);
            m_failedDepth = open.size() + 1;
            p = skipSpace(p + 1);
            const std::size_t name = p;
            p = readName(p);
            if (p == kFailed || at(p) == 0) return kFailed;
            open.emplace_back(name, p - name);
            bool empty = false;
            for (;;) {
                p = skipSpace(p);
                if (at(p) == 0) return kFailed;
                if (at(p) == '/') {
                    if (at(p + 1) != '>') return kFailed;
                    p += 2;
                    empty = true;
                    break;
                }
                if (at(p) == '>') {
                    ++p;
                    break;
                }
                p = readAttribute(p, nullptr);
                if (p == kFailed || at(p) == 0) return kFailed;
            }
            if (empty) {
                open.pop_back();
                if (open.empty()) return p;
            }
            // The content of the innermost open element, up to its end or
            // the next start tag.
            m_failedDepth = open.size();
            for (;;) {
                p = skipSpace(p);
                m_mark = p;
                if (at(p) == 0) return kFailed;
                if (at(p) != '<') {
                    p = readText(p, "<", true, nullptr);
                    if (p == kFailed) return kFailed;
                    --p;
                    continue;
                }
                if (startsWith(p, "</")) {
                    const auto [start, length] = open.back();
                    if (!startsWith(p + 2, m_text + start, length)) return kFailed;
                    p = skipSpace(p + 2 + length);
                    if (at(p) != '>') return kFailed;
                    ++p;
                    open.pop_back();
                    m_failedDepth = open.size();
                    if (open.empty()) return p;
                    continue;
                }
                const Markup kind = identify(p);
                if (kind == Markup::Element) break;
                p = skipMarkup(kind, p);
                if (p == kFailed) return kFailed;
            }
        }
    }

    // Past a point where this pass finds TinyXML stopping, every start tag
    // counts one level deeper: should TinyXML read on there after all, no
    // element it opens is left uncounted.
    std::size_t afterFailure() const
    {
        std::size_t depth = m_failedDepth;
        for (std::size_t p = m_mark; p < m_size; ++p)
            if (at(p) == '<' && isNameStart(at(p + 1))) ++depth;
        return std::max(m_deepest, depth);
    }

    const char* m_text;
    std::size_t m_size;
    Encoding m_encoding = Encoding::Unknown;
    std::size_t m_deepest = 0;
    // Where the construct being read began, and how deep it stands.
    std::size_t m_mark = 0;
    std::size_t m_failedDepth = 0;
};

}  // namespace

std::size_t xmlNestingDepth(const std::string& text)
{
    return NestingScan(text).run();
}

}  // namespace tarnsel
