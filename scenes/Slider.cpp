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

Slider::Slider()
{
    auto* root = new KrImNode();
    root->SetZDepth(ROOT_DEPTH);
    addNode(root, nullptr);
    m_root = root;
}

Slider::~Slider()
{
    if (m_animation) m_animation->stop();
    dropTraveller();
    destroyNode(m_leftButton.get());
    destroyNode(m_rightButton.get());
    destroyNode(m_background.get());
    // The track goes with the root.
    destroyNode(m_root.get());
}

SliderTraveller* Slider::getTraveller() const
{
    return m_travellerNode.get() ? m_traveller : nullptr;
}

void Slider::dropTraveller()
{
    if (SliderTraveller* traveller = getTraveller()) {
        traveller->attach(nullptr);
        delete traveller;
    }
    m_traveller = nullptr;
    m_travellerNode = nullptr;
}

void Slider::takeButton(tarnsel::WeakRef<XButton>& slot, XButton* button)
{
    if (slot.get() == button) return;
    destroyNode(slot.get());
    slot = button;
    if (button) button->setListener(this);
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
    if (traveller == getTraveller()) return;
    dropTraveller();
    m_traveller = traveller;
    if (!traveller) return;
    m_travellerNode = traveller->node();
    traveller->attach(m_root.get());
}

void Slider::setBackground(KrImNode* node)
{
    if (node == m_background.get()) return;
    destroyNode(m_background.get());
    m_background = node;
}

void Slider::init()
{
    KrImNode* root = m_root.get();
    if (!root) return;
    XButton* left = m_leftButton.get();
    XButton* right = m_rightButton.get();
    const int leftWidth = left ? left->getWidth() : 0;
    const int rightWidth = right ? right->getWidth() : 0;
    // The arrows hang under the root, which starts where the track does.
    const struct {
        XButton* button;
        int x;
    } arrows[] = {{left, -leftWidth}, {right, m_width - rightWidth - leftWidth}};
    for (const auto& arrow : arrows) {
        if (!arrow.button) continue;
        if (arrow.button->Parent() != root) reparentNode(arrow.button, nullptr);
        arrow.button->SetPos(static_cast<float>(arrow.x), 0.0f, KR_ALL_WINDOWS);
        arrow.button->SetZDepth(BUTTON_DEPTH);
        if (!arrow.button->Parent()) addNode(arrow.button, root);
    }
    root->SetPos(static_cast<float>(leftWidth), 0.0f, KR_ALL_WINDOWS);

    destroyNode(m_sensor.get());
    m_trackWidth = std::max(1, m_width - rightWidth - leftWidth);
    auto* sensor = new SliderSensor(m_trackWidth, m_height);
    m_sensor = sensor;
    sensor->SetZDepth(SENSOR_DEPTH);
    // Visible, so that the widget manager gives it clicks, but drawn with
    // alpha 0, as the game buttons' sensors are.
    KrColorTransform transparent;
    transparent.SetAlpha(0);
    sensor->SetColor(transparent, KR_ALL_WINDOWS);
    sensor->AddListener(this);
    sensor->SetDragListener(this);
    addNode(sensor, root);
    setPosition(0);
}

int Slider::travellerWidth() const
{
    SliderTraveller* traveller = getTraveller();
    return traveller ? traveller->width() : 0;
}

int Slider::range() const
{
    return m_sensor.get() ? m_trackWidth - travellerWidth() : 0;
}

float Slider::value() const
{
    const int span = range();
    SliderTraveller* traveller = getTraveller();
    if (span <= 0 || !traveller) return 0.0f;
    // A bar rounding to its slide step may stand past the range.
    return std::min(static_cast<float>(traveller->x()) / static_cast<float>(span), 1.0f);
}

void Slider::setPosition(int position)
{
    const int clamped = std::clamp(position, 0, std::max(0, range()));
    if (SliderTraveller* traveller = getTraveller()) traveller->setX(clamped);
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
    SliderSensor* sensor = m_sensor.get();
    if (!sensor || source != sensor || event.type != KrWidgetEvent::PRESSED) return false;
    setPosition(sensor->getClickX() - travellerWidth() / 2);
    return true;
}

void Slider::onDrag(DragableButton*, int x, int, int, int)
{
    if (m_followDrag) setPosition(x - travellerWidth() / 2);
}

void Slider::onClick(XButton* button)
{
    setValue(button == m_leftButton.get() ? value() - m_step : value() + m_step);
}
