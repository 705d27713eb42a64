#include "engine/nodes/KrTextBox.h"

#include "engine/KrColorTransform.h"
#include "engine/KrWindows.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/nodes/KrSprite.h"
#include "engine/pixels/KrRle.h"
#include "engine/resources/KrAction.h"
#include "engine/resources/KrFontResource.h"
#include "engine/tarnsel/Latin1.h"
#include "engine/tarnsel/Strings.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

constexpr int kLineNodeDepth = 65536;
constexpr wchar_t kTilde = L'~';
constexpr wchar_t kColorMark = L'#';
constexpr int kColorDigits = 8;

bool isWordCharacter(wchar_t c)
{
    const auto code = static_cast<unsigned>(c);
    return tarnsel::isLatin1Letter(code) || tarnsel::isLatin1Digit(code) || tarnsel::isLatin1Punctuation(code);
}

bool isHexDigit(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

// Eight hex digits from position start: the colour they spell.
bool readColorMark(const std::wstring& text, std::size_t start, KrRGBA& color)
{
    if (text.size() - start < static_cast<std::size_t>(kColorDigits)) return false;
    std::string digits;
    for (std::size_t i = start; i < start + kColorDigits; ++i) {
        if (!isHexDigit(text[i])) return false;
        digits += static_cast<char>(text[i]);
    }
    return color.FromString(digits);
}

}  // namespace

void KrTextBox::SourcedText::append(wchar_t c, int source)
{
    text += c;
    sources.push_back(source);
}

void KrTextBox::SourcedText::append(const SourcedText& other)
{
    text += other.text;
    sources.insert(sources.end(), other.sources.begin(), other.sources.end());
}

void KrTextBox::SourcedText::clear()
{
    text.clear();
    sources.clear();
}

KrTextBox::KrTextBox(KrFontResource* font, int width, int height, int lineSpacing, int alignment)
    : m_font(font), m_width(width), m_height(height), m_lineSpacing(lineSpacing), m_alignment(alignment)
{
    // 64 bits: a spacing from a file may be near the int limits.
    const std::int64_t step = static_cast<std::int64_t>(font ? font->LineHeight() : 0) + lineSpacing;
    std::int64_t count = step > 0 ? height / step : 0;
    count = std::clamp<std::int64_t>(count, 1, MAX_LINES);
    m_lines.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        m_lines[i].y = step > 0 ? static_cast<int>(static_cast<std::int64_t>(i) * step) : 0;
}

KrTextBox::~KrTextBox()
{
    // Deleted through the tree, the box has lost its children already;
    // deleted outside one, it still holds the line nodes of its last stay.
    KrImNode* child = FirstChild();
    while (child) {
        KrImNode* next = child->NextSibling();
        if (IsLineNode(child)) delete child;
        child = next;
    }
}

int KrTextBox::TextWidth(const std::wstring& text) const
{
    return m_font ? m_font->TextWidth(text.c_str()) : 0;
}

int KrTextBox::GlyphAdvance(wchar_t c) const
{
    return m_font ? m_font->GlyphAdvance(c) : 0;
}

int KrTextBox::LineY(int line) const
{
    return line >= 0 && line < LineCount() ? m_lines[line].y : 0;
}

KrImNode* KrTextBox::LineNode(int line) const
{
    return line >= 0 && line < LineCount() ? m_lines[line].node : nullptr;
}

void KrTextBox::SetText(const std::string& text, int line)
{
    const std::wstring wide = tarnsel::toWideString(text);
    SourcedText sourced;
    sourced.text = wide;
    sourced.sources.assign(wide.size(), -1);
    SetLineText(line, sourced);
}

void KrTextBox::SetLineText(int index, const SourcedText& given)
{
    if (index < 0 || index >= LineCount()) return;
    Line& line = m_lines[index];

    SourcedText text = given;
    // Lines are C strings in the glyph layout: text after a 0 is not shown.
    const std::size_t end = text.text.find(L'\0');
    if (end != std::wstring::npos) {
        text.text.resize(end);
        text.sources.resize(end);
    }
    if (!line.text.empty() && !text.empty() && text.text == line.text.text) {
        line.text.sources = text.sources;
        return;
    }
    if (InTree()) {
        line.glyphs.clear();
        DeleteLineNode(line);
    }
    if (!text.empty()) {
        const int width = TextWidth(text.text);
        if (m_autoWidth) {
            m_width = width;
        } else if (width > m_width) {
            std::size_t fits = 0;
            long long used = 0;
            while (fits < text.text.size()) {
                used += GlyphAdvance(text.text[fits]);
                if (used > m_width) break;
                ++fits;
            }
            text.text.resize(fits);
            text.sources.resize(fits);
        }
    }
    line.text = text;
    line.glyphs.assign(line.text.text.size(), nullptr);
    line.width = TextWidth(line.text.text);
    if (InTree()) LayoutLine(index);
}

void KrTextBox::Clear()
{
    for (int i = 0; i < LineCount(); ++i) SetText(std::string(), i);
}

void KrTextBox::SetAutoWidth()
{
    m_autoWidth = true;
}

std::string KrTextBox::GetLineText(int line) const
{
    std::string text;
    if (line < 0 || line >= LineCount()) return text;
    for (wchar_t c : m_lines[line].text.text) text += static_cast<char>(c & 0xFF);
    return text;
}

int KrTextBox::getLineWidth(int line) const
{
    return line >= 0 && line < LineCount() ? m_lines[line].width : 0;
}

int KrTextBox::SetTextMultiLine(const std::string& text)
{
    m_text = text;
    m_colorRuns.clear();
    return WrapFromAlignedLine(tarnsel::toWideString(text));
}

int KrTextBox::SetTextMultiLineColored(const std::string& text)
{
    m_text = text;
    return SetTextMultiLineColoredW(tarnsel::toWideString(text));
}

int KrTextBox::SetTextMultiLineColoredW(const std::wstring& text)
{
    m_colorRuns.clear();
    std::wstring filtered;
    filtered.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == kColorMark) {
            KrRGBA color;
            if (readColorMark(text, i + 1, color)) {
                m_colorRuns.push_back({color, static_cast<int>(filtered.size())});
                i += kColorDigits;
                continue;
            }
            filtered += c;
            if (i + 1 < text.size()) filtered += text[++i];
            continue;
        }
        if (c == L'\r' || c == L'\x85') continue;
        filtered += c;
    }
    const int consumed = WrapFromAlignedLine(filtered);
    ApplyColorRuns();
    return consumed;
}

int KrTextBox::WrapFromAlignedLine(const std::wstring& text)
{
    m_wideText = text;
    Clear();
    int firstLine = 0;
    if (m_alignment & (VCENTER | BOTTOM)) {
        const int needed = Wrap(text, 0, true);
        firstLine = (m_alignment & VCENTER) ? (LineCount() - needed) / 2 : LineCount() - needed;
        firstLine = std::max(0, firstLine);
    }
    return Wrap(text, firstLine, false);
}

int KrTextBox::Wrap(const std::wstring& text, int firstLine, bool counting)
{
    const int lastLine = counting ? INT_MAX : LineCount();
    const int maxWidth = m_width;
    const int spaceWidth = m_font ? m_font->SpaceWidth() : 0;
    int line = firstLine;
    long long x = 0;
    SourcedText lineText;
    SourcedText word;
    int wordStart = 0;

    auto flush = [&] {
        if (!counting) SetLineText(line, lineText);
        lineText.clear();
        ++line;
        x = 0;
    };
    // Puts the word onto the line, or onto the next when it does not fit
    // after other words: a word wider than the box goes alone onto a line
    // (Algorithm 1 cuts it there). False when no line is left for it.
    auto placeWord = [&] {
        if (word.empty()) return true;
        const int width = TextWidth(word.text);
        if (!lineText.empty() && x + width > maxWidth) {
            flush();
            if (line >= lastLine) return false;
        }
        lineText.append(word);
        x += width;
        word.clear();
        return true;
    };

    const int length = static_cast<int>(text.size());
    for (int i = 0; i < length; ++i) {
        const wchar_t c = text[i];
        if (c == kTilde && !counting) {
            if (!placeWord()) return wordStart;
            while (line < lastLine) flush();
            return i;
        }
        if (isWordCharacter(c)) {
            if (word.empty()) wordStart = i;
            word.append(c, i);
            continue;
        }
        if (!tarnsel::isLatin1Space(static_cast<unsigned>(c))) continue;
        if (!placeWord()) return wordStart;
        if (c == L'\n') {
            flush();
            // The line feed ended the last line: the text after it is for
            // the next page, not for lines that are never shown.
            if (line >= lastLine) return i + 1;
        } else if (c == L' ' && !lineText.empty()) {
            lineText.append(c, i);
            x += spaceWidth;
        }
    }
    if (!placeWord()) return wordStart;
    if (!lineText.empty()) flush();
    return counting ? line - firstLine : length;
}

void KrTextBox::AddedToTree()
{
    KrImNode::AddedToTree();
    for (int i = 0; i < LineCount(); ++i) LayoutLine(i);
    ApplyColorRuns();
}

bool KrTextBox::IsLineNode(const KrImNode* node) const
{
    for (const Line& line : m_lines)
        if (line.node == node) return node != nullptr;
    return false;
}

void KrTextBox::DeleteLineNode(Line& line)
{
    if (!line.node) return;
    // Only a node that still hangs under the box is the box's to delete.
    for (KrImNode* child = FirstChild(); child; child = child->NextSibling()) {
        if (child == line.node) {
            Tree()->DeleteNode(child);
            break;
        }
    }
    line.node = nullptr;
}

void KrTextBox::LayoutLine(int index)
{
    Line& line = m_lines[index];
    // Glyphs of an earlier layout go first, whether the text changed while
    // the box was outside the tree or the box is being added again.
    DeleteLineNode(line);
    line.glyphs.assign(line.text.text.size(), nullptr);
    if (line.text.empty() || !InTree()) return;

    int offset = 0;
    if (m_alignment & CENTER)
        offset = (m_width - line.width) / 2;
    else if (m_alignment & RIGHT)
        offset = m_width - line.width;
    line.node = new KrImNode();
    line.node->SetZDepth(kLineNodeDepth + index);
    line.node->SetPos(static_cast<float>(offset), static_cast<float>(line.y), KR_ALL_WINDOWS);
    Tree()->AddNode(this, line.node);
    if (!m_font) return;

    const KrAction* glyphs = m_font->Actions().empty() ? nullptr : m_font->Actions().front();
    long long x = 0;
    for (std::size_t i = 0; i < line.text.text.size(); ++i) {
        const wchar_t c = line.text.text[i];
        const KrRle* frame = glyphs && m_font->HasGlyph(c) ? glyphs->GetFrame(static_cast<int>(m_font->GlyphIndex(c))) : nullptr;
        if (frame && frame->Width() >= 1) {
            auto* sprite = new KrSprite(m_font);
            sprite->SetPos(static_cast<float>(x), 0.0f, KR_ALL_WINDOWS);
            sprite->SetFrame(static_cast<int>(m_font->GlyphIndex(c)));
            sprite->SetZDepth(static_cast<int>(i));
            sprite->SetQuality(1, KR_ALL_WINDOWS);
            Tree()->AddNode(line.node, sprite);
            line.glyphs[i] = sprite;
        }
        x += GlyphAdvance(c);
    }
}

void KrTextBox::ApplyColorRuns()
{
    if (m_colorRuns.empty()) return;
    KrRGBA color(255, 255, 255, 255);
    std::size_t next = 0;
    for (const Line& line : m_lines) {
        for (std::size_t i = 0; i < line.text.text.size(); ++i) {
            // Runs go by position in the wrapped text, so one placed before
            // characters the wrap dropped takes effect at the next character
            // shown.
            const int source = line.text.sources[i];
            while (source >= 0 && next < m_colorRuns.size() && m_colorRuns[next].position <= source)
                color = m_colorRuns[next++].color;
            if (KrSprite* glyph = i < line.glyphs.size() ? line.glyphs[i] : nullptr) {
                KrColorTransform tint;
                tint.Set(color.red, 0, color.green, 0, color.blue, 0, color.alpha);
                glyph->SetColor(tint, KR_ALL_WINDOWS);
            }
        }
    }
}

KrImNode* KrTextBox::Clone()
{
    auto* box = new KrTextBox(m_font, m_width, m_height, m_lineSpacing, m_alignment);
    box->m_autoWidth = m_autoWidth;
    box->m_colorRuns = m_colorRuns;
    box->m_text = m_text;
    box->m_wideText = m_wideText;
    for (int i = 0; i < LineCount(); ++i) box->SetLineText(i, m_lines[i].text);
    return box;
}
