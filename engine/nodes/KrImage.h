#pragma once

#include "engine/nodes/KrImNode.h"

class KrPaintInfo;
class KrResource;

// Base of every node that draws something. Each drawable computes its own
// screen bounds in CalcTransform.
class KrImage : public KrImNode {
public:
    // Draws the node with its composite transforms, limited to clip.
    virtual void Draw(KrPaintInfo* target, const KrRect& clip, int window) = 0;
    // The screen bounds the node has with its current composite transform,
    // computed without storing them.
    virtual void QueryBoundingBox(KrRect& out, int window) = 0;
    virtual KrResource* ImageResource() = 0;

    void CalcTransform(int window) override = 0;
    KrImage* ToImage() override { return this; }
    // "hide" and "show" hide and show the node in every window.
    void HandleCommand(const std::string& command) override;
};
