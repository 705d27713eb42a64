#include "engine/widgets/KrTextWidget.h"

#include "engine/KrColorTransform.h"
#include "engine/KrWindows.h"
#include "engine/nodes/KrBox.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/nodes/KrTextBox.h"
#include "engine/resources/KrBoxResource.h"
#include "engine/resources/KrFontResource.h"
#include "engine/tarnsel/ErrorLine.h"
#include "engine/tarnsel/Latin1.h"
#include "engine/tarnsel/Strings.h"
#include "engine/widgets/KrBevelElement.h"
#include "engine/widgets/KrEventManager.h"

#include <tinyxml.h>

#include <algorithm>

namespace {

// The highest character 8-bit text can carry.
constexpr unsigned kLastLatin1 = 0xFF;

// Found by address alone: child may have been deleted with the tree and is
// not read.
bool hasChild(const KrImNode* parent, const KrImNode* child)
{
    for (const KrImNode* node = parent->FirstChild(); node; node = node->NextSibling())
        if (node == child) return true;
    return false;
}

int lineHeight(const KrScheme& scheme)
{
    return scheme.font ? scheme.font->LineHeight() : 0;
}

}  // namespace

KrTextWidget::KrTextWidget(int capacity, int width, int height, bool bevel, bool plate,
                           bool editable, const KrScheme& scheme)
    : KrWidget(scheme),
      m_width(UsableSize(width)),
      m_height(UsableSize(height)),
      m_hasBevel(bevel),
      m_hasPlate(plate),
      m_editable(editable),
      m_capacity(std::max(capacity, 0))
{
}

KrTextWidget::KrTextWidget(int width, int height, bool bevel, bool plate, bool editable,
                           const KrScheme& scheme)
    : KrTextWidget(DEFAULT_CAPACITY, width, height, bevel, plate, editable, scheme)
{
}

KrTextWidget::~KrTextWidget()
{
    if (KrEventManager* manager = KrEventManager::GetInstance()) manager->RemoveWidget(this);
    // Deleted through the tree, the widget has lost its content already;
    // the boxes below it show resources that die with the widget.
    if (m_content && hasChild(this, m_content)) delete m_content;
}

void KrTextWidget::AddedToTree()
{
    if (!m_content) Build();
    KrWidget::AddedToTree();
}

void KrTextWidget::Build()
{
    KrNodeTree* tree = Tree();
    if (!tree) return;
    const KrScheme& scheme = Scheme();
    const int fontHeight = lineHeight(scheme);

    m_content = new KrImNode();
    tree->AddNode(this, m_content);

    if (m_hasPlate) {
        m_plateResource = std::make_unique<KrBoxResource>("TextWidget Plate", m_width, m_height,
                                                          scheme.primary, KrBoxResource::FILL);
        m_plateNode = new KrBox(m_plateResource.get());
        tree->AddNode(m_content, m_plateNode);
    }

    const int inset = m_hasBevel ? 1 : 0;
    m_textBox = new KrTextBox(scheme.font, TextAreaWidth(), fontHeight, 0, KrTextBox::LEFT);
    m_textBox->SetText(m_text, 0);
    m_textBox->SetPos(static_cast<float>(inset), static_cast<float>((m_height - fontHeight) / 2),
                      KR_ALL_WINDOWS);
    tree->AddNode(m_content, m_textBox);

    m_cursorResource = std::make_unique<KrBoxResource>(
        "KrTextWidget cursor", 2, UsableSize(fontHeight - 2), scheme.cursor, KrBoxResource::FILL);
    m_cursorNode = new KrBox(m_cursorResource.get());
    m_cursorNode->SetPos(0.0f, 1.0f, KR_ALL_WINDOWS);
    m_cursorNode->SetVisible(false, KR_ALL_WINDOWS);
    tree->AddNode(m_textBox, m_cursorNode);

    if (m_hasBevel) {
        m_bevel = std::make_unique<KrBevelElement>(m_width, m_height, scheme);
        m_bevel->AddToTree(tree, m_content, KrBevelElement::SUNKEN);
    }
}

void KrTextWidget::LoadFromXML(const TiXmlElement* element, KrResourceVault* vault)
{
    KrWidget::LoadFromXML(element, vault);
    const char* filter = element ? element->Attribute("inputFilter") : nullptr;
    if (!filter) return;
    int bits = NO_FILTER;
    for (const char* c = filter; *c; ++c) {
        if (*c == 'A') bits |= LETTERS;
        if (*c == '0') bits |= DIGITS;
        if (*c == ' ') bits |= WHITE_SPACE;
    }
    m_inputFilter = bits;
}

void KrTextWidget::MouseInOut(int, bool inside, KrImNode*)
{
    if (!m_content) return;
    m_content->SetColor(inside ? Scheme().secondary : KrColorTransform(), KR_ALL_WINDOWS);
}

bool KrTextWidget::MouseClick(int held, int, float x, float, KrImNode*)
{
    if (held == 0) return false;
    const std::string text = GetText();
    if (!m_editable) {
        KrWidgetEvent event;
        event.type = KrWidgetEvent::SELECTION;
        event.text = text.c_str();
        Notify(event);
        return true;
    }
    const float boxX = m_textBox ? x - m_textBox->X(0) : x;
    const int length = static_cast<int>(text.size());
    m_cursor = length;
    for (int i = 0; i < length; ++i) {
        if (static_cast<float>(CharacterX(text, i)) >= boxX) {
            m_cursor = i;
            break;
        }
    }
    PlaceCursor();
    if (KrEventManager* manager = KrEventManager::GetInstance()) manager->RequestKeyFocus(this);
    return true;
}

void KrTextWidget::KeyFocus(bool gained)
{
    if (m_cursorNode) m_cursorNode->SetVisible(gained, KR_ALL_WINDOWS);
}

bool KrTextWidget::Accepts(unsigned character) const
{
    if (m_inputFilter == NO_FILTER) return true;
    return ((m_inputFilter & LETTERS) && tarnsel::isLatin1Letter(character)) ||
           ((m_inputFilter & DIGITS) && tarnsel::isLatin1Digit(character)) ||
           ((m_inputFilter & WHITE_SPACE) && tarnsel::isLatin1Space(character));
}

bool KrTextWidget::KeyEvent(const SDL_KeyboardEvent& event)
{
    if (event.type != SDL_KEYDOWN || !m_textBox || !Parent()) return false;
    std::string text = GetText();
    const int length = static_cast<int>(text.size());
    m_cursor = std::clamp(m_cursor, 0, length);

    switch (event.keysym.sym) {
    case SDLK_BACKSPACE:
        if (m_cursor > 0) {
            text.erase(static_cast<std::size_t>(m_cursor - 1), 1);
            --m_cursor;
            StoreText(text);
        }
        break;
    case SDLK_RETURN: {
        KrWidgetEvent pressed;
        pressed.type = KrWidgetEvent::PRESSED;
        // A listener may have deleted the field.
        if (!Notify(pressed)) return true;
        break;
    }
    case SDLK_DELETE:
        if (m_cursor < length) {
            text.erase(static_cast<std::size_t>(m_cursor), 1);
            StoreText(text);
        }
        break;
    case SDLK_RIGHT:
        if (m_cursor < length) ++m_cursor;
        break;
    case SDLK_LEFT:
        if (m_cursor > 0) --m_cursor;
        break;
    case SDLK_HOME:
        m_cursor = 0;
        break;
    case SDLK_END:
        m_cursor = length;
        break;
    default: {
        const unsigned c = event.keysym.unicode;
        // Above U+00FF the 8-bit text has no byte for it.
        if (c < 32 || c > kLastLatin1 || !Accepts(c)) return false;
        if (length < m_capacity) {
            text.insert(static_cast<std::size_t>(m_cursor), 1, static_cast<char>(c));
            // Left to other handlers, as a refused character is.
            if (!Fits(text)) return false;
            ++m_cursor;
            StoreText(text);
        }
        break;
    }
    }
    PlaceCursor();
    return true;
}

bool KrTextWidget::SetText(const std::string& text)
{
    if (!Fits(text)) {
        tarnsel::printError("KrTextWidget: the text \"%s\" is wider than the field (%d pixels); "
                            "the field keeps \"%s\"",
                            text.c_str(), TextAreaWidth(), m_text.c_str());
        return false;
    }
    StoreText(text);
    m_cursor = static_cast<int>(m_text.size());
    PlaceCursor();
    return true;
}

void KrTextWidget::StoreText(const std::string& text)
{
    m_text = text;
    if (m_textBox) m_textBox->SetText(m_text, 0);
}

int KrTextWidget::TextAreaWidth() const
{
    // A negative width would leave room for nothing, also without a font.
    return std::max(m_width - (m_hasBevel ? 2 : 0), 0);
}

bool KrTextWidget::Fits(const std::string& text) const
{
    const KrFontResource* font = Scheme().font;
    if (!font) return true;
    return font->TextWidth(tarnsel::toWideString(text).c_str()) <= TextAreaWidth();
}

void KrTextWidget::PlaceCursor()
{
    m_cursor = std::clamp(m_cursor, 0, static_cast<int>(m_text.size()));
    if (!m_cursorNode || !m_textBox) return;
    // One pixel down, as the cursor starts: it is two pixels shorter than a line.
    m_cursorNode->SetPos(static_cast<float>(CharacterX(m_text, m_cursor)),
                         static_cast<float>(m_textBox->LineY(0) + 1), KR_ALL_WINDOWS);
}

int KrTextWidget::CharacterX(const std::string& text, int index) const
{
    const KrFontResource* font = Scheme().font;
    if (!font || index <= 0) return 0;
    const std::wstring wide = tarnsel::toWideString(text);
    return font->TextWidth(wide.c_str(), std::min(index, static_cast<int>(wide.size())));
}
