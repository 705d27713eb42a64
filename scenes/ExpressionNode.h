#pragma once

#include "engine/nodes/KrImNode.h"
#include "scenes/ExpressionLink.h"

#include <array>
#include <string>
#include <vector>

// An invisible node with four numeric variables that wires other nodes
// together from a scene file, without scripts. Src links feed it: when a
// source moves or changes colour, the link's generated Lua function runs
// with the source as _in and this node as _out. Dst links are driven by it:
// whenever it changes, their functions run with this node as _in and the
// target as _out.
//
// A variable that rises above zero sends its named event to the node's
// listener (the scene) once until "scene_active" resets the node, and each
// Dst link's event to its node; falling back to zero or below sends the
// link's antievent. Evaluation is not re-entrant: Dst functions that change
// this node's own variables do not run the Dst links again.
//
// Linked nodes are not owned; they are expected to live in the same scene
// tree as the expression node and to go with it. A link whose node was
// deleted first is skipped.
class ExpressionNode : public KrImNode {
public:
    ExpressionNode();
    ~ExpressionNode() override;

    ExpressionNode* ToExpressionNode() override { return this; }

    // Finds the linked nodes below root and evaluates every link once; a
    // path that matches several nodes gives one link per node.
    void ResolveLinks(KrImNode* root) override;
    // The node's attributes, soloSrc, event0..event3 and the Src and Dst
    // elements, whose functions are compiled here.
    void LoadFromXML(const TiXmlElement* element, KrResourceVault* vault) override;
    void SaveToXML(TiXmlElement* element) override;
    void OnChanged() override;
    void DependencyChanged(KrImNode* source) override;
    // "scene_active" clears the variables and every event flag.
    void HandleCommand(const std::string& command) override;

    // Stores the value when it differs; the change is announced even when it
    // does not, but link events go out only for a real change. Indices other
    // than 0..3 are ignored.
    virtual void SetVar(int index, float value);
    // 0 for an index other than 0..3.
    virtual float Var(int index);
    virtual void onVarChanged(int index, float oldValue);

    // Runs every Dst link that has a node, unless an evaluation of them is
    // already under way.
    void applyDstLinks();

    const std::vector<ExpressionLink>& srcLinks() const { return m_srcLinks; }
    const std::vector<ExpressionLink>& dstLinks() const { return m_dstLinks; }

protected:
    // Calls the link's function: a Src link with (its node, this), a Dst
    // link with (this, its node). A failing function is reported by the Lua
    // manager and changes nothing else.
    void evaluateSrc(const ExpressionLink& link);
    void evaluateDst(const ExpressionLink& link);

    std::vector<ExpressionLink> m_dstLinks;
    std::vector<ExpressionLink> m_srcLinks;

private:
    // Appends the link that a Src or Dst element describes.
    void readLink(const TiXmlElement& element, bool dst);
    // Sends the Dst links' events or antievents when variable index crossed
    // zero.
    void updateLinkEvents(int index, float oldValue);
    void sendLinkCommand(const ExpressionLink& link, int index, const std::string& command, const char* kind);

    std::array<float, 4> m_vars{};
    std::array<std::string, 4> m_eventNames;
    std::array<bool, 4> m_eventSent{};
    bool m_busy = false;
    bool m_soloSrc = true;
};
