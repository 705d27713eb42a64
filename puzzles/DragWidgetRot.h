#pragma once

#include "puzzles/DragWidgetSolver.h"

// A puzzle whose pieces must be turned upright by dragging them round (or
// with the wheel): a piece within the tolerance of upright snaps to it.
// "scene_active" gives every piece a random turn.
class DragWidgetRot : public DragWidgetSolver {
public:
    DragWidgetRot();

    std::string GetTypeName() override { return "DragWidgetRot"; }
    bool checkAll() override;
    bool MouseClick(int held, int button, float x, float y, KrImNode* hit) override;
    bool MouseWheel(bool up, float x, float y, KrImNode* hit) override;
    void HandleCommand(const std::string& command) override;
};
