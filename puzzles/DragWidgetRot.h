#pragma once

#include "puzzles/DragWidgetSolver.h"

// A puzzle whose pieces must be turned upright by dragging them round (or
// with the wheel): a piece within the tolerance of upright snaps to it.
// "scene_active" shuffles the pieces (here: a random turn each) until they
// are not all in place, then checks them.
class DragWidgetRot : public DragWidgetSolver {
public:
    DragWidgetRot();

    std::string GetTypeName() override { return "DragWidgetRot"; }
    bool checkAll() override;
    bool MouseClick(int held, int button, float x, float y, KrImNode* hit) override;
    bool MouseWheel(bool up, float x, float y, KrImNode* hit) override;
    void HandleCommand(const std::string& command) override;

protected:
    // One shuffle of the pieces as the scene comes.
    virtual void shuffle();
    // Whether every piece is in place as they stand: checkAll's verdict
    // without marking the pieces or telling the scene.
    virtual bool isSolved();
};
