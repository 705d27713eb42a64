#pragma once

#include "engine/widgets/KrWidget.h"

#include <SDL.h>

#include <memory>
#include <string>

class KrBevelElement;
class KrBox;
class KrBoxResource;
class KrTextBox;
class KrResourceVault;
class TiXmlElement;

// A one-line text field: editable, it takes key focus and shows a block
// cursor; read-only, it reports a press with its text (SELECTION). Return
// notifies PRESSED.
//
// The text is 8-bit, one byte per Latin-1 character. The field holds it and
// shows it in a one-line KrTextBox; it never holds more than the box can
// show, since the box would cut it: a character with no room left is not
// taken, and a text too wide is refused. The plate, the bevel, the cursor and
// the text box are made when the widget first enters a tree and stay below
// it; a text set before that is kept and shown then.
class KrTextWidget : public KrWidget {
public:
    // Bits of the input filter; NO_FILTER lets every character through.
    enum InputFilter { NO_FILTER = 0, LETTERS = 1, DIGITS = 2, WHITE_SPACE = 4 };

    // The most characters typing produces when no capacity is given.
    static constexpr int DEFAULT_CAPACITY = 1000;

    // Sizes below 1 become 1, a capacity below 0 becomes 0. A scheme without
    // a font gives a field that keeps and edits its text but draws none.
    KrTextWidget(int capacity, int width, int height, bool bevel, bool plate, bool editable,
                 const KrScheme& scheme);
    KrTextWidget(int width, int height, bool bevel, bool plate, bool editable, const KrScheme& scheme);
    ~KrTextWidget() override;

    std::string GetTypeName() override { return "TextWidget"; }
    int GetWidgetFlags() override { return INPUT_WIDGET; }
    bool CanHaveKeyFocus() override { return m_editable; }
    // The content takes the scheme's highlight while the pointer is inside.
    void MouseInOut(int held, bool inside, KrImNode* hit) override;
    // Presses only: editable, the cursor goes to the character under x and
    // the field asks for key focus; read-only, SELECTION with the text.
    bool MouseClick(int held, int button, float x, float y, KrImNode* hit) override;
    void KeyFocus(bool gained) override;
    // Key-downs while in a tree: editing keys, Return, and characters that
    // pass the filter. Characters below U+0020 and above U+00FF, and those
    // the field has no room left for, are not taken, so they can reach other
    // handlers; a field at its capacity takes a character and ignores it.
    bool KeyEvent(const SDL_KeyboardEvent& event) override;

    // Builds the content below the widget on its first entry, then the
    // node's own behaviour.
    void AddedToTree() override;
    // The node attributes, then "inputFilter": 'A' letters, '0' digits, a
    // blank white space.
    void LoadFromXML(const TiXmlElement* element, KrResourceVault* vault) override;

    // The whole text; the cursor goes to its end. A text wider than the
    // field is refused with a log line, and the field keeps its own: false.
    bool SetText(const std::string& text);
    const std::string& GetText() const { return m_text; }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Capacity() const { return m_capacity; }
    bool IsEditable() const { return m_editable; }
    int Cursor() const { return m_cursor; }
    int GetInputFilter() const { return m_inputFilter; }
    void SetInputFilter(int filter) { m_inputFilter = filter; }
    // Whether a typed character passes the filter (Latin-1 classes).
    bool Accepts(unsigned character) const;
    // The made parts; null before the widget first entered a tree.
    KrTextBox* TextBox() const { return m_textBox; }
    KrImNode* ContentNode() const { return m_content; }
    KrBox* PlateNode() const { return m_plateNode; }
    KrBox* CursorNode() const { return m_cursorNode; }
    KrBevelElement* Bevel() const { return m_bevel.get(); }

private:
    void Build();
    // Held, and shown once there is a text box.
    void StoreText(const std::string& text);
    // The width of the text box, inside the bevel.
    int TextAreaWidth() const;
    // Whether the text box can show text whole; always without a font.
    bool Fits(const std::string& text) const;
    // The cursor clamped, and its node on the cursor's character.
    void PlaceCursor();
    // The x of the left edge of character index in the text box.
    int CharacterX(const std::string& text, int index) const;

    int m_width;
    int m_height;
    bool m_hasBevel;
    bool m_hasPlate;
    bool m_editable;
    int m_cursor = 0;
    int m_capacity;
    int m_inputFilter = NO_FILTER;
    std::string m_text;
    // Below the widget, the tree's once made; the widget deletes them when
    // it is destroyed outside a tree.
    KrImNode* m_content = nullptr;
    KrBox* m_plateNode = nullptr;
    KrBox* m_cursorNode = nullptr;
    KrTextBox* m_textBox = nullptr;
    std::unique_ptr<KrBevelElement> m_bevel;
    std::unique_ptr<KrBoxResource> m_plateResource;
    std::unique_ptr<KrBoxResource> m_cursorResource;
};
