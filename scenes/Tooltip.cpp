#include "scenes/Tooltip.h"

#include "app/TextManager.h"
#include "app/log/Log.h"
#include "engine/nodes/KrSprite.h"
#include "engine/nodes/KrTextBox.h"
#include "engine/pixels/KrRle.h"
#include "platform/TextValues.h"
#include "scenes/NodePath.h"

#include <tinyxml.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kTooltipDepth = 10000;

bool startsVisible(const char* visible)
{
    return visible && *visible && std::strcmp(visible, "0") != 0 && std::strcmp(visible, "false") != 0;
}

}  // namespace

const char* const Tooltip::BACKGROUND_PATH = ":tooltipImage";
const char* const Tooltip::TEXT_PATH = ":tooltipText";

Tooltip::Tooltip() = default;

Tooltip::~Tooltip() = default;

void Tooltip::LoadFromXML(const TiXmlElement* element, KrResourceVault* vault)
{
    if (!element) return;
    // The common reader takes `visible` for a number and would report the
    // words this element allows ("true", "false") as bad values. Elements
    // "UpNodeContinue" are not read by it, so their `visible` stays.
    const char* visible = element->Attribute("visible");
    const bool continuation = std::strcmp(element->Value(), "UpNodeContinue") == 0;
    if (visible && !continuation && !platform::parseInt(visible)) {
        m_readElement = std::make_unique<TiXmlElement>(*element);
        m_readElement->RemoveAttribute("visible");
        KrImNode::LoadFromXML(m_readElement.get(), vault);
    } else {
        KrImNode::LoadFromXML(element, vault);
    }

    if (const char* type = element->Attribute("type")) {
        if (std::strcmp(type, "hint") == 0) {
            m_type = HINT;
        } else if (std::strcmp(type, "bubble") == 0) {
            m_type = BUBBLE;
        } else if (*type) {
            log_line(WARNING()) << "Warning: unsupported type for Tooltip: <" << type << ">";
        }
    }
    if (const char* textId = element->Attribute("textId")) {
        if (*textId) m_textId = textId;
    }
    SetZDepth(kTooltipDepth);
    SetVisible(startsVisible(visible), KR_ALL_WINDOWS);
}

void Tooltip::ResolveLinks(KrImNode* root)
{
    KrImNode::ResolveLinks(root);
    m_background = nullptr;
    m_textBox = nullptr;
    m_backgroundScaleX = 1.0f;

    KrImNode* image = findByName(this, this, BACKGROUND_PATH);
    if (image && image->ToSprite()) {
        m_background = image->ToSprite();
    } else if (image) {
        log_line(WARNING()) << "Tooltip <" << NodeName() << "> have a Node for background image, name = <"
                            << BACKGROUND_PATH << ">, but it is not a Sprite!";
    } else {
        log_line(WARNING()) << "Tooltip <" << NodeName() << "> doesn't have a Sprite for background image, name = <"
                            << BACKGROUND_PATH << "> !";
    }

    KrImNode* text = findByName(this, this, TEXT_PATH);
    if (!text) {
        log_line(ERROR()) << "Tooltip <" << NodeName() << "> doesn't have a TextBox node!";
        return;
    }
    if (!text->ToTextBox()) {
        log_line(ERROR()) << "Tooltip <" << NodeName() << "> has a TextBox node, but it is not KrTextBox type!";
        return;
    }
    m_textBox = text->ToTextBox();
    if (m_type == BUBBLE) m_textBox->SetAutoWidth();
    if (!m_textId.empty()) setText(m_textId);
}

void Tooltip::setText(const std::string& textId)
{
    setTextAsIs(TextManager::getInstance()->getText(textId));
}

void Tooltip::setTextAsIs(const std::string& text)
{
    KrTextBox* box = getTextBox();
    if (!box) return;
    if (m_type == HINT) {
        box->SetTextMultiLine(text);
        return;
    }
    box->Clear();
    box->SetText(text, 0);
    if (KrSprite* background = getBackground()) stretchBackground(background, box->getLineWidth(0));
}

void Tooltip::stretchBackground(KrSprite* background, int textWidth)
{
    // Measured on the frame, not on the drawn bounds: those carry the last
    // scale (a scale of 0 after an empty text would stay 0 for good) and
    // are stale until the next walk of the tree.
    KrRle* frame = background->GetCurrentFrame();
    const int frameWidth = frame ? frame->Width() : 0;
    if (frameWidth <= 0) return;
    m_backgroundScaleX = static_cast<float>(textWidth) / static_cast<float>(frameWidth);
    background->SetScale(m_backgroundScaleX, 1.0f, KR_ALL_WINDOWS);
}

KrTextBox* Tooltip::getTextBox() const
{
    KrImNode* node = heldNode(m_textBox);
    return node ? node->ToTextBox() : nullptr;
}

KrSprite* Tooltip::getBackground() const
{
    KrImNode* node = heldNode(m_background);
    return node ? node->ToSprite() : nullptr;
}

KrImNode* Tooltip::heldNode(const KrImNode* address) const
{
    if (!address) return nullptr;
    std::vector<const KrImNode*> pending{this};
    while (!pending.empty()) {
        const KrImNode* current = pending.back();
        pending.pop_back();
        for (KrImNode* child = current->FirstChild(); child; child = child->NextSibling()) {
            if (child == address) return child;
            pending.push_back(child);
        }
    }
    return nullptr;
}
