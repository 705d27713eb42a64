#include "puzzles/DragWidgetClickRotPipeline.h"

#include "app/log/Log.h"
#include "engine/tarnsel/Random.h"
#include "engine/tarnsel/XmlValues.h"
#include "scenes/ExpressionNode.h"

#include <tinyxml.h>

namespace {

constexpr float kQuarterTurn = 1.5707964f;

// The "dir" of the Solver's child: a side, 0 .. 3. Another number would send
// the flow in from nowhere or out where no pipe ends, so the puzzle could
// never be solved; it is refused and direction keeps its value.
void readDirection(const TiXmlElement* element, const std::string& widget, const char* child,
                   int& direction)
{
    int read = direction;
    if (!tarnsel::readIntAttribute(element, "dir", read)) return;
    if (read < PipeGrid::LEFT || read > PipeGrid::DOWN) {
        log_line(ERROR()) << "DragWidgetClickRotPipeline " << widget << ": Solver/" << child
                          << " dir " << read << " is not a side (0 .. 3), ignored";
        return;
    }
    direction = read;
}

}  // namespace

DragWidgetClickRotPipeline::DragWidgetClickRotPipeline() = default;

void DragWidgetClickRotPipeline::LoadFromXML(const TiXmlElement* element, KrResourceVault* vault)
{
    DragWidgetClickRot::LoadFromXML(element, vault);
    if (!element || std::string(element->Value()) == "UpNodeContinue") return;
    const TiXmlElement* solver = element->FirstChildElement("Solver");
    if (!solver) {
        log_line(ERROR()) << "DragWidgetClickRotPipeline " << NodeName() << ": can't find Solver node";
        return;
    }
    int gridX = 0;
    int gridY = 0;
    tarnsel::readIntAttribute(solver, "gridX", gridX);
    tarnsel::readIntAttribute(solver, "gridY", gridY);
    // A grid without cells has no flow, and no cell index divides by it.
    if (gridX <= 0 || gridY <= 0) {
        log_line(ERROR()) << "DragWidgetClickRotPipeline " << NodeName() << ": bad grid " << gridX << " x " << gridY;
        gridX = gridY = 0;
    }
    m_grid.gridX = gridX;
    m_grid.gridY = gridY;
    const int count = gridX * gridY;
    const TiXmlElement* input = solver->FirstChildElement("Input");
    if (input) {
        int sensor = 0;
        tarnsel::readIntAttribute(input, "sensor", sensor);
        readDirection(input, NodeName(), "Input", m_grid.inputDirection);
        m_grid.inputCell = count - sensor - 1;
    } else {
        log_line(ERROR()) << "DragWidgetClickRotPipeline " << ": can't find Solver/Input node";
    }
    const TiXmlElement* output = solver->FirstChildElement("Output");
    if (output) {
        int sensor = 0;
        tarnsel::readIntAttribute(output, "sensor", sensor);
        readDirection(output, NodeName(), "Output", m_grid.outputDirection);
        m_grid.outputCell = count - sensor - 1;
    } else {
        log_line(ERROR()) << "DragWidgetClickRotPipeline " << ": can't find Solver/Output node";
    }
    if (count > 0 && (m_grid.inputCell < 0 || m_grid.inputCell >= count || m_grid.outputCell < 0 ||
                      m_grid.outputCell >= count)) {
        log_line(ERROR()) << "DragWidgetClickRotPipeline " << NodeName() << ": input or output outside the grid";
    }
    m_flow = PipeGrid::Flow();
    m_flow.filled.assign(static_cast<std::size_t>(count), false);
    m_flow.leaks.assign(static_cast<std::size_t>(count), 0);
}

void DragWidgetClickRotPipeline::AddedToTree()
{
    DragWidgetClickRot::AddedToTree();
    // A grid without cells or an input outside it was named as it was read.
    const int count = m_grid.gridX * m_grid.gridY;
    if (m_grid.inputCell >= 0 && m_grid.inputCell < count && !hasInputPipe())
        log_line(ERROR()) << "DragWidgetClickRotPipeline " << NodeName()
                          << ": no pipe piece in its input cell " << m_grid.inputCell
                          << ", it cannot be solved";
}

bool DragWidgetClickRotPipeline::canBeSolved() const
{
    return DragWidgetClickRot::canBeSolved() && hasInputPipe();
}

bool DragWidgetClickRotPipeline::hasInputPipe() const
{
    const int count = m_grid.gridX * m_grid.gridY;
    if (m_grid.inputCell < 0 || m_grid.inputCell >= count) return false;
    const std::size_t input = static_cast<std::size_t>(m_grid.inputCell);
    if (input >= sensors().size()) return false;
    const KrImNode* parent = sensors()[input].node->Parent();
    return parent && PipeGrid::typeFromName(parent->NodeName()) != PipeGrid::NO_PIPE;
}

void DragWidgetClickRotPipeline::readPipeTypes()
{
    m_types.clear();
    for (const Sensor& sensor : sensors()) {
        KrImNode* parent = sensor.node->Parent();
        m_types.push_back(parent ? PipeGrid::typeFromName(parent->NodeName()) : PipeGrid::NO_PIPE);
    }
}

void DragWidgetClickRotPipeline::shuffle()
{
    for (const Sensor& sensor : sensors()) {
        sensor.node->SetTraceable(true, KR_ALL_WINDOWS);
        const int turned = tarnsel::nextRandom() & 3;
        setOrientation(sensor.node, turned);
        sensor.node->SetRotZ(turned * kQuarterTurn, KR_ALL_WINDOWS);
    }
    readPipeTypes();
}

bool DragWidgetClickRotPipeline::isSolved()
{
    fillGrid();
    return m_grid.flow().solved;
}

void DragWidgetClickRotPipeline::fillGrid()
{
    if (m_types.size() != sensors().size()) readPipeTypes();
    const int count = m_grid.gridX * m_grid.gridY;
    m_grid.cells.assign(static_cast<std::size_t>(count), PipeGrid::Cell());
    for (std::size_t i = 0; i < sensors().size() && static_cast<int>(i) < count; ++i) {
        KrImNode* piece = sensors()[i].node;
        m_grid.cells[i] = {m_types[i], orientation(piece), isTurning(piece) || piece->GetAnimation() != nullptr};
    }
}

bool DragWidgetClickRotPipeline::checkAll()
{
    fillGrid();
    m_flow = m_grid.flow();
    const int count = m_grid.gridX * m_grid.gridY;
    bool advanced = false;
    for (std::size_t i = 0; i < sensors().size() && static_cast<int>(i) < count; ++i) {
        ExpressionNode* cell = sensors()[i].node->Parent() ? sensors()[i].node->Parent()->ToExpressionNode() : nullptr;
        const bool filled = m_flow.filled[i];
        if (!cell) continue;
        if (filled && cell->Var(0) == 0.0f) advanced = true;
        cell->SetVar(0, filled ? 1.0f : 0.0f);
        cell->SetVar(1, static_cast<float>(m_flow.leaks[i]));
    }
    solvedNode()->SetVar(0, m_flow.solved ? 1.0f : 0.0f);
    if (advanced) pulse(2.0f);
    return m_flow.solved;
}
