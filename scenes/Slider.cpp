#include "scenes/Slider.h"

#include "app/LuaManager.h"
#include "app/log/Log.h"
#include "engine/KrColorTransform.h"
#include "engine/KrWindows.h"
#include "engine/animation/Animation.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/widgets/KrWidgetEvent.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/SliderSensor.h"
#include "scenes/SliderTraveller.h"
#include "scenes/XButton.h"

#include <algorithm>
#include <cmath>

namespace {

// Deletes node with its subtree, taking it out of the tree that holds it.
void destroyNode(KrImNode* node)
{
    if (!node) return;
    if (KrNodeTree* tree = node->Tree()) {
        tree->DeleteNode(node);
    } else {
        delete node;
    }
}

}  // namespace

Slider::Slider() : m_root(new KrImNode())
{
    m_root->SetZDepth(ROOT_DEPTH);
    addNode(m_root, nullptr);
}

Slider::~Slider()
{
    if (m_animation) m_animation->stop();
    if (m_traveller) {
        m_traveller->attach(nullptr);
        delete m_traveller;
    }
    destroyNode(m_leftButton);
    destroyNode(m_rightButton);
    destroyNode(m_background);
    // The track goes with the root.
    destroyNode(m_root);
}

void Slider::takeButton(XButton*& slot, XButton* button)
{
    if (slot == button) return;
    destroyNode(slot);
    slot = button;
    if (slot) slot->setListener(this);
}

void Slider::setLeftButton(XButton* button)
{
    takeButton(m_leftButton, button);
}

void Slider::setRightButton(XButton* button)
{
    takeButton(m_rightButton, button);
}

void Slider::setSliderTraveller(SliderTraveller* traveller)
{
    if (traveller == m_traveller) return;
    if (m_traveller) {
        m_traveller->attach(nullptr);
        delete m_traveller;
    }
    m_traveller = traveller;
    if (m_traveller) m_traveller->attach(m_root);
}

void Slider::setBackground(KrImNode* node)
{
    if (node == m_background) return;
    destroyNode(m_background);
    m_background = node;
}

void Slider::init()
{
    const int leftWidth = m_leftButton ? m_leftButton->getWidth() : 0;
    const int rightWidth = m_rightButton ? m_rightButton->getWidth() : 0;
    // The arrows hang under the root, which starts where the track does.
    const struct {
        XButton* button;
        int x;
    } arrows[] = {{m_leftButton, -leftWidth}, {m_rightButton, m_width - rightWidth - leftWidth}};
    for (const auto& arrow : arrows) {
        if (!arrow.button) continue;
        if (arrow.button->Parent() != m_root) reparentNode(arrow.button, nullptr);
        arrow.button->SetPos(static_cast<float>(arrow.x), 0.0f, KR_ALL_WINDOWS);
        arrow.button->SetZDepth(BUTTON_DEPTH);
        if (!arrow.button->Parent()) addNode(arrow.button, m_root);
    }
    m_root->SetPos(static_cast<float>(leftWidth), 0.0f, KR_ALL_WINDOWS);

    destroyNode(m_sensor);
    m_trackWidth = std::max(1, m_width - rightWidth - leftWidth);
    m_sensor = new SliderSensor(m_trackWidth, m_height);
    m_sensor->SetZDepth(SENSOR_DEPTH);
    // Visible, so that the widget manager gives it clicks, but drawn with
    // alpha 0, as the game buttons' sensors are.
    KrColorTransform transparent;
    transparent.SetAlpha(0);
    m_sensor->SetColor(transparent, KR_ALL_WINDOWS);
    m_sensor->AddListener(this);
    m_sensor->SetDragListener(this);
    addNode(m_sensor, m_root);
    setPosition(0);
}

int Slider::travellerWidth() const
{
    return m_traveller ? m_traveller->width() : 0;
}

int Slider::range() const
{
    return m_sensor ? m_trackWidth - travellerWidth() : 0;
}

float Slider::value() const
{
    const int span = range();
    if (span <= 0 || !m_traveller) return 0.0f;
    // A bar rounding to its slide step may stand past the range.
    return std::min(static_cast<float>(m_traveller->x()) / static_cast<float>(span), 1.0f);
}

void Slider::setPosition(int position)
{
    const int clamped = std::clamp(position, 0, std::max(0, range()));
    if (m_traveller) m_traveller->setX(clamped);
    const float current = value();
    if (m_valueListener) m_valueListener->onSliderValue(this, current);
    if (!m_valueFunction.empty()) LuaManager::getInstance()->call(m_valueFunction, current);
}

void Slider::setValue(float value)
{
    // No place on the track answers a value that is no number (a script's
    // 0/0, or an arrow's step that is none): the knob stays where it is.
    if (std::isnan(value)) {
        log_line(WARNING()) << "Slider: a value that is no number, refused";
        return;
    }
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    setPosition(static_cast<int>(static_cast<float>(range()) * clamped));
}

void Slider::SetAnimation(Animation* animation)
{
    if (m_animation && m_animation != animation) m_animation->stop();
    m_animation = animation;
}

bool Slider::onWidgetEvent(KrWidget* source, const KrWidgetEvent& event)
{
    if (source != m_sensor || event.type != KrWidgetEvent::PRESSED) return false;
    setPosition(m_sensor->getClickX() - travellerWidth() / 2);
    return true;
}

void Slider::onDrag(DragableButton*, int x, int, int, int)
{
    if (m_followDrag) setPosition(x - travellerWidth() / 2);
}

void Slider::onClick(XButton* button)
{
    setValue(button == m_leftButton ? value() - m_step : value() + m_step);
}
