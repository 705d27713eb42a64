#include "scenes/ExpressionRayTrace.h"

#include "app/log/Log.h"
#include "platform/TextValues.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Variable 1 of a node that nothing hit.
constexpr float kNoHitDistance = 1000.0f;

bool parseNumber(const std::string& text, float& value)
{
    const std::optional<float> parsed = platform::parseFloat(text);
    if (parsed) value = *parsed;
    return parsed.has_value();
}

// "a,b" gives both; "a" gives only the first. Split at the first ",".
bool parseFloatPair(const std::string& text, float& first, float& second, bool& pair)
{
    const std::size_t comma = text.find(',');
    pair = comma != std::string::npos;
    if (!pair) return parseNumber(text, first);
    return parseNumber(text.substr(0, comma), first) && parseNumber(text.substr(comma + 1), second);
}

ExpressionNode* matchingExpressionNode(const ExpressionLink& link)
{
    KrImNode* node = link.node.get();
    return link.match && node ? node->ToExpressionNode() : nullptr;
}

}  // namespace

void ExpressionRayTrace::LoadFromXML(const TiXmlElement* element, KrResourceVault* vault)
{
    ExpressionNode::LoadFromXML(element, vault);
    const char* text = element ? element->Attribute("error") : nullptr;
    if (!text) return;
    float a = 0.0f;
    float b = 0.0f;
    bool pair = false;
    if (!parseFloatPair(text, a, b, pair)) {
        log_line(ERROR()) << "ExpressionRayTrace " << NodeName() << " has a bad error value '" << text << "'";
        return;
    }
    m_errorMin = pair ? a : -a;
    m_errorMax = pair ? b : a;
}

KrVector2 ExpressionRayTrace::localPosition(KrImNode* node)
{
    node->CalcTransformFromAncestors(0);
    CalcTransformFromAncestors(0);
    const KrTransform& world = node->CompositeXForm(0);
    return ScreenToObject({world.x, world.y});
}

void ExpressionRayTrace::DependencyChanged(KrImNode*)
{
    // Setting the variables below changes the sources, which tell this node.
    if (m_busy) return;
    m_busy = true;

    std::vector<ExpressionNode*> targets;
    for (const ExpressionLink& link : m_dstLinks) {
        if (ExpressionNode* target = matchingExpressionNode(link)) targets.push_back(target);
    }
    std::vector<float> hitDistance(targets.size(), kNoHitDistance);
    std::vector<bool> targetHit(targets.size(), false);
    bool everySourceHit = true;

    for (const ExpressionLink& link : m_srcLinks) {
        ExpressionNode* source = matchingExpressionNode(link);
        if (!source) continue;
        const KrVector2 s = localPosition(source);
        bool hit = false;
        float best = kNoHitDistance;
        for (std::size_t k = 0; k < targets.size(); ++k) {
            const KrVector2 d = localPosition(targets[k]);
            const float offset = s.x - d.x;
            if (offset < m_errorMin || offset > m_errorMax) continue;
            const float distance = d.y - s.y;
            hitDistance[k] = distance;
            targetHit[k] = true;
            best = hit ? std::min(best, distance) : distance;
            hit = true;
        }
        source->SetVar(0, hit ? 1.0f : 0.0f);
        source->SetVar(1, best);
        everySourceHit = everySourceHit && hit;
    }

    bool everyTargetHit = true;
    for (std::size_t k = 0; k < targets.size(); ++k) {
        targets[k]->SetVar(0, targetHit[k] ? 1.0f : 0.0f);
        targets[k]->SetVar(1, hitDistance[k]);
        everyTargetHit = everyTargetHit && targetHit[k];
    }
    SetVar(0, everySourceHit && everyTargetHit ? 1.0f : 0.0f);
    m_busy = false;
}

void ExpressionRayTrace::HandleCommand(const std::string&) {}
