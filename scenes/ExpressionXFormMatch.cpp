#include "scenes/ExpressionXFormMatch.h"

#include "engine/tarnsel/Angle.h"
#include "engine/tarnsel/XmlValues.h"

#include <tinyxml.h>

#include <cmath>

void ExpressionXFormMatch::LoadFromXML(const TiXmlElement* element, KrResourceVault* vault)
{
    ExpressionNode::LoadFromXML(element, vault);
    if (!element) return;
    double value = 0.0;
    if (tarnsel::readDoubleAttribute(element, "posErr", value)) m_posErr = static_cast<float>(value);
    if (tarnsel::readDoubleAttribute(element, "rotErr", value)) m_rotErr = static_cast<float>(value * 3.1415927 / 180.0);
    tarnsel::readFlagAttribute(element, "snap", m_snap);
}

void ExpressionXFormMatch::DependencyChanged(KrImNode*)
{
    // Snapping a source moves it, which tells this node again.
    if (m_busy) return;
    m_busy = true;
    bool everyMatch = true;
    for (const ExpressionLink& link : m_srcLinks) {
        KrImNode* node = link.node.get();
        if (!node) continue;
        const float x = node->X(0);
        const float y = node->Y(0);
        const bool match =
            x * x + y * y <= m_posErr * m_posErr && std::fabs(tarnsel::wrapAngle(node->RotZ(0))) <= m_rotErr;
        if (match && m_snap) {
            node->SetPos(0.0f, 0.0f, KR_ALL_WINDOWS);
            node->SetRotZ(0.0f, KR_ALL_WINDOWS);
        }
        everyMatch = everyMatch && match;
    }
    SetVar(0, everyMatch ? 1.0f : 0.0f);
    m_busy = false;
}

void ExpressionXFormMatch::HandleCommand(const std::string&) {}
