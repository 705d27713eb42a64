#include "scenes/XButton.h"

#include "app/Game.h"
#include "app/SoundManager.h"
#include "app/log/Log.h"
#include "engine/KrColorTransform.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/nodes/KrSprite.h"
#include "engine/nodes/KrTextBox.h"
#include "engine/tarnsel/XmlValues.h"
#include "engine/widgets/DragableButton.h"
#include "engine/widgets/KrWidgetEvent.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/SceneNodeLoader.h"
#include "scenes/XButtonListener.h"
#include "scenes/XButtonText.h"

#include <tinyxml.h>

namespace {

const char* const kStateNames[XButton::STATE_COUNT] = {
    "NORMAL",   "NORMAL_PRESSED",   "NORMAL_HIGHLIGHTED",   "NORMAL_DISABLED",
    "SELECTED", "SELECTED_PRESSED", "SELECTED_HIGHLIGHTED", "SELECTED_DISABLED",
};

bool validState(int state)
{
    return state >= 0 && state < XButton::STATE_COUNT;
}

// Deletes a node with its subtree, linked or not.
void destroyNode(KrImNode* node)
{
    if (!node) return;
    if (KrNodeTree* tree = node->Tree())
        tree->DeleteNode(node);
    else
        delete node;
}

// Whether node is one of parent's children, found by address alone: a child
// deleted by the tree has left the child list, and node is not read.
bool isChildOf(const KrImNode* node, const KrImNode* parent)
{
    for (const KrImNode* child = parent->FirstChild(); child; child = child->NextSibling())
        if (child == node) return true;
    return false;
}

// Links child under parent in parent's tree when it has one, else in the
// game's.
void link(KrImNode* child, KrImNode* parent)
{
    if (KrNodeTree* tree = parent->Tree())
        tree->AddNode(parent, child);
    else
        addNode(child, parent);
}

KrColorTransform textColor(const KrTextBox* base, int r, int g, int b, int a)
{
    KrColorTransform color = base->CTransform(0);
    color.SetRed(r, 0);
    color.SetGreen(g, 0);
    color.SetBlue(b, 0);
    color.SetAlpha(a);
    return color;
}

std::string attribute(const TiXmlElement* element, const char* name)
{
    const char* text = element->Attribute(name);
    return text ? std::string(text) : std::string();
}

int looseInt(const TiXmlElement* element, const char* name)
{
    int value = 0;
    tarnsel::readLooseIntAttribute(element, name, value);
    return value;
}

}  // namespace

const char* XButton::stateName(int state)
{
    return validState(state) ? kStateNames[state] : "";
}

XButton::XButton()
{
    m_soundNames[ON_PRESS] = "Button_default_onPress";
    m_soundNames[ON_MOUSE_IN] = "Button_default_onMouseIn";
    buildSensor();
}

XButton::~XButton()
{
    EndLife();
    // The tree deletes the children before their parent. A button deleted
    // outside the tree (a script's, collected) still has them: they go now,
    // so that its sensor leaves the widget manager with its accelerator.
    destroyOwned(m_icon);
    for (KrTextBox*& box : m_texts) destroyOwned(box);
    if (m_sensor && !m_sensorLife.expired()) destroyNode(m_sensor);
    m_sensor = nullptr;
    releaseRetiredSensors();
}

const char* XButton::iconRefusal(const KrImNode* icon) const
{
    if (!icon) return "no icon given";
    if (icon == this) return "the button cannot be its own icon";
    for (const KrImNode* above = Parent(); above; above = above->Parent())
        if (above == icon) return "a node above the button cannot be its icon";
    if (icon == m_sensor) return "its sensor cannot be its icon";
    for (const KrTextBox* box : m_texts)
        if (icon == box) return "its text cannot be its icon";
    if (icon->Parent() && icon->Parent() != this) return "the node belongs to another node";
    return nullptr;
}

void XButton::setIcon(KrImNode* icon)
{
    if (const char* refusal = iconRefusal(icon)) {
        log_line(WARNING()) << "XButton::setIcon - button <" << NodeName() << ">: " << refusal
                            << (icon ? " <" + icon->NodeName() + ">" : std::string())
                            << ", the icon stays";
        return;
    }
    if (icon != m_icon) {
        destroyOwned(m_icon);
        m_icon = icon;
        if (icon->Parent()) removeNode(icon);
        icon->SetVisible(true, KR_ALL_WINDOWS);
        icon->SetZDepth(ICON_DEPTH);
        link(icon, this);
    }
    setState(NORMAL);
}

void XButton::setState(int state)
{
    if (!validState(state) || !m_icon) return;
    for (KrImNode* child = m_icon->FirstChild(); child; child = child->NextSibling())
        if (KrSprite* sprite = child->ToSprite()) sprite->SetAction(kStateNames[state]);
}

void XButton::setText(const std::string& text)
{
    for (KrTextBox* box : m_texts)
        if (box) box->SetTextMultiLineColored(text);
}

void XButton::setText(int width, int height, int alignment, const std::string& font, const std::string& text)
{
    KrFontResource* resource = getFont(font);
    if (!resource) {
        log_line(ERROR()) << "XButton::setText - button <" << NodeName() << ">: no font " << font;
        return;
    }
    bool unlinked = false;
    for (int state = 0; state < STATE_COUNT; ++state) {
        auto* box = new KrTextBox(resource, width, height, 1, alignment);
        box->SetZDepth(TEXT_DEPTH);
        box->SetTextMultiLine(text);
        if (m_currentText == m_texts[state]) m_currentText = nullptr;
        destroyOwned(m_texts[state]);
        link(box, this);
        // Only a box below the button is deleted with it.
        if (box->Parent() != this) {
            delete box;
            box = nullptr;
            unlinked = true;
        }
        m_texts[state] = box;
    }
    if (unlinked)
        log_line(ERROR()) << "XButton::setText - button <" << NodeName()
                          << ">: in no node tree, no texts";
    showText(NORMAL);
}

void XButton::setTextColor(int r, int g, int b, int a)
{
    if (!m_texts[NORMAL]) return;
    const KrColorTransform color = textColor(m_texts[NORMAL], r, g, b, a);
    for (KrTextBox* box : m_texts)
        if (box) box->SetColor(color, KR_ALL_WINDOWS);
    showText(NORMAL);
}

void XButton::setTextColorBType(int state, int r, int g, int b, int a)
{
    KrTextBox* box = getText(state);
    if (!box) return;
    box->SetColor(textColor(box, r, g, b, a), KR_ALL_WINDOWS);
    showText(NORMAL);
}

KrTextBox* XButton::getText(int state) const
{
    return validState(state) ? m_texts[state] : nullptr;
}

void XButton::setTextRotation(float angle)
{
    for (KrTextBox* box : m_texts)
        if (box) box->SetRotZ(angle, KR_ALL_WINDOWS);
}

void XButton::setSoundName(int event, const std::string& name)
{
    if (event >= 0 && event < SOUND_EVENT_COUNT) m_soundNames[event] = name;
}

const std::string& XButton::getSoundName(int event) const
{
    static const std::string none;
    return event >= 0 && event < SOUND_EVENT_COUNT ? m_soundNames[event] : none;
}

void XButton::setSensorPos(float x, float y)
{
    m_sensorX = x;
    m_sensorY = y;
    if (m_sensor) m_sensor->SetPos(x, y, KR_ALL_WINDOWS);
}

void XButton::setSensorSize(int width, int height)
{
    m_sensorWidth = width < 1 ? 1 : width;
    m_sensorHeight = height < 1 ? 1 : height;
    buildSensor();
}

void XButton::setSensorAngle(float angle)
{
    m_sensorAngle = angle;
    buildSensor();
}

void XButton::SetEnabled(bool enabled)
{
    KrImNode::SetEnabled(enabled);
    if (m_selectable && m_selected)
        show(enabled ? SELECTED : SELECTED_DISABLED);
    else
        show(enabled ? NORMAL : NORMAL_DISABLED);
}

void XButton::setSelected(bool selected)
{
    if (!m_selectable) return;
    m_selected = selected;
    const bool enabled = IsEnabled();
    if (selected)
        show(enabled ? SELECTED : SELECTED_DISABLED);
    else
        show(enabled ? NORMAL : NORMAL_DISABLED);
    if (!m_listener) return;
    if (selected)
        m_listener->onSelect(this);
    else
        m_listener->onDeselect(this);
}

void XButton::setAccelerator(int key)
{
    if (m_sensor) m_sensor->SetAccelerator(key);
}

int XButton::getWidth()
{
    KrSprite* sprite = findFirstSprite(m_icon);
    if (!sprite) return m_sensorWidth;
    sprite->CalcTransformChain();
    const KrRect& bounds = sprite->Bounds(0);
    return bounds.IsValid() ? bounds.xmax - bounds.xmin + 1 : 0;
}

int XButton::getHeight()
{
    KrSprite* sprite = findFirstSprite(m_icon);
    if (!sprite) return 0;
    sprite->CalcTransformChain();
    const KrRect& bounds = sprite->Bounds(0);
    return bounds.IsValid() ? bounds.ymax - bounds.ymin + 1 : 0;
}

void XButton::NotifyAddedToTree()
{
    KrImNode::NotifyAddedToTree();
    if (m_accelerator) setAccelerator(m_accelerator);
}

void XButton::LoadFromXML(const TiXmlElement* element, KrResourceVault* vault)
{
    KrImNode::LoadFromXML(element, vault);
    if (!element) return;
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const std::string kind = child->Value();
        if (kind == "Sprite") {
            KrImNode* sprite = createSceneSprite(child, vault);
            if (!sprite) continue;
            auto* icon = new KrImNode();
            link(sprite, icon);
            setIcon(icon);
        } else if (kind == "Sensor") {
            setSensorSize(looseInt(child, "width"), looseInt(child, "height"));
            setSensorPos(static_cast<float>(looseInt(child, "x")), static_cast<float>(looseInt(child, "y")));
        } else if (kind == "Text") {
            loadTextElement(child);
        } else if (kind == "Tooltip") {
            if (!child->Attribute("text")) {
                log_line(WARNING()) << "XButton <" << NodeName() << ">: Tooltip without text, skipped";
                continue;
            }
            m_xmlTooltipText = attribute(child, "text");
            tarnsel::readLooseFloatAttribute(child, "x", m_xmlTooltipX);
            tarnsel::readLooseFloatAttribute(child, "y", m_xmlTooltipY);
        }
    }
    m_selectable = attribute(element, "selectable") == "1";
    tarnsel::readLooseIntAttribute(element, "accel", m_accelerator);
}

void XButton::loadTextElement(const TiXmlElement* element)
{
    for (const char* required : {"id", "font", "align"}) {
        if (!element->Attribute(required)) {
            log_line(WARNING()) << "XButton <" << NodeName() << ">: Text without " << required << ", skipped";
            return;
        }
    }
    const std::string align = attribute(element, "align");
    const int alignment = align == "left" ? KrTextBox::LEFT : align == "center" ? KrTextBox::CENTER : KrTextBox::RIGHT;
    float x = 0.0f;
    float y = 0.0f;
    tarnsel::readLooseFloatAttribute(element, "x", x);
    tarnsel::readLooseFloatAttribute(element, "y", y);
    const std::string id = attribute(element, "id");
    const std::string font = attribute(element, "font");
    initXButtonText(this, id.c_str(), x, y, looseInt(element, "width"), looseInt(element, "height"), font.c_str(),
                    alignment);
    auto colour = [element](char state, const char* channel) {
        return looseInt(element, (std::string(1, state) + channel).c_str());
    };
    setTextColor(colour('n', "R"), colour('n', "G"), colour('n', "B"), colour('n', "A"));
    setTextColorBType(NORMAL_HIGHLIGHTED, colour('h', "R"), colour('h', "G"), colour('h', "B"), colour('h', "A"));
    setTextColorBType(NORMAL_PRESSED, colour('p', "R"), colour('p', "G"), colour('p', "B"), colour('p', "A"));
    if (element->Attribute("dR") && element->Attribute("dG") && element->Attribute("dB") && element->Attribute("dA"))
        setTextColorBType(NORMAL_DISABLED, colour('d', "R"), colour('d', "G"), colour('d', "B"), colour('d', "A"));
}

void XButton::UpdateAnimation(float dt)
{
    if (!m_dispatching) releaseRetiredSensors();
    KrImNode::UpdateAnimation(dt);
}

bool XButton::onWidgetEvent(KrWidget* source, const KrWidgetEvent& event)
{
    if (!m_sensor || source != m_sensor || !IsEnabled()) return true;
    const std::weak_ptr<char> life = Life();
    ++m_dispatching;
    // Each case: the state with its text, the sound, then the listener.
    switch (event.type) {
    case KrWidgetEvent::PRESSED:
        if (!m_selectable) {
            show(NORMAL_PRESSED);
            playSound(ON_PRESS);
        } else {
            show(m_selected ? SELECTED_PRESSED : NORMAL_PRESSED);
            playSound(m_selected ? ON_SELECT : ON_DESELECT);
        }
        if (m_listener) m_listener->onPress(this);
        break;
    case KrWidgetEvent::ACTIVATED:
        if (!m_selectable) {
            show(m_mouseOver ? NORMAL_HIGHLIGHTED : NORMAL);
            if (m_listener) m_listener->onClick(this);
            break;
        }
        m_selected = !m_selected;
        if (m_selected)
            show(m_mouseOver ? SELECTED_HIGHLIGHTED : SELECTED);
        else
            show(m_mouseOver ? NORMAL_HIGHLIGHTED : NORMAL);
        playSound(m_selected ? ON_SELECT : ON_DESELECT);
        if (m_listener) {
            XButtonListener* listener = m_listener;
            if (m_selected)
                listener->onSelect(this);
            else
                listener->onDeselect(this);
            if (life.expired()) return true;
            if (m_listener) m_listener->onClick(this);
        }
        break;
    case KrWidgetEvent::MOUSE_IN:
        m_mouseOver = true;
        show(m_selectable && m_selected ? SELECTED_HIGHLIGHTED : NORMAL_HIGHLIGHTED);
        playSound(ON_MOUSE_IN);
        if (m_listener) m_listener->onMouseIn(this);
        break;
    case KrWidgetEvent::MOUSE_OUT:
        m_mouseOver = false;
        show(m_selectable && m_selected ? SELECTED : NORMAL);
        if (m_listener) m_listener->onMouseOut(this);
        break;
    default:
        break;
    }
    if (!life.expired()) --m_dispatching;
    return true;
}

void XButton::playIfaceSound(const std::string& name)
{
    Game* game = Game::getInstance();
    if (SoundManager* sound = game ? game->getSoundManager() : nullptr) sound->playIfaceSound(name);
}

void XButton::showText(int state)
{
    KrTextBox* shown = getText(state);
    m_currentText = shown;
    for (KrTextBox* box : m_texts)
        if (box) box->SetVisible(false, KR_ALL_WINDOWS);
    if (shown) shown->SetVisible(true, KR_ALL_WINDOWS);
}

void XButton::show(int state)
{
    setState(state);
    showText(state);
}

void XButton::playSound(int event)
{
    const std::string& name = getSoundName(event);
    if (!name.empty()) playIfaceSound(name);
}

template <typename Node>
void XButton::destroyOwned(Node*& node)
{
    KrImNode* owned = node;
    node = nullptr;
    if (owned && isChildOf(owned, this)) destroyNode(owned);
}

void XButton::buildSensor()
{
    dropSensor();
    auto* sensor = new DragableButton(m_sensorWidth, m_sensorHeight);
    sensor->SetRotZ(m_sensorAngle, KR_ALL_WINDOWS);
    // Visible, so that the widget manager gives it clicks, but drawn with
    // alpha 0.
    KrColorTransform transparent;
    transparent.SetAlpha(0);
    sensor->SetColor(transparent, KR_ALL_WINDOWS);
    sensor->SetZDepth(SENSOR_DEPTH);
    sensor->SetPos(m_sensorX, m_sensorY, KR_ALL_WINDOWS);
    sensor->SetNodeName("_sensor_");
    if (!IsEnabled()) sensor->SetEnabled(false);
    link(sensor, this);
    sensor->AddListener(this);
    m_sensor = sensor;
    m_sensorLife = sensor->Life();
}

void XButton::dropSensor()
{
    DragableButton* old = m_sensor;
    m_sensor = nullptr;
    if (!old) return;
    old->RemoveListener(this);
    if (old->Parent() != this) {
        delete old;
        return;
    }
    if (!m_dispatching) {
        destroyNode(old);
        return;
    }
    // The old sensor is telling this button of an event: it leaves the tree
    // (and the widget manager) now and is deleted once its call is over.
    if (KrNodeTree* tree = old->Tree()) tree->RemoveNode(old);
    m_retiredSensors.push_back(old);
}

void XButton::releaseRetiredSensors()
{
    std::vector<DragableButton*> retired;
    retired.swap(m_retiredSensors);
    for (DragableButton* sensor : retired) destroyNode(sensor);
}
