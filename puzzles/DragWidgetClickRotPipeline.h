#pragma once

#include "puzzles/DragWidgetClickRot.h"
#include "puzzles/PipeGrid.h"

#include <vector>

// A grid of pipe pieces turned by quarter turns until the flow entering the
// input cell reaches the output cell through connected pipes with no open
// end. Cell i is the i-th piece; its pipe type is the name of the piece's
// parent, an expression node that shows the cell's flow (variable 0
// filled, variable 1 its leaks). "Solved" variable 3 pulses 2 when the flow
// advances.
class DragWidgetClickRotPipeline : public DragWidgetClickRot {
public:
    DragWidgetClickRotPipeline();

    std::string GetTypeName() override { return "DragWidgetClickRotPipeline"; }
    bool checkAll() override;
    void AddedToTree() override;
    void LoadFromXML(const TiXmlElement* element, KrResourceVault* vault) override;
    // The pieces must turn, and the flow enters through the piece of the
    // input cell alone: a grid without cells, an input outside it or no
    // pipe there leaves it dry.
    bool canBeSolved() const override;

    // Reads the cells' pipe types from the pieces' parents' names.
    void readPipeTypes();
    const PipeGrid& grid() const { return m_grid; }
    const PipeGrid::Flow& lastFlow() const { return m_flow; }

protected:
    // Random quarter turns, in place; the pipe types read anew.
    void shuffle() override;
    bool isSolved() override;

private:
    // The grid's cells as the pieces stand.
    void fillGrid();
    // The input cell is in the grid and its piece is a pipe.
    bool hasInputPipe() const;

    PipeGrid m_grid;
    PipeGrid::Flow m_flow;
    std::vector<int> m_types;
};
