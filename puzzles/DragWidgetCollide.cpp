#include "puzzles/DragWidgetCollide.h"

#include "engine/nodes/KrPixelCollision.h"
#include "engine/tarnsel/XmlValues.h"
#include "scenes/ExpressionNode.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdlib>

namespace {

int truncated(float value)
{
    // Beyond the int range there is nothing to walk to; NaN goes nowhere.
    if (!(std::fabs(value) < 1.0e9f)) return 0;
    return static_cast<int>(value);
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}

}  // namespace

void DragWidgetCollide::LoadFromXML(const TiXmlElement* element, KrResourceVault* vault)
{
    DragWidgetSolver::LoadFromXML(element, vault);
    m_groupsByName.clear();
    if (!element) return;
    for (const TiXmlElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        int group = 0;
        if (!tarnsel::readIntAttribute(child, "noncollideGroup", group)) continue;
        const char* name = child->Attribute("name");
        m_groupsByName[name ? name : child->Value()] = group;
    }
}

void DragWidgetCollide::AddedToTree()
{
    DragWidgetSolver::AddedToTree();
    collectColliders();
    m_lastValid.clear();
    for (const Sensor& sensor : sensors())
        m_lastValid[sensor.node] = {sensor.node->X(0), sensor.node->Y(0)};
}

void DragWidgetCollide::collectColliders()
{
    m_colliders.clear();
    m_groups.clear();
    for (KrImNode* child = FirstChild(); child; child = child->NextSibling()) {
        if (!child->ToSprite()) continue;
        m_colliders.push_back(child);
        const auto found = m_groupsByName.find(child->NodeName());
        m_groups[child] = found == m_groupsByName.end() ? 0 : found->second;
    }
}

int DragWidgetCollide::group(KrImNode* collider) const
{
    const auto found = m_groups.find(collider);
    return found == m_groups.end() ? 0 : found->second;
}

bool DragWidgetCollide::collides(KrImNode* piece, int dx, int dy)
{
    // The offset is in the parent's units; pixels are compared on screen.
    int screenX = dx;
    int screenY = dy;
    if (KrImNode* parent = piece->Parent()) {
        const KrVector2 at{piece->X(0), piece->Y(0)};
        const KrVector2 from = parent->ObjectToScreen(at);
        const KrVector2 to =
            parent->ObjectToScreen({at.x + static_cast<float>(dx), at.y + static_cast<float>(dy)});
        screenX = static_cast<int>(std::lround(to.x - from.x));
        screenY = static_cast<int>(std::lround(to.y - from.y));
    }
    const int own = group(piece);
    for (KrImNode* collider : m_colliders) {
        if (collider == piece) continue;
        if (own != 0 && group(collider) == own) continue;
        if (spritePixelsOverlap(collider, piece, screenX, screenY)) return true;
    }
    return false;
}

bool DragWidgetCollide::freeMove(KrImNode* piece, int dx, int dy, Offset& move)
{
    move = {};
    if (collides(piece, 0, 0)) return false;
    const bool xLonger = std::abs(dx) >= std::abs(dy);
    const int longLength = xLonger ? std::abs(dx) : std::abs(dy);
    const int shortLength = xLonger ? std::abs(dy) : std::abs(dx);
    const int longStep = sign(xLonger ? dx : dy);
    const int shortStep = sign(xLonger ? dy : dx);
    // The offsets reached so far on each axis; an axis that is blocked stays
    // where it was free while the other goes on.
    int longFree = 0;
    int shortFree = 0;
    int error = 0;
    bool collided = false;
    auto test = [&](int along, int across) {
        return xLonger ? !collides(piece, along, across) : !collides(piece, across, along);
    };
    for (int i = 0; i < longLength; ++i) {
        const bool longMoved = test(longFree + longStep, shortFree);
        if (longMoved) longFree += longStep;
        error += 2 * shortLength;
        bool shortMoved = false;
        if (error > longLength) {
            error -= 2 * longLength;
            shortMoved = test(longFree, shortFree + shortStep);
            if (shortMoved)
                shortFree += shortStep;
            else
                collided = true;
        }
        if (!longMoved) {
            collided = true;
            if (!shortMoved) break;
        }
    }
    move = xLonger ? Offset{longFree, shortFree} : Offset{shortFree, longFree};
    if (!collided) move = {dx, dy};
    return true;
}

bool DragWidgetCollide::canPlace(KrImNode* piece, float dx, float dy)
{
    if (!piece) return false;
    piece->CalcTransformChain();
    return !collides(piece, truncated(dx), truncated(dy));
}

bool DragWidgetCollide::moveNodeBy(KrImNode* node, float dx, float dy)
{
    if (!isPiece(node)) return DragWidget::moveNodeBy(node, dx, dy);
    node->CalcTransformChain();
    for (KrImNode* collider : m_colliders) collider->CalcTransformChain();
    Offset move;
    if (freeMove(node, truncated(dx), truncated(dy), move)) {
        node->SetPos(node->X(0) + static_cast<float>(move.x),
                     node->Y(0) + static_cast<float>(move.y), KR_ALL_WINDOWS);
        node->CalcTransformChain();
        if (!collides(node, 0, 0)) m_lastValid[node] = {node->X(0), node->Y(0)};
    } else {
        const auto last = m_lastValid.find(node);
        if (last != m_lastValid.end()) {
            node->SetPos(last->second.x, last->second.y, KR_ALL_WINDOWS);
            node->CalcTransformChain();
        }
    }
    return false;
}

bool DragWidgetCollide::MouseClick(int held, int button, float x, float y, KrImNode* hit)
{
    if (held != 0) {
        if (isPiece(hit)) bringToFront(hit);
    } else if (!KeepsCaptureBetweenClicks() || !holdsCapture()) {
        if (isPiece(hit)) checkOne(hit);
        checkAll();
    }
    return DragWidget::MouseClick(held, button, x, y, hit);
}

void DragWidgetCollide::HandleCommand(const std::string& command)
{
    KrWidget::HandleCommand(command);
    if (command == "scene_active") checkAll();
}

bool DragWidgetCollide::checkAll()
{
    bool all = true;
    for (const Sensor& sensor : sensors()) {
        KrImNode* piece = sensor.node;
        const KrTransform* start = startTransform(piece);
        const float dx = start ? piece->X(0) - start->x : 0.0f;
        const float dy = start ? piece->Y(0) - start->y : 0.0f;
        const bool inPlace = dx * dx + dy * dy <= 0.5f;
        if (!inPlace) all = false;
        markPiece(piece, inPlace);
    }
    solvedNode()->SetVar(0, all ? 1.0f : 0.0f);
    return all;
}
