#pragma once

#include "engine/KrRGBA.h"
#include "engine/nodes/KrImNode.h"

#include <string>
#include <vector>

class KrFontResource;
class KrSprite;

// Text in the glyphs of a bitmap font, over a fixed number of lines. Each
// line with text is a child node (depth 65536 + line index, placed at the
// line's alignment offset and height) holding one sprite per drawn glyph, so
// the tree draws, tints and hit-tests the text. Glyph nodes exist only while
// the box hangs in a tree; texts set outside one are kept and laid out when
// the box is added.
//
// The multi-line setters wrap a text at word boundaries: a line feed starts
// a new line, "~" empties the rest of the box and ends the text there, and
// the colour variant reads "#RRGGBBAA" marks that tint the characters after
// them.
class KrTextBox : public KrImNode {
public:
    // Bit flags; one horizontal and one vertical flag may be combined.
    enum Alignment { LEFT = 1, CENTER = 2, RIGHT = 4, TOP = 8, VCENTER = 16, BOTTOM = 32 };

    // A box taller than any picture shows no more lines than this, so a
    // height from a file cannot ask for millions of lines.
    static constexpr int MAX_LINES = 8192;

    // Lines: height / (the font's line height + lineSpacing), at least 1
    // (also when that sum is not positive or there is no font). The font
    // belongs to its vault, which must outlive the box.
    KrTextBox(KrFontResource* font, int width, int height, int lineSpacing, int alignment);
    // Deletes the line nodes that still hang under the box.
    ~KrTextBox() override;

    KrTextBox* ToTextBox() override { return this; }
    // Lays out the glyphs of every line anew (the nodes of an earlier stay
    // in a tree are deleted first), then tints them by the colour runs.
    void AddedToTree() override;
    // The same font, sizes, alignment, auto width, colour runs and line texts.
    KrImNode* Clone() override;

    // One line's text, each byte one Latin-1 character. A text wider than
    // the box is cut to its longest prefix that fits, unless auto width
    // makes the box as wide as the text. Setting the text a line already
    // shows changes nothing. Lines outside 0 .. LineCount() - 1 are ignored.
    void SetText(const std::string& text, int line);
    // Every line empty.
    void Clear();
    // From now on the box's width follows the width of each line set.
    void SetAutoWidth();
    // Each character reduced to its low 8 bits; empty for a line out of range.
    std::string GetLineText(int line) const;
    // The pixel width of the line's text; 0 for a line out of range.
    int getLineWidth(int line) const;

    // Wraps text over the lines (from a line that centres it or sets it at
    // the bottom, when the alignment says so) and returns the number of
    // characters consumed: all of them, or the position where the first
    // text that did not fit (a word, or what follows a line feed that ended
    // the last line) starts, or the position of a "~". Colour runs of an
    // earlier coloured text are dropped.
    int SetTextMultiLine(const std::string& text);
    // As SetTextMultiLineColoredW for the Latin-1 text.
    int SetTextMultiLineColored(const std::string& text);
    // "#" and eight hex digits set the colour of the characters after it and
    // are not shown; any other "#" is shown with the character after it
    // (so "##" shows both). Carriage returns and U+0085 are dropped. Returns
    // the count of the wrap, in characters of the text without its marks.
    int SetTextMultiLineColoredW(const std::wstring& text);

    KrFontResource* Font() const { return m_font; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int LineCount() const { return static_cast<int>(m_lines.size()); }
    int LineSpacing() const { return m_lineSpacing; }
    int GetAlignment() const { return m_alignment; }
    bool IsAutoWidth() const { return m_autoWidth; }
    // The last text given to a narrow multi-line setter.
    const std::string& Text() const { return m_text; }
    // The last text wrapped, without its colour marks.
    const std::wstring& WideText() const { return m_wideText; }
    // The line's y in the box.
    int LineY(int line) const;
    // The node holding the line's glyphs; null while it has none.
    KrImNode* LineNode(int line) const;

private:
    struct ColorRun {
        KrRGBA color;
        // Characters of the wrapped text before the mark.
        int position;
    };

    // Text with, per character, its position in the wrapped text (-1 for a
    // text set line by line).
    struct SourcedText {
        std::wstring text;
        std::vector<int> sources;

        bool empty() const { return text.empty(); }
        void append(wchar_t c, int source);
        void append(const SourcedText& other);
        void clear();
    };

    struct Line {
        int y = 0;
        SourcedText text;
        KrImNode* node = nullptr;
        // One entry per character; null where no glyph is drawn.
        std::vector<KrSprite*> glyphs;
        int width = 0;
    };

    bool InTree() const { return Parent() != nullptr && Tree() != nullptr; }
    int TextWidth(const std::wstring& text) const;
    int GlyphAdvance(wchar_t c) const;
    void SetLineText(int line, const SourcedText& text);
    // Stops and returns the position of a text that does not fit or of "~";
    // with counting nothing is set, nothing stops the wrap and the number of
    // lines the text needs is returned.
    int Wrap(const std::wstring& text, int firstLine, bool counting);
    int WrapFromAlignedLine(const std::wstring& text);
    void LayoutLine(int line);
    void DeleteLineNode(Line& line);
    bool IsLineNode(const KrImNode* node) const;
    void ApplyColorRuns();

    KrFontResource* m_font;
    int m_width;
    int m_height;
    int m_lineSpacing;
    int m_alignment;
    bool m_autoWidth = false;
    std::vector<Line> m_lines;
    std::vector<ColorRun> m_colorRuns;
    std::string m_text;
    std::wstring m_wideText;
};
