#include "engine/widgets/KrButton.h"

#include "engine/KrColorTransform.h"
#include "engine/KrWindows.h"
#include "engine/nodes/KrBox.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/nodes/KrTextBox.h"
#include "engine/resources/KrBoxResource.h"
#include "engine/resources/KrFontResource.h"
#include "engine/tarnsel/XmlValues.h"
#include "engine/widgets/KrEventManager.h"

namespace {

KrColorTransform multipliers(int value)
{
    KrColorTransform color;
    color.SetRed(value, 0);
    color.SetGreen(value, 0);
    color.SetBlue(value, 0);
    return color;
}

}  // namespace

KrButton::KrButton(const KrScheme& scheme, int width, int height)
    : KrWidget(scheme),
      m_width(UsableSize(width)),
      m_height(UsableSize(height)),
      m_plateResource(std::make_unique<KrBoxResource>("KrButton plate", m_width, m_height,
                                                      scheme.primary, KrBoxResource::FILL)),
      m_bevel(m_width, m_height, scheme)
{
}

// The tree deletes the content before its parent, so the plate and bevel
// boxes are gone before the resources they show.
KrButton::~KrButton() = default;

void KrButton::RefreshEnabled()
{
    SetEnabled(IsWidgetEnabled());
}

void KrButton::SetLabelScale(float scale)
{
    if (m_label) m_label->SetScale(scale, scale, KR_ALL_WINDOWS);
}

void KrButton::GetStateColor(KrColorTransform& color)
{
    if (!IsWidgetEnabled()) {
        color = multipliers(105);
        return;
    }
    if (m_state & DOWN) {
        KrColorTransform pressed = multipliers(195);
        if (m_state & HIGHLIGHTED) {
            color = Scheme().secondary;
            color.Composite(pressed);
        } else {
            color = pressed;
        }
        m_bevel.Place(KrBevelElement::SUNKEN);
        return;
    }
    if (m_state & HIGHLIGHTED) color = Scheme().secondary;
    m_bevel.Place(KrBevelElement::RAISED);
}

void KrButton::SetText(const std::string& text)
{
    m_labelText.clear();
    for (unsigned char c : text) m_labelText.push_back(static_cast<wchar_t>(c));
    if (Linked() && m_content && Scheme().HasFont()) BuildLabel();
}

void KrButton::SetSize(int width, int height)
{
    m_width = UsableSize(width);
    m_height = UsableSize(height);
    auto resized = std::make_unique<KrBoxResource>("KrButton plate", m_width, m_height,
                                                   Scheme().primary, KrBoxResource::FILL);
    if (m_plate) {
        // The old plate shows the old resource: a new plate takes its place.
        KrBox* plate = new KrBox(resized.get());
        plate->SetColor(m_plate->CTransform(0), KR_ALL_WINDOWS);
        Tree()->ReplaceNode(m_plate, plate);
        delete m_plate;
        m_plate = plate;
    }
    m_plateResource = std::move(resized);
}

void KrButton::SetEnabled(bool enabled)
{
    KrWidget::SetEnabled(enabled);
    KrColorTransform color;
    if (enabled)
        m_state = 0;
    else
        GetStateColor(color);
    if (m_plate) m_plate->SetColor(color, KR_ALL_WINDOWS);
}

void KrButton::AddedToTree()
{
    KrWidget::AddedToTree();
    // Linked again after a removal, the button still has its content.
    if (m_content || !Tree()) return;
    KrNodeTree* tree = Tree();
    m_content = new KrImNode();
    tree->AddNode(this, m_content);
    m_plate = new KrBox(m_plateResource.get());
    tree->AddNode(m_content, m_plate);
    m_bevel.AddToTree(tree, m_content, KrBevelElement::RAISED);
    if (Scheme().HasFont()) BuildLabel();
    KrColorTransform color;
    GetStateColor(color);
    m_plate->SetColor(color, KR_ALL_WINDOWS);
}

void KrButton::LoadFromXML(const TiXmlElement* element, KrResourceVault* vault)
{
    KrWidget::LoadFromXML(element, vault);
    if (!element) return;
    int width = 1;
    int height = 1;
    tarnsel::readIntAttribute(element, "width", width);
    tarnsel::readIntAttribute(element, "height", height);
    SetSize(width, height);
}

void KrButton::BuildLabel()
{
    KrNodeTree* tree = Tree();
    if (m_label) {
        tree->DeleteNode(m_label);
        m_label = nullptr;
    }
    KrFontResource* font = Scheme().font;
    const int lineHeight = font->LineHeight();
    m_label = new KrTextBox(font, m_width, lineHeight, 0, KrTextBox::CENTER);
    m_label->SetZDepth(LABEL_DEPTH);
    m_label->SetPos(0.0f, static_cast<float>((m_height - lineHeight) / 2), KR_ALL_WINDOWS);
    std::string narrow;
    for (wchar_t c : m_labelText) narrow.push_back(static_cast<char>(c));
    m_label->SetText(narrow, 0);
    tree->AddNode(m_content, m_label);
}

bool KrButton::SetButtonState(int state)
{
    if (!Linked() || state == m_state) return true;
    const int old = m_state;
    m_state = state;
    KrWidgetEvent event;
    const bool pressed = (state & DOWN) && !(old & DOWN);
    if (pressed)
        event.type = KrWidgetEvent::PRESSED;
    else if ((old & DOWN) && !(state & DOWN) && (state & HIGHLIGHTED))
        event.type = KrWidgetEvent::ACTIVATED;
    else
        event.type = (old & HIGHLIGHTED) ? KrWidgetEvent::MOUSE_OUT : KrWidgetEvent::MOUSE_IN;
    if (!Notify(event)) return false;
    if (pressed && IsGroupMember()) {
        const std::weak_ptr<char> life = Life();
        if (KrEventManager* manager = KrEventManager::GetInstance()) manager->SelectInGroup(this);
        if (life.expired()) return false;
    }
    Restyle();
    return true;
}

bool KrButton::Tell(int type)
{
    KrWidgetEvent event;
    event.type = type;
    return Notify(event);
}

void KrButton::Restyle()
{
    KrColorTransform color;
    GetStateColor(color);
    if (m_plate) m_plate->SetColor(color, KR_ALL_WINDOWS);
}
