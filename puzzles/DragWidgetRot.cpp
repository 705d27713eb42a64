#include "puzzles/DragWidgetRot.h"

#include "app/log/Log.h"
#include "engine/tarnsel/Angle.h"
#include "engine/tarnsel/Random.h"
#include "scenes/ExpressionNode.h"

#include <algorithm>
#include <cmath>

namespace {

// A shuffle that leaves the puzzle solved is drawn again; a puzzle that
// this many shuffles all leave solved has nothing to shuffle.
constexpr int kShuffles = 64;

}  // namespace

DragWidgetRot::DragWidgetRot()
{
    setType(ROT);
}

void DragWidgetRot::HandleCommand(const std::string& command)
{
    KrWidget::HandleCommand(command);
    if (command != "scene_active") return;
    // A puzzle shown solved would be solved without a move.
    bool solved = true;
    for (int i = 0; i < kShuffles && solved; ++i) {
        shuffle();
        solved = isSolved();
    }
    // A puzzle without pieces was named as it entered the tree.
    if (solved && !sensors().empty())
        log_line(WARNING()) << GetTypeName() << " " << NodeName()
                            << ": every shuffle leaves it solved";
    checkAll();
}

void DragWidgetRot::shuffle()
{
    for (const Sensor& sensor : sensors()) {
        sensor.node->SetRotZ(tarnsel::nextRandom() * 6.2831855f / 65535.0f, KR_ALL_WINDOWS);
        sensor.node->SetTraceable(true, KR_ALL_WINDOWS);
    }
}

bool DragWidgetRot::isSolved()
{
    return std::all_of(sensors().begin(), sensors().end(), [this](const Sensor& sensor) {
        return std::fabs(tarnsel::wrapAngle(sensor.node->RotZ(0))) <= m_tolerance;
    });
}

bool DragWidgetRot::MouseClick(int held, int button, float x, float y, KrImNode* hit)
{
    const bool taken = DragWidget::MouseClick(held, button, x, y, hit);
    if (held == 0) checkAll();
    return taken;
}

bool DragWidgetRot::MouseWheel(bool up, float x, float y, KrImNode* hit)
{
    DragWidget::MouseWheel(up, x, y, hit);
    if (wheelRotationStep() == 0.0f) return false;
    checkAll();
    return true;
}

bool DragWidgetRot::checkAll()
{
    bool all = true;
    bool failed = false;
    for (const Sensor& sensor : sensors()) {
        KrImNode* piece = sensor.node;
        const float rotation = tarnsel::wrapAngle(piece->RotZ(0));
        piece->SetRotZ(rotation, KR_ALL_WINDOWS);
        const bool match = !(m_sequentMatch && failed) && std::fabs(rotation) <= m_tolerance;
        if (match) {
            piece->SetRotZ(0.0f, KR_ALL_WINDOWS);
        } else {
            all = false;
            if (m_sequentMatch) failed = true;
        }
        markPiece(piece, match);
    }
    solvedNode()->SetVar(0, all ? 1.0f : 0.0f);
    return all;
}
