#include "puzzles/DragWidget.h"

#include "app/Game.h"
#include "app/log/Log.h"
#include "engine/nodes/KrImNodeListener.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/tarnsel/XmlValues.h"
#include "engine/widgets/KrEventManager.h"
#include "puzzles/PuzzleXml.h"
#include "puzzles/ScreenSpace.h"
#include "scenes/ExpressionNode.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A rotation drag nearer than this to the node's origin has no usable angle.
constexpr float kMinRotationRadius = 10.0f;

ExpressionNode* directHandler(KrImNode* node)
{
    for (KrImNode* child = node->FirstChild(); child; child = child->NextSibling())
        if (child->NodeName() == "Handler") return child->ToExpressionNode();
    return nullptr;
}

KrImNode* directChild(KrImNode* node, const std::string& name)
{
    for (KrImNode* child = node->FirstChild(); child; child = child->NextSibling())
        if (child->NodeName() == name) return child;
    return nullptr;
}

bool isSensorKind(KrImNode* node)
{
    return node->ToSprite() || node->ToPolygon();
}

float length(const KrVector2& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

bool readType(const char* text, int& type)
{
    static const char* const names[] = {"PAN", "ROT", "CLICK", "CLICK_GLOBAL", "CURSOR"};
    for (int i = 0; i < 5; ++i) {
        if (std::strcmp(text, names[i]) == 0) {
            type = i;
            return true;
        }
    }
    return false;
}

}  // namespace

DragWidget::DragWidget() : KrWidget(KrScheme()), m_createdHandler(new ExpressionNode())
{
    m_createdHandler->SetNodeName("Handler");
    m_handler = m_createdHandler;
}

DragWidget::~DragWidget()
{
    // Once linked the created handler is a child, deleted with the subtree.
    if (!m_createdHandlerLinked) delete m_createdHandler;
}

bool DragWidget::moveNodeBy(KrImNode* node, float dx, float dy)
{
    if (node) node->SetPos(node->X(0) + dx, node->Y(0) + dy, KR_ALL_WINDOWS);
    return false;
}

bool DragWidget::rotateNodeBy(KrImNode* node, float angle)
{
    if (node) node->SetRotZ(node->RotZ(0) + angle, KR_ALL_WINDOWS);
    return false;
}

const KrTransform* DragWidget::startTransform(KrImNode* sensor) const
{
    const auto found = m_startTransforms.find(sensor);
    return found == m_startTransforms.end() ? nullptr : &found->second;
}

ExpressionNode* DragWidget::sensorHandler(KrImNode* sensor) const
{
    for (const Sensor& s : m_sensors)
        if (s.node == sensor) return s.handler;
    return nullptr;
}

void DragWidget::AddedToTree()
{
    KrWidget::AddedToTree();
    collectSensors();
    if (ExpressionNode* own = directHandler(this)) {
        m_handler = own;
    } else if (Tree() && !m_createdHandlerLinked) {
        Tree()->AddNode(this, m_createdHandler);
        m_createdHandlerLinked = true;
        m_handler = m_createdHandler;
    }
    applyInit();
    if (m_type == CURSOR) SetTraceable(false, KR_ALL_WINDOWS);
}

void DragWidget::collectSensors()
{
    m_sensors.clear();
    // A piece's start is where the scene file put it, taken when it is first
    // seen: by the next time (the widget entering the tree again, as an
    // included widget does) the puzzle may have moved it. A piece hidden now
    // is no sensor this time but keeps its start for when it shows again;
    // only the starts of nodes that left the widget are dropped.
    std::map<KrImNode*, KrTransform> starts;
    starts.swap(m_startTransforms);
    m_zOrderNormalised = false;
    // Only the chain's visibility can be read: while the widget itself is
    // hidden (a scene not yet shown) every node below counts as visible.
    const bool widgetShown = IsVisible(0);
    std::vector<KrImNode*> pending;
    for (KrImNode* child = FirstChild(); child; child = child->NextSibling()) pending.push_back(child);
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        KrImNode* node = pending.back();
        pending.pop_back();
        if (isSensorKind(node)) {
            const auto known = starts.find(node);
            m_startTransforms[node] = known != starts.end() ? known->second : node->XForm(0);
            if (!widgetShown || node->IsVisible(0)) {
                ExpressionNode* handler = directHandler(node);
                if (!handler && m_autoHandlers && Tree()) {
                    handler = new ExpressionNode();
                    handler->SetNodeName("Handler");
                    Tree()->AddNode(node, handler);
                }
                m_sensors.push_back({node, handler});
            }
        }
        std::vector<KrImNode*> children;
        for (KrImNode* child = node->FirstChild(); child; child = child->NextSibling()) children.push_back(child);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

void DragWidget::applyInit()
{
    KrImNode* init = directChild(this, "init");
    if (!init) return;
    for (KrImNode* place = init->FirstChild(); place; place = place->NextSibling()) {
        bool placed = false;
        for (const Sensor& sensor : m_sensors) {
            if (sensor.node->NodeName() != place->NodeName()) continue;
            sensor.node->SetTransform(place->XForm(0));
            sensor.node->SetColor(place->CTransform(0), KR_ALL_WINDOWS);
            placed = true;
        }
        // The piece the player should move is missing: what is left may
        // already count as solved, or never can.
        if (!placed)
            log_line(ERROR()) << "DragWidget " << NodeName() << ": its init names <"
                              << place->NodeName() << ">, which is no piece of it";
    }
}

void DragWidget::UpdateAnimation(float dt)
{
    const std::weak_ptr<char> life = Life();
    KrWidget::UpdateAnimation(dt);
    if (life.expired() || m_type != CURSOR) return;
    const KrVector2 mouse = screenspace::mouseInWindow();
    KrVector2 place = mouse;
    if (KrImNode* parent = Parent()) {
        parent->CalcTransformChain();
        place = parent->ScreenToObject(mouse);
    }
    SetPos(place.x, place.y, KR_ALL_WINDOWS);
}

void DragWidget::LoadFromXML(const TiXmlElement* element, KrResourceVault* vault)
{
    KrWidget::LoadFromXML(element, vault);
    if (!element) return;
    if (const char* type = element->Attribute("type")) readType(type, m_type);
    const std::string what = "DragWidget " + NodeName();
    puzzlexml::readRange(element, "xRange", what, m_xRange.min, m_xRange.max);
    puzzlexml::readRange(element, "yRange", what, m_yRange.min, m_yRange.max);
    if (const char* event = element->Attribute("mouseUpEvent")) m_mouseUpEvent = event;
    if (const char* self = element->Attribute("selfTransform")) {
        if (std::strcmp(self, "NONE") == 0) {
            m_selfTransform = NONE;
        } else if (std::strcmp(self, "WIDGET") == 0) {
            m_selfTransform = WIDGET;
        } else if (std::strcmp(self, "SENSOR") == 0) {
            m_selfTransform = SENSOR;
        } else {
            log_line(ERROR()) << "Bad selfTransform attribute of DragWidget " << NodeName();
        }
    }
    tarnsel::readFlagAttribute(element, "nonCapture", m_nonCapture);
    tarnsel::readFlagAttribute(element, "dragBetweenClicks", m_dragBetweenClicks);
    tarnsel::readFloatAttribute(element, "wheelSens", m_wheelRotationStep);
    tarnsel::readFloatAttribute(element, "wheelSensPan", m_wheelPanStep);
    tarnsel::readIntAttribute(element, "drugOnlyByButton", m_dragButton);
    tarnsel::readIntAttribute(element, "rotOnlyByButton", m_rotationButton);
    tarnsel::readFlagAttribute(element, "autoHandlers", m_autoHandlers);
    tarnsel::readIntAttribute(element, "sensorsHierarchyDepth", m_sensorsHierarchyDepth);
}

void DragWidget::HandleCommand(const std::string& command)
{
    KrWidget::HandleCommand(command);
    if (m_type != CURSOR) return;
    if (command == "scene_freeze") {
        if (Game* game = Game::getInstance()) game->setCursorHidden(false);
        SetVisible(false, KR_ALL_WINDOWS);
    } else if (command == "scene_defreeze") {
        if (Game* game = Game::getInstance()) game->setCursorHidden(true);
        SetVisible(true, KR_ALL_WINDOWS);
    }
}

void DragWidget::onAnimationEvent(AnimationEvent) {}

void DragWidget::MouseInOut(int held, bool inside, KrImNode*)
{
    if (!m_handler) return;
    m_handler->SetVar(MOUSE_OVER, inside ? 1.0f : 0.0f);
    if (m_handler->Var(MOUSE_DOWN) != 0.0f && (!inside || held == 0)) m_handler->SetVar(MOUSE_DOWN, 0.0f);
}

bool DragWidget::MouseClick(int held, int, float x, float y, KrImNode*)
{
    CalcTransformChain();
    m_lastPoint = screenspace::nodeToLogical(this, {x, y});
    if (!m_handler) return true;
    m_handler->SetVar(MOUSE_DOWN, held ? 1.0f : 0.0f);
    if (held) {
        if (m_type == CLICK) {
            m_handler->SetPos(x, y, KR_ALL_WINDOWS);
        } else if (m_type == CLICK_GLOBAL) {
            m_handler->SetPos(m_lastPoint.x, m_lastPoint.y, KR_ALL_WINDOWS);
        }
        return true;
    }
    m_handler->SetVar(CLICK_COUNT, m_handler->Var(CLICK_COUNT) + 1.0f);
    if (!m_mouseUpEvent.empty() && GetListener()) GetListener()->onNodeEvent(m_mouseUpEvent, 0.0f);
    return true;
}

bool DragWidget::holdsCapture()
{
    KrEventManager* manager = KrEventManager::GetInstance();
    return manager && manager->Capture() == this;
}

void DragWidget::MouseMove(int held, float x, float y, KrImNode* hit)
{
    if (m_dragButton != 0 && m_dragButton != held) return;
    if (held == 0 && !m_dragBetweenClicks) return;
    if (!holdsCapture() || !m_handler) return;
    m_dragging = true;
    CalcTransformChain();
    const KrVector2 point = screenspace::nodeToLogical(this, {x, y});
    switch (m_type) {
    case PAN:
        dragPan(point, hit);
        break;
    case ROT:
        dragRot(point, hit);
        break;
    case CLICK:
        m_handler->SetPos(x, y, KR_ALL_WINDOWS);
        m_lastPoint = point;
        break;
    case CLICK_GLOBAL:
        m_handler->SetPos(point.x, point.y, KR_ALL_WINDOWS);
        m_lastPoint = point;
        break;
    default:
        m_lastPoint = point;
        break;
    }
}

void DragWidget::dragPan(const KrVector2& point, KrImNode* hit)
{
    const KrVector2 from = screenspace::logicalToNode(this, m_lastPoint);
    const KrVector2 to = screenspace::logicalToNode(this, point);
    const float oldX = m_handler->X(0);
    const float oldY = m_handler->Y(0);
    const float newX = m_xRange.clamp(oldX + to.x - from.x);
    const float newY = m_yRange.clamp(oldY + to.y - from.y);
    // The pointer's position is not taken: past a range end the handler
    // waits until the pointer is back at that end.
    const KrVector2 last = screenspace::nodeToLogical(this, {from.x + newX - oldX, from.y + newY - oldY});
    if (m_selfTransform == WIDGET) {
        KrVector2 delta{point.x - m_lastPoint.x, point.y - m_lastPoint.y};
        if (KrImNode* parent = Parent()) {
            const KrVector2 a = screenspace::logicalToNode(parent, m_lastPoint);
            const KrVector2 b = screenspace::logicalToNode(parent, point);
            delta = {b.x - a.x, b.y - a.y};
        }
        moveNodeBy(this, delta.x, delta.y);
    } else if (m_selfTransform == SENSOR && hit) {
        moveNodeBy(hit, newX - oldX, newY - oldY);
    }
    m_handler->SetPos(newX, newY, KR_ALL_WINDOWS);
    m_lastPoint = last;
}

void DragWidget::dragRot(const KrVector2& point, KrImNode* hit)
{
    KrImNode* pivot = hit ? hit : this;
    pivot->CalcTransformChain();
    const KrVector2 u = screenspace::logicalToNode(pivot, m_lastPoint);
    const KrVector2 v = screenspace::logicalToNode(pivot, point);
    const float lu = length(u);
    const float lv = length(v);
    if (lu <= kMinRotationRadius || lv <= kMinRotationRadius) {
        m_lastPoint = point;
        return;
    }
    // The cross product of two unit vectors can round past 1, where asin
    // has no value.
    const float cross = std::clamp((u.x * v.y - u.y * v.x) / (lu * lv), -1.0f, 1.0f);
    const float angle = std::asin(cross);
    const KrVector2 corrected = screenspace::nodeToLogical(pivot, {v.x * lu / lv, v.y * lu / lv});
    turnBy(hit, angle);
    m_lastPoint = corrected;
}

void DragWidget::turnBy(KrImNode* hit, float angle)
{
    if (m_handler) m_handler->SetRotZ(m_handler->RotZ(0) + angle, KR_ALL_WINDOWS);
    if (m_selfTransform == WIDGET) {
        rotateNodeBy(this, angle);
    } else if (m_selfTransform == SENSOR && hit) {
        rotateNodeBy(hit, angle);
    }
}

void DragWidget::moveHandlerBy(float dx, float dy)
{
    if (!m_handler) return;
    m_handler->SetPos(m_xRange.clamp(m_handler->X(0) + dx), m_yRange.clamp(m_handler->Y(0) + dy),
                      KR_ALL_WINDOWS);
}

bool DragWidget::MouseWheel(bool up, float, float, KrImNode* hit)
{
    bool taken = false;
    if (m_wheelRotationStep != 0.0f) {
        turnBy(hit, up ? m_wheelRotationStep : -m_wheelRotationStep);
        taken = true;
    }
    if (m_wheelPanStep != 0.0f) {
        const float step = up ? m_wheelPanStep : -m_wheelPanStep;
        moveHandlerBy(step, step);
        taken = true;
    }
    return taken;
}

KrImNode* DragWidget::depthNode(KrImNode* sensor) const
{
    KrImNode* node = sensor;
    for (int i = 0; node && i < m_sensorsHierarchyDepth; ++i) node = node->Parent();
    return node && node->Parent() == this ? node : nullptr;
}

void DragWidget::normaliseDepths()
{
    if (m_zOrderNormalised) return;
    m_zOrderNormalised = true;
    std::vector<KrImNode*> others;
    for (KrImNode* child = FirstChild(); child; child = child->NextSibling()) {
        const bool piece = std::any_of(m_sensors.begin(), m_sensors.end(),
                                       [&](const Sensor& s) { return depthNode(s.node) == child; });
        if (!piece) others.push_back(child);
    }
    int depth = 0;
    for (KrImNode* child : others) child->SetZDepth(depth++);
}

void DragWidget::bringToFront(KrImNode* sensor)
{
    normaliseDepths();
    KrImNode* node = depthNode(sensor);
    if (!node) return;
    int front = 0;
    for (const Sensor& s : m_sensors)
        if (KrImNode* other = depthNode(s.node)) front = std::max(front, other->ZDepth());
    node->SetZDepth(front + 1);
}

void DragWidget::sendToBack(KrImNode* sensor)
{
    normaliseDepths();
    KrImNode* node = depthNode(sensor);
    if (!node) return;
    for (auto it = m_sensors.rbegin(); it != m_sensors.rend(); ++it)
        if (KrImNode* other = depthNode(it->node)) other->SetZDepth(other->ZDepth() + 1);
    node->SetZDepth(0);
}
