#pragma once

#include "scenes/ExpressionNode.h"

// Tells whether its sources are back home: a source matches when its local
// position lies within posErr of its parent's origin and its rotation about
// Z within rotErr of none. With snap, a matching source is set exactly home.
// Variable 0 is 1 when every source matches.
class ExpressionXFormMatch : public ExpressionNode {
public:
    // The expression node's attributes, then posErr, rotErr (degrees) and
    // snap.
    void LoadFromXML(const TiXmlElement* element, KrResourceVault* vault) override;
    // Checks the sources instead of running their functions.
    void DependencyChanged(KrImNode* source) override;
    // Keeps its variables across "scene_active".
    void HandleCommand(const std::string& command) override;

    float posErr() const { return m_posErr; }
    // Radians.
    float rotErr() const { return m_rotErr; }
    bool snaps() const { return m_snap; }

private:
    float m_posErr = 0.0f;
    float m_rotErr = 0.0f;
    bool m_snap = false;
    bool m_busy = false;
};
