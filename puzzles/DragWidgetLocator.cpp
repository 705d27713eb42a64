#include "puzzles/DragWidgetLocator.h"

#include "app/log/Log.h"
#include "engine/nodes/KrImNodeListener.h"
#include "engine/tarnsel/XmlValues.h"
#include "puzzles/ScreenSpace.h"
#include "scenes/ExpressionNode.h"
#include "scenes/NodePath.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kReturnPeriod = 0.5f;

}  // namespace

DragWidgetLocator::DragWidgetLocator() = default;

void DragWidgetLocator::LoadFromXML(const TiXmlElement* element, KrResourceVault* vault)
{
    KrWidget::LoadFromXML(element, vault);
    if (!element) return;
    for (const TiXmlElement* target = element->FirstChildElement("Target"); target;
         target = target->NextSiblingElement("Target")) {
        if (const char* node = target->Attribute("node")) m_targetNames.push_back(node);
    }
    tarnsel::readFloatAttribute(element, "minR", m_minR);
    tarnsel::readFloatAttribute(element, "maxR", m_maxR);
    tarnsel::readFloatAttribute(element, "minF", m_minF);
    tarnsel::readFloatAttribute(element, "maxF", m_maxF);
    tarnsel::readBoundedFloatAttribute(element, "lockPeriod", m_lockPeriod, 0.0f, MAX_LOCK_PERIOD);
    if (m_maxR <= m_minR) {
        log_line(ERROR()) << "DragWidgetLocator " << NodeName() << ": maxR " << m_maxR
                          << " must exceed minR " << m_minR << "; maxR is now " << m_minR + 1.0f;
        m_maxR = m_minR + 1.0f;
    }
}

void DragWidgetLocator::ResolveLinks(KrImNode* root)
{
    DragWidget::ResolveLinks(root);
    KrImNode* searchRoot = root ? root : this;
    m_targets.clear();
    for (const std::string& name : m_targetNames) {
        std::vector<KrImNode*> found;
        findByName(searchRoot, searchRoot, name, &found);
        if (found.empty()) log_line(WARNING()) << "DragWidgetLocator " << NodeName() << ": no target " << name;
        m_targets.insert(m_targets.end(), found.begin(), found.end());
    }
    if (handler()) {
        handler()->SetVar(0, m_phase);
        handler()->SetVar(1, m_proximity);
    }
    m_start = XForm(0);
}

float DragWidgetLocator::proximityAt(float distance, float minR, float maxR)
{
    const float span = maxR - minR;
    if (!(span > 0.0f)) return 0.0f;
    return (maxR - distance) / span;
}

bool DragWidgetLocator::MouseClick(int held, int, float, float, KrImNode*)
{
    if (held == 0) m_following = true;
    return true;
}

KrImNode* DragWidgetLocator::nearestTarget(float& squaredDistance)
{
    CalcTransformChain();
    const KrVector2 here = screenspace::nodeToLogical(this, {0.0f, 0.0f});
    const float px = std::floor(here.x);
    const float py = std::floor(here.y);
    KrImNode* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    float bestCentre = std::numeric_limits<float>::max();
    for (KrImNode* target : m_targets) {
        const KrRect& box = target->CompositeBounds(0);
        if (!box.IsValid()) continue;
        const KrVector2 low = screenspace::toLogical({static_cast<float>(box.xmin), static_cast<float>(box.ymin)});
        const KrVector2 high = screenspace::toLogical({static_cast<float>(box.xmax), static_cast<float>(box.ymax)});
        const float dx = std::max({low.x - px, 0.0f, px - high.x});
        const float dy = std::max({low.y - py, 0.0f, py - high.y});
        const float distance = dx * dx + dy * dy;
        const float cx = (low.x + high.x) * 0.5f - px;
        const float cy = (low.y + high.y) * 0.5f - py;
        const float centre = cx * cx + cy * cy;
        const bool nearer = distance < bestDistance || (distance == 0.0f && bestDistance == 0.0f && centre < bestCentre);
        if (nearer) {
            best = target;
            bestDistance = distance;
            bestCentre = centre;
        }
    }
    squaredDistance = bestDistance;
    return best;
}

void DragWidgetLocator::UpdateAnimation(float dt)
{
    const std::weak_ptr<char> life = Life();
    DragWidget::UpdateAnimation(dt);
    if (life.expired()) return;
    if (m_following) {
        follow(dt);
    } else {
        m_phase += dt * m_frequency;
        glideHome(dt);
    }
}

void DragWidgetLocator::follow(float dt)
{
    float squared = 0.0f;
    KrImNode* nearest = nearestTarget(squared);
    // Without a target there is nothing to be near.
    m_proximity = nearest ? proximityAt(std::sqrt(squared), m_minR, m_maxR) : 0.0f;
    if (nearest && m_proximity > 1.0f) {
        if (nearest != m_lockTarget) m_lockHeld = 0.0f;
        else m_lockHeld += dt;
        m_lockTarget = nearest;
    } else {
        m_lockTarget = nullptr;
        m_lockHeld = 0.0f;
    }
    m_frequency = m_minF + (m_maxF - m_minF) * m_proximity;
    if (handler()) handler()->SetVar(1, m_proximity);
    m_phase += dt * m_frequency;

    const KrVector2 mouse = screenspace::mouseInWindow();
    KrVector2 place = mouse;
    if (KrImNode* parent = Parent()) {
        parent->CalcTransformChain();
        place = parent->ScreenToObject(mouse);
    }
    SetPos(place.x, place.y, KR_ALL_WINDOWS);
    if (m_lockTarget && m_lockHeld > m_lockPeriod) {
        m_following = false;
        m_lockTarget = nullptr;
        m_lockHeld = 0.0f;
        m_returnTimer = kReturnPeriod;
        if (handler()) handler()->SetVar(0, m_phase);
        if (GetListener()) GetListener()->onNodeEvent("locator_lock", 0.0f);
        return;
    }
    if (handler()) handler()->SetVar(0, m_phase);
}

void DragWidgetLocator::glideHome(float dt)
{
    if (handler()) handler()->SetVar(0, 0.0f);
    float factor = 0.0f;
    if (m_returnTimer > 0.0f) {
        factor = 2.0f * m_returnTimer;
        m_returnTimer -= dt;
    }
    SetPos(m_start.x + (X(0) - m_start.x) * factor, m_start.y + (Y(0) - m_start.y) * factor, KR_ALL_WINDOWS);
    if (handler()) handler()->SetVar(1, factor);
}
