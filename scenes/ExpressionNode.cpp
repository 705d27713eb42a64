#include "scenes/ExpressionNode.h"

#include "app/LuaManager.h"
#include "app/log/Log.h"
#include "engine/nodes/KrImNodeListener.h"
#include "engine/nodes/KrSprite.h"
#include "engine/tarnsel/XmlValues.h"
#include "scenes/NodePath.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

const char* const kThisIndexMarker = "#this_i";

// Generated functions are called with each node as its most specific class
// that scripts know, so that sprite and expression methods are reachable.
template <class In>
void callWithOutput(const std::string& function, In in, KrImNode* out)
{
    LuaManager* lua = LuaManager::getInstance();
    if (KrSprite* sprite = out->ToSprite())
        lua->call(function, in, sprite);
    else if (ExpressionNode* expression = out->ToExpressionNode())
        lua->call(function, in, expression);
    else
        lua->call(function, in, out);
}

void callLinkFunction(const std::string& function, KrImNode* in, KrImNode* out)
{
    if (function.empty() || !in || !out) return;
    if (KrSprite* sprite = in->ToSprite())
        callWithOutput(function, sprite, out);
    else if (ExpressionNode* expression = in->ToExpressionNode())
        callWithOutput(function, expression, out);
    else
        callWithOutput(function, in, out);
}

// "#this_i" as a whole step of the path becomes the child-index step of
// this node, so that copies of one element each find their own neighbours.
std::string withChildIndex(std::string path, int childIndex)
{
    char step[16];
    std::snprintf(step, sizeof step, "#%06d", childIndex);
    const std::size_t length = std::strlen(kThisIndexMarker);
    for (std::size_t pos = path.find(kThisIndexMarker); pos != std::string::npos;
         pos = path.find(kThisIndexMarker, pos)) {
        const std::size_t end = pos + length;
        if (end == path.size() || path[end] == ':') {
            path.replace(pos, length, step);
            pos += std::strlen(step);
        } else {
            pos = end;
        }
    }
    return path;
}

std::string attributeText(const TiXmlElement& element, const std::string& name)
{
    const char* value = element.Attribute(name.c_str());
    return value ? std::string(value) : std::string();
}

}  // namespace

ExpressionNode::ExpressionNode() = default;

ExpressionNode::~ExpressionNode() = default;

void ExpressionNode::LoadFromXML(const TiXmlElement* element, KrResourceVault* vault)
{
    KrImNode::LoadFromXML(element, vault);
    if (!element) return;
    tarnsel::readFlagAttribute(element, "soloSrc", m_soloSrc);
    for (int i = 0; i < 4; ++i) m_eventNames[i] = attributeText(*element, "event" + std::to_string(i));
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (std::strcmp(child->Value(), "Src") == 0)
            readLink(*child, false);
        else if (std::strcmp(child->Value(), "Dst") == 0)
            readLink(*child, true);
    }
}

void ExpressionNode::readLink(const TiXmlElement& element, bool dst)
{
    ExpressionLink link;
    const char* role = element.Attribute("role");
    link.match = role && std::strcmp(role, "MATCH") == 0;
    const char* path = element.Attribute("node");
    if (!path) {
        log_line(ERROR()) << "ExpressionNode Src/Dst element has no attribute 'node'";
        (dst ? m_dstLinks : m_srcLinks).push_back(std::move(link));
        return;
    }
    link.path = path;
    if (dst) {
        for (int i = 0; i < 4; ++i) {
            link.events[i] = attributeText(element, "event" + std::to_string(i));
            link.antievents[i] = attributeText(element, "antievent" + std::to_string(i));
        }
    }
    link.functionName = LuaManager::getInstance()->compile(generateLinkFunction(element));
    (dst ? m_dstLinks : m_srcLinks).push_back(std::move(link));
}

void ExpressionNode::SaveToXML(TiXmlElement* element)
{
    KrImNode::SaveToXML(element);
    if (element) element->SetAttribute("Element", "ExpressionNode");
}

void ExpressionNode::ResolveLinks(KrImNode* root)
{
    KrImNode::ResolveLinks(root);
    if (!Parent()) return;
    KrImNode* searchRoot = root ? root : this;
    m_busy = true;

    // The old lists stay in place while the new ones are built: an
    // evaluation below may change variables, and its link events then go
    // to the old (unresolved) links, which are replaced right after.
    std::vector<ExpressionLink> resolved[2];
    const std::vector<ExpressionLink>* lists[2] = {&m_srcLinks, &m_dstLinks};
    for (int dst = 0; dst < 2; ++dst) {
        for (const ExpressionLink& link : *lists[dst]) {
            if (link.path.empty()) continue;
            const std::string path = withChildIndex(link.path, ChildIndex());
            std::vector<KrImNode*> matches;
            findByName(searchRoot, this, path, &matches, false);
            if (matches.empty()) {
                log_line(ERROR()) << "ExpressionNode " << NodeName() << " can't find node with name " << path;
                continue;
            }
            for (KrImNode* match : matches) {
                ExpressionLink copy = link;
                copy.path = path;
                copy.node = match;
                // Evaluations above may have marked the unresolved link; the
                // new one has sent nothing yet.
                copy.eventState.fill(false);
                if (dst) {
                    evaluateDst(copy);
                } else {
                    KrImNode::AddDependent(this, match);
                    evaluateSrc(copy);
                }
                resolved[dst].push_back(std::move(copy));
            }
        }
    }
    m_srcLinks = std::move(resolved[0]);
    m_dstLinks = std::move(resolved[1]);
    for (int i = 0; i < 4; ++i) updateLinkEvents(i, 0.0f);
    m_busy = false;
}

void ExpressionNode::evaluateSrc(const ExpressionLink& link)
{
    callLinkFunction(link.functionName, link.node.get(), this);
}

void ExpressionNode::evaluateDst(const ExpressionLink& link)
{
    callLinkFunction(link.functionName, this, link.node.get());
}

void ExpressionNode::applyDstLinks()
{
    if (m_busy) return;
    m_busy = true;
    // By index: a function may reach this node again, but never changes
    // the list.
    for (std::size_t i = 0; i < m_dstLinks.size(); ++i) {
        if (m_dstLinks[i].node.get()) evaluateDst(m_dstLinks[i]);
    }
    m_busy = false;
}

void ExpressionNode::OnChanged()
{
    applyDstLinks();
    KrImNodeListener* listener = GetListener();
    if (!listener) return;
    for (int i = 0; i < 4; ++i) {
        if (m_eventNames[i].empty() || m_eventSent[i] || !(m_vars[i] > 0.0f)) continue;
        m_eventSent[i] = true;
        const std::string event = m_eventNames[i];
        listener->onNodeEvent(event, 0.0f);
        log_line(DEBUG()) << "ExpressionNode " << NodeName() << " Listener event " << event << " sent";
    }
}

void ExpressionNode::DependencyChanged(KrImNode* source)
{
    for (std::size_t i = 0; i < m_srcLinks.size(); ++i) {
        const ExpressionLink& link = m_srcLinks[i];
        KrImNode* node = link.node.get();
        if (node && (!m_soloSrc || node == source)) evaluateSrc(link);
    }
}

void ExpressionNode::HandleCommand(const std::string& command)
{
    if (command != "scene_active") return;
    m_vars.fill(0.0f);
    m_eventSent.fill(false);
    for (ExpressionLink& link : m_dstLinks) link.eventState.fill(false);
}

void ExpressionNode::SetVar(int index, float value)
{
    if (index < 0 || index >= 4) return;
    const float old = m_vars[index];
    if (value != old) m_vars[index] = value;
    onVarChanged(index, old);
}

float ExpressionNode::Var(int index)
{
    return index >= 0 && index < 4 ? m_vars[index] : 0.0f;
}

void ExpressionNode::onVarChanged(int index, float oldValue)
{
    OnChanged();
    KrImNode::NotifyDependents();
    updateLinkEvents(index, oldValue);
}

void ExpressionNode::updateLinkEvents(int index, float oldValue)
{
    const float value = m_vars[index];
    if (value == oldValue) return;
    // By index: a command may reach this node again and reset the flags.
    for (std::size_t k = 0; k < m_dstLinks.size(); ++k) {
        ExpressionLink& link = m_dstLinks[k];
        if (value > 0.0f && !link.eventState[index]) {
            link.eventState[index] = true;
            sendLinkCommand(link, index, link.events[index], "event");
        } else if (!(value > 0.0f) && link.eventState[index]) {
            link.eventState[index] = false;
            sendLinkCommand(link, index, link.antievents[index], "antievent");
        }
    }
}

void ExpressionNode::sendLinkCommand(const ExpressionLink& link, int index, const std::string& command,
                                     const char* kind)
{
    KrImNode* node = link.node.get();
    if (command.empty() || !node) return;
    node->BroadcastCommand(command);
    log_line(DEBUG()) << "ExpressionNode " << NodeName() << " var" << index << " Dst node " << kind << " "
                      << command << " sent to " << node->NodeName();
}
