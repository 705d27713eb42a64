#include "puzzles/DragWidgetClickRot.h"

#include "app/log/Log.h"
#include "engine/nodes/KrImNodeLinearAnimation.h"
#include "engine/tarnsel/Random.h"
#include "engine/tarnsel/XmlValues.h"
#include "scenes/ExpressionNode.h"

#include <algorithm>

namespace {

int positiveModulo(int value, int n)
{
    const int r = value % n;
    return r < 0 ? r + n : r;
}

}  // namespace

DragWidgetClickRot::DragWidgetClickRot()
{
    setType(CLICK_GLOBAL);
}

DragWidgetClickRot::~DragWidgetClickRot()
{
    // The pieces, children of this widget, are gone by now.
    for (auto& entry : m_animations) delete entry.second;
}

void DragWidgetClickRot::LoadFromXML(const TiXmlElement* element, KrResourceVault* vault)
{
    DragWidgetRot::LoadFromXML(element, vault);
    if (element) tarnsel::readIntAttribute(element, "orientsNumber", m_orientsNumber);
}

void DragWidgetClickRot::AddedToTree()
{
    DragWidgetRot::AddedToTree();
    if (!DragWidgetClickRot::canBeSolved())
        log_line(ERROR()) << GetTypeName() << " " << NodeName() << ": orientsNumber "
                          << m_orientsNumber
                          << " gives its pieces no orientation, it cannot be solved";
}

bool DragWidgetClickRot::canBeSolved() const
{
    return m_orientsNumber > 0 || sensors().empty();
}

int DragWidgetClickRot::orientation(KrImNode* piece) const
{
    const auto found = m_orientation.find(piece);
    return found == m_orientation.end() ? 0 : found->second;
}

void DragWidgetClickRot::setOrientation(KrImNode* piece, int orientation)
{
    m_orientation[piece] = orientation;
}

bool DragWidgetClickRot::isTurning(KrImNode* piece) const
{
    return m_turning.count(piece) != 0;
}

bool DragWidgetClickRot::isUpright(KrImNode* piece) const
{
    return m_orientsNumber > 0 && positiveModulo(orientation(piece), m_orientsNumber) == 0;
}

float DragWidgetClickRot::angleOf(int orientation) const
{
    return m_orientsNumber > 0 ? 6.2831855f / m_orientsNumber * orientation : 0.0f;
}

void DragWidgetClickRot::pulse(float value)
{
    solvedNode()->SetVar(STATE, value);
    solvedNode()->SetVar(STATE, 0.0f);
}

void DragWidgetClickRot::dropAnimation(KrImNode* piece)
{
    const auto found = m_animations.find(piece);
    if (found == m_animations.end()) return;
    if (piece->GetAnimation() == found->second) piece->SetAnimation(nullptr);
    delete found->second;
    m_animations.erase(found);
}

bool DragWidgetClickRot::turn(KrImNode* piece, int steps)
{
    if (m_orientsNumber < 2 || !isPiece(piece)) return false;
    const int turned = orientation(piece) + steps;
    if (m_relaxAniPeriod > 0.0f) {
        m_turning.insert(piece);
        checkAll();
        setOrientation(piece, turned);
        const bool replaced = m_animations.count(piece) != 0;
        dropAnimation(piece);
        auto* animation = new KrImNodeLinearAnimation(m_relaxAniPeriod, 0, false);
        animation->setLaneAbsolute(KrImNodeLinearAnimation::ROT_Z, piece->RotZ(0), angleOf(turned), false);
        animation->setListener(this);
        m_animations[piece] = animation;
        piece->SetAnimation(animation);
        animation->start(piece);
        if (replaced) return true;
    } else {
        setOrientation(piece, turned);
        piece->SetRotZ(angleOf(turned), KR_ALL_WINDOWS);
        checkAll();
    }
    pulse(1.0f);
    return true;
}

void DragWidgetClickRot::onAnimationEvent(AnimationEvent event)
{
    if (event.getName() != AnimationEvent::ANIMATION_FINISHED) return;
    KrImNode* piece = event.getNode();
    const auto found = m_animations.find(piece);
    if (found == m_animations.end() || found->second != event.getAnimation()) return;
    dropAnimation(piece);
    m_turning.erase(piece);
    if (!holdsCapture()) checkOne(piece);
    checkAll();
}

bool DragWidgetClickRot::MouseClick(int held, int button, float x, float y, KrImNode* hit)
{
    const bool taken = DragWidget::MouseClick(held, button, x, y, hit);
    if (isPiece(hit)) bringToFront(hit);
    if (held != 0) return taken;
    bool turned = false;
    if (type() != PAN || !isDragging()) {
        if (rotationButton() == 0 || rotationButton() == button) turned = turn(hit, button - 2);
    } else {
        checkOne(hit);
    }
    setDragging(false);
    if (!turned) checkAll();
    return taken;
}

bool DragWidgetClickRot::MouseWheel(bool up, float, float, KrImNode* hit)
{
    if (wheelRotationStep() == 0.0f) return false;
    turn(hit, up ? 1 : -1);
    if (isPiece(hit)) bringToFront(hit);
    return true;
}

void DragWidgetClickRot::shuffle()
{
    randomize();
}

bool DragWidgetClickRot::isSolved()
{
    return std::all_of(sensors().begin(), sensors().end(),
                       [this](const Sensor& sensor) { return isInPlace(sensor.node); });
}

bool DragWidgetClickRot::isInPlace(KrImNode* piece) const
{
    const KrTransform* start = startTransform(piece);
    const float dx = start ? piece->X(0) - start->x : 0.0f;
    const float dy = start ? piece->Y(0) - start->y : 0.0f;
    return !isTurning(piece) && !piece->GetAnimation() && isUpright(piece) &&
           dx * dx + dy * dy <= 0.5f;
}

bool DragWidgetClickRot::checkOne(KrImNode* piece)
{
    if (!isPiece(piece) || isTurning(piece) || piece->GetAnimation() || !isUpright(piece)) return false;
    return DragWidgetSolver::checkOne(piece);
}

bool DragWidgetClickRot::checkAll()
{
    bool all = true;
    for (const Sensor& sensor : sensors()) {
        KrImNode* piece = sensor.node;
        const bool inPlace = isInPlace(piece);
        if (inPlace) sendToBack(piece);
        else all = false;
        markPiece(piece, inPlace);
    }
    solvedNode()->SetVar(0, all ? 1.0f : 0.0f);
    return all;
}

void DragWidgetClickRot::randomize()
{
    DragWidgetSolver::randomize();
    if (m_orientsNumber <= 0) return;
    for (const Sensor& sensor : sensors()) {
        const int turned = tarnsel::nextRandom() % m_orientsNumber;
        setOrientation(sensor.node, turned);
        sensor.node->SetRotZ(angleOf(turned), KR_ALL_WINDOWS);
    }
}
