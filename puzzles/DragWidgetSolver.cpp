#include "puzzles/DragWidgetSolver.h"

#include "app/log/Log.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/tarnsel/Random.h"
#include "engine/tarnsel/XmlValues.h"
#include "puzzles/PuzzleXml.h"
#include "puzzles/ScreenSpace.h"
#include "scenes/ExpressionNode.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFullTurn = 6.2831855f;
constexpr float kUnlimited = 3.4028235e38f;

// One axis of the shuffle area; an axis without limits spans the screen,
// since a point between minus and plus infinity is no point.
float pick(const DragWidget::Range& range, float screen, float u)
{
    float low = range.min;
    float high = range.max;
    if (low <= -kUnlimited) low = 0.0f;
    if (high >= kUnlimited) high = std::max(low, screen);
    return low + u * (high - low);
}

float clampInto(float value, const DragWidget::Range& range)
{
    return range.clamp(value);
}

}  // namespace

DragWidgetSolver::DragWidgetSolver() : m_solved(new ExpressionNode())
{
    m_solved->SetNodeName("Solved");
    setSelfTransform(SENSOR);
}

DragWidgetSolver::~DragWidgetSolver()
{
    // Once linked it is a child, deleted with the subtree.
    if (!m_solvedLinked) delete m_solved;
}

void DragWidgetSolver::AddedToTree()
{
    DragWidget::AddedToTree();
    if (!m_solvedLinked && Tree()) {
        Tree()->AddNode(this, m_solved);
        m_solvedLinked = true;
    }
    // Every piece in place is then true at once: the player meets a puzzle
    // that is over before a move, which is most likely a scene file whose
    // pieces are missing or all hidden.
    if (sensors().empty() && canBeSolved())
        log_line(WARNING()) << GetTypeName() << " " << NodeName()
                            << ": no piece to put in place, it counts as solved at once";
}

void DragWidgetSolver::BroadcastCommand(const std::string& command)
{
    if (command != "scene_active") {
        DragWidget::BroadcastCommand(command);
        return;
    }
    for (KrImNode* child = FirstChild(); child; child = child->NextSibling()) child->BroadcastCommand(command);
    HandleCommand(command);
}

bool DragWidgetSolver::isPiece(KrImNode* node) const
{
    if (!node) return false;
    return std::any_of(sensors().begin(), sensors().end(), [node](const Sensor& s) { return s.node == node; });
}

bool DragWidgetSolver::canPlace(KrImNode* piece, float dx, float dy)
{
    if (!m_boundsEnabled) return true;
    piece->CalcTransformChain();
    const KrTransform& screen = piece->CompositeXForm(0);
    const KrVector2 at = screenspace::toLogical({screen.x + dx, screen.y + dy});
    return at.x >= m_bounds.x.min && at.x <= m_bounds.x.max && at.y >= m_bounds.y.min && at.y <= m_bounds.y.max;
}

bool DragWidgetSolver::moveNodeBy(KrImNode* node, float dx, float dy)
{
    if (!node) return true;
    if (canPlace(node, dx, dy)) {
        node->SetPos(node->X(0) + dx, node->Y(0) + dy, KR_ALL_WINDOWS);
        node->CalcTransformChain();
    }
    return true;
}

bool DragWidgetSolver::checkOne(KrImNode* piece)
{
    const KrTransform* start = startTransform(piece);
    if (!start) return false;
    const float dx = start->x - piece->X(0);
    const float dy = start->y - piece->Y(0);
    if (m_snapAbsolute > 0.0f && std::sqrt(dx * dx + dy * dy) < m_snapAbsolute && canPlace(piece, dx, dy)) {
        moveNodeBy(piece, dx, dy);
        sendToBack(piece);
        return true;
    }
    if (sensors().size() < 2) return false;
    const float ownX = piece->X(0) - start->x;
    const float ownY = piece->Y(0) - start->y;
    for (const Sensor& other : sensors()) {
        if (other.node == piece) continue;
        const KrTransform* otherStart = startTransform(other.node);
        const float tx = (other.node->X(0) - otherStart->x) - ownX;
        const float ty = (other.node->Y(0) - otherStart->y) - ownY;
        if (std::sqrt(tx * tx + ty * ty) < m_snapRelative && canPlace(piece, tx, ty)) {
            moveNodeBy(piece, tx, ty);
            sendToBack(piece);
            return true;
        }
    }
    return false;
}

void DragWidgetSolver::randomize()
{
    const KrVector2 screen = screenspace::logicalSize();
    for (const Sensor& sensor : sensors()) {
        KrImNode* piece = sensor.node;
        if (m_randomizePosition) {
            const float u1 = tarnsel::nextRandom() / 65535.0f;
            const float u2 = tarnsel::nextRandom() / 65535.0f;
            const KrVector2 target{pick(m_randomizer.x, screen.x, u2), pick(m_randomizer.y, screen.y, u1)};
            KrVector2 local = screenspace::toWindow(target);
            if (KrImNode* parent = piece->Parent()) {
                parent->CalcTransformChain();
                local = parent->ScreenToObject(local);
            }
            piece->SetPos(local.x, local.y, KR_ALL_WINDOWS);
        }
        if (m_randomizeRotation) piece->SetRotZ(tarnsel::nextRandom() * kFullTurn / 65535.0f, KR_ALL_WINDOWS);
    }
}

void DragWidgetSolver::markPiece(KrImNode* piece, bool inPlace)
{
    if (inPlace) {
        if (m_fixMatched) piece->SetTraceable(false, KR_ALL_WINDOWS);
        piece->SetColor(KrColorTransform(), KR_ALL_WINDOWS);
    } else {
        piece->SetTraceable(true, KR_ALL_WINDOWS);
        piece->SetColor(m_mismatchTint, KR_ALL_WINDOWS);
    }
    if (ExpressionNode* handler = sensorHandler(piece)) handler->SetVar(STATE, inPlace ? 1.0f : 0.0f);
}

void DragWidgetSolver::readArea(const TiXmlElement* element, Area& area)
{
    float border = 0.0f;
    const std::string what = "DragWidget " + NodeName() + " " + element->Value();
    if (tarnsel::readFloatAttribute(element, "posScreenBorder", border)) {
        const KrVector2 screen = screenspace::logicalSize();
        area.x = {border, std::max(border, screen.x - border)};
        area.y = {border, std::max(border, screen.y - border)};
        return;
    }
    puzzlexml::readRange(element, "xPosRange", what, area.x.min, area.x.max);
    puzzlexml::readRange(element, "yPosRange", what, area.y.min, area.y.max);
}

void DragWidgetSolver::LoadFromXML(const TiXmlElement* element, KrResourceVault* vault)
{
    DragWidget::LoadFromXML(element, vault);
    if (!element) return;
    tarnsel::readFloatAttribute(element, "tolerance", m_tolerance);
    tarnsel::readFloatAttribute(element, "snapRelative", m_snapRelative);
    tarnsel::readFloatAttribute(element, "snapAbsolute", m_snapAbsolute);
    tarnsel::readBoundedFloatAttribute(element, "relaxAniPeriod", m_relaxAniPeriod, 0.0f,
                                       MAX_RELAX_PERIOD);
    int brighten = 0;
    if (tarnsel::readIntAttribute(element, "brightenMismatched", brighten)) m_mismatchTint.Brighten(brighten);
    tarnsel::readFlagAttribute(element, "sequentMatch", m_sequentMatch);
    tarnsel::readFlagAttribute(element, "fixMatched", m_fixMatched);
    if (const TiXmlElement* bounds = element->FirstChildElement("Bounds")) {
        m_boundsEnabled = true;
        readArea(bounds, m_bounds);
    }
    if (const TiXmlElement* randomizer = element->FirstChildElement("Randomizer")) {
        tarnsel::readFlagAttribute(randomizer, "pos", m_randomizePosition);
        tarnsel::readFlagAttribute(randomizer, "rot", m_randomizeRotation);
        readArea(randomizer, m_randomizer);
    }
    if (m_boundsEnabled) {
        m_randomizer.x = {clampInto(m_randomizer.x.min, m_bounds.x), clampInto(m_randomizer.x.max, m_bounds.x)};
        m_randomizer.y = {clampInto(m_randomizer.y.min, m_bounds.y), clampInto(m_randomizer.y.max, m_bounds.y)};
    }
}
