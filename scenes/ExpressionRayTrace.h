#pragma once

#include "scenes/ExpressionNode.h"

// Casts rays along its own local Y axis: each MATCH source (an expression
// node) hits each MATCH destination (an expression node) whose horizontal
// offset from it, in this node's coordinates, lies within [errorMin,
// errorMax]. Hit results go into variables 0 (hit or not) and 1 (signed
// vertical distance, 1000 without a hit) of the sources and destinations;
// this node's variable 0 is 1 when every source and every destination took
// part in a hit.
class ExpressionRayTrace : public ExpressionNode {
public:
    // The expression node's attributes, then `error`: "a,b" for
    // [a, b], or a single "a" for [-a, a].
    void LoadFromXML(const TiXmlElement* element, KrResourceVault* vault) override;
    // Traces instead of running the Src functions.
    void DependencyChanged(KrImNode* source) override;
    // Keeps its variables across "scene_active".
    void HandleCommand(const std::string& command) override;

    float errorMin() const { return m_errorMin; }
    float errorMax() const { return m_errorMax; }

private:
    // Position of node's origin in this node's coordinates.
    KrVector2 localPosition(KrImNode* node);

    float m_errorMin = -1.0f;
    float m_errorMax = 1.0f;
    bool m_busy = false;
};
