#include "engine/nodes/KrImNode.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/animation/AnimationEventListener.h"
#include "engine/tarnsel/ErrorLine.h"
#include "engine/widgets/KrEventManager.h"
#include "platform/TextValues.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// Animation passes: one runs from the outermost UpdateAnimation call to its
// return. A node records the pass that stepped it, so that a walk that has
// to start over after its list changed, or meets a node moved over from a
// part already walked, steps no node twice in one pass.
std::uint64_t s_animationPass = 0;
int s_animationDepth = 0;

class AnimationPassScope {
public:
    AnimationPassScope()
    {
        if (s_animationDepth++ == 0) ++s_animationPass;
    }
    ~AnimationPassScope() { --s_animationDepth; }
    AnimationPassScope(const AnimationPassScope&) = delete;
    AnimationPassScope& operator=(const AnimationPassScope&) = delete;
};

// The nodes whose walks are running, innermost last. A node deleted by a
// callback marks its entries, so that the walks over it stop touching it.
struct WalkEntry {
    const KrImNode* node;
    bool deleted;
};
std::vector<WalkEntry> s_walks;

const char* findAttribute(const TiXmlElement* element, const char* name, const char* alias = nullptr,
                          const char* secondAlias = nullptr)
{
    const char* value = element->Attribute(name);
    if (!value && alias) value = element->Attribute(alias);
    if (!value && secondAlias) value = element->Attribute(secondAlias);
    return value;
}

void reportBadValue(const std::string& node, const char* attribute, const char* value)
{
    tarnsel::printError("KrImNode::LoadFromXML - node <%s>: attribute <%s> has a bad value <%s>",
                        node.c_str(), attribute, value);
}

// A float attribute: false when absent or unusable (after an error line).
bool readFloat(const TiXmlElement* element, const std::string& node, float& out, const char* name,
               const char* alias = nullptr)
{
    const char* text = findAttribute(element, name, alias);
    if (!text) return false;
    const std::optional<float> value = platform::parseFloat(text);
    if (!value) {
        reportBadValue(node, name, text);
        return false;
    }
    out = *value;
    return true;
}

bool readInt(const TiXmlElement* element, const std::string& node, int& out, const char* name)
{
    const char* text = findAttribute(element, name);
    if (!text) return false;
    const std::optional<int> value = platform::parseInt(text);
    if (!value) {
        reportBadValue(node, name, text);
        return false;
    }
    out = *value;
    return true;
}

// A colour byte, fallback when absent or unusable; values beyond a byte are
// clamped rather than wrapped.
int readByte(const TiXmlElement* element, const std::string& node, int fallback, const char* name,
             const char* alias = nullptr, const char* secondAlias = nullptr)
{
    const char* text = findAttribute(element, name, alias, secondAlias);
    if (!text) return fallback;
    const std::optional<int> parsed = platform::parseInt(text);
    if (!parsed) {
        reportBadValue(node, name, text);
        return fallback;
    }
    const int value = *parsed;
    if (value < 0 || value > 255) {
        reportBadValue(node, name, text);
        return std::clamp(value, 0, 255);
    }
    return value;
}

void setFloatAttribute(TiXmlElement* element, const char* name, float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    element->SetAttribute(name, text);
}

void setIntAttribute(TiXmlElement* element, const char* name, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    element->SetAttribute(name, text);
}

void eraseFirst(std::vector<KrImNode*>& list, KrImNode* node)
{
    const auto it = std::find(list.begin(), list.end(), node);
    if (it != list.end()) list.erase(it);
}

}  // namespace

class KrImNode::GuardScope {
public:
    explicit GuardScope(KrImNode* node) : m_node(node), m_index(s_walks.size())
    {
        s_walks.push_back({node, false});
        ++node->m_activeWalks;
    }
    ~GuardScope()
    {
        if (!s_walks[m_index].deleted) --m_node->m_activeWalks;
        s_walks.pop_back();
    }
    GuardScope(const GuardScope&) = delete;
    GuardScope& operator=(const GuardScope&) = delete;

    bool NodeDeleted() const { return s_walks[m_index].deleted; }

private:
    KrImNode* m_node;
    std::size_t m_index;
};

KrImNode::KrImNode() : m_siblingLink(this), m_childSentinel(nullptr)
{
    for (int w = 0; w < KR_MAX_WINDOWS; ++w) {
        m_quality[w] = 0;
        m_inheritedQuality[w] = 0;
        m_compositeQuality[w] = 1;
        m_invalid[w] = true;
        m_visible[w] = true;
        m_traceable[w] = true;
    }
}

KrImNode::~KrImNode()
{
    if (m_activeWalks > 0) {
        for (WalkEntry& walk : s_walks)
            if (walk.node == this) walk.deleted = true;
    }
    while (KrImNode* child = FirstChild()) delete child;
    ForgetDependencies();
    if (m_parent && m_siblingLink.InList()) m_parent->ChildListChanged();
}

template <typename Change>
bool KrImNode::ForEachWindow(int window, Change change)
{
    if (window == KR_ALL_WINDOWS) {
        for (int w = 0; w < KR_MAX_WINDOWS; ++w) change(w);
        return true;
    }
    if (window < 0 || window >= KR_MAX_WINDOWS) return false;
    change(window);
    return true;
}

// Animations

void KrImNode::UpdateAnimation(float dt)
{
    AnimationPassScope pass;
    GuardScope guard(this);
    m_animationPass = s_animationPass;
    Animation* finished = nullptr;
    if (m_animation) {
        m_animation->update(this, dt);
        if (guard.NodeDeleted()) return;
        if (m_animation && m_animation->isFinished()) {
            finished = m_animation;
            SetAnimation(nullptr);
        }
    }
    if (!UpdateChildAnimations(dt, guard) || !finished) return;
    if (AnimationEventListener* listener = finished->getListener())
        listener->onAnimationEvent(AnimationEvent(AnimationEvent::ANIMATION_FINISHED, finished, this));
}

bool KrImNode::UpdateChildAnimations(float dt, const GuardScope& guard)
{
    // A child's listener may add, remove, re-sort or delete nodes of this
    // list, or delete this node.
    unsigned version = m_childListVersion;
    KrImNode* child = FirstChild();
    while (child && child->m_animationPass == s_animationPass) child = child->NextSibling();
    while (child) {
        KrImNode* next = child->NextSibling();
        child->UpdateAnimation(dt);
        if (guard.NodeDeleted()) return false;
        if (version != m_childListVersion) {
            version = m_childListVersion;
            next = FirstChild();
        }
        while (next && next->m_animationPass == s_animationPass) next = next->NextSibling();
        child = next;
    }
    return true;
}

void KrImNode::SetAnimation(Animation* animation)
{
    if (m_animation) m_animation->stop();
    m_animation = animation;
}

// Setters

void KrImNode::SetPos(float x, float y, int window)
{
    const bool named = ForEachWindow(window, [&](int w) {
        if (m_xform[w].x != x || m_xform[w].y != y) {
            m_xform[w].x = x;
            m_xform[w].y = y;
            m_invalid[w] = true;
        }
    });
    if (named) NotifyTransformChanged();
}

void KrImNode::SetScale(float sx, float sy, int window)
{
    const bool named = ForEachWindow(window, [&](int w) {
        if (m_xform[w].scaleX != sx || m_xform[w].scaleY != sy) {
            m_xform[w].scaleX = sx;
            m_xform[w].scaleY = sy;
            m_invalid[w] = true;
        }
    });
    if (named) NotifyTransformChanged();
}

void KrImNode::SetRotation(float rx, float ry, float rz, int window)
{
    const bool named = ForEachWindow(window, [&](int w) {
        KrTransform& t = m_xform[w];
        if (t.rotX != rx) {
            t.SetRotX(rx);
            m_invalid[w] = true;
        }
        if (t.rotY != ry) {
            t.SetRotY(ry);
            m_invalid[w] = true;
        }
        if (t.rotZ != rz) {
            t.SetRotZ(rz);
            m_invalid[w] = true;
        }
    });
    if (named) NotifyTransformChanged();
}

void KrImNode::SetRotX(float angle, int window)
{
    SetRotation(angle, RotY(0), RotZ(0), window);
}

void KrImNode::SetRotY(float angle, int window)
{
    SetRotation(RotX(0), angle, RotZ(0), window);
}

void KrImNode::SetRotZ(float angle, int window)
{
    SetRotation(RotX(0), RotY(0), angle, window);
}

void KrImNode::SetTransform(const KrTransform& transform)
{
    for (int w = 0; w < KR_MAX_WINDOWS; ++w) {
        if (!m_xform[w].SamePlacement(transform)) {
            m_xform[w] = transform;
            // The caller's caches are not trusted to match its angles.
            m_xform[w].SetRotX(transform.rotX);
            m_xform[w].SetRotY(transform.rotY);
            m_xform[w].SetRotZ(transform.rotZ);
            m_invalid[w] = true;
        }
    }
    NotifyTransformChanged();
}

void KrImNode::MoveBy(float dx, float dy)
{
    SetPos(X(0) + dx, Y(0) + dy, KR_ALL_WINDOWS);
}

void KrImNode::SetColor(const KrColorTransform& color, int window)
{
    const bool named = ForEachWindow(window, [&](int w) {
        if (m_cForm[w] != color) {
            m_cForm[w] = color;
            m_invalid[w] = true;
        }
    });
    if (named) NotifyColorChanged();
}

void KrImNode::SetVisible(bool visible, int window)
{
    bool changed = false;
    const bool named = ForEachWindow(window, [&](int w) {
        if (m_visible[w] != visible) {
            m_visible[w] = visible;
            m_invalid[w] = true;
            changed = true;
        }
    });
    if (named) NotifyTransformChanged();
    if (changed) RefreshMouseOver();
}

void KrImNode::SetTraceable(bool traceable, int window)
{
    bool changed = false;
    const bool named = ForEachWindow(window, [&](int w) {
        changed = changed || m_traceable[w] != traceable;
        m_traceable[w] = traceable;
    });
    if (named) NotifyTransformChanged();
    if (changed) RefreshMouseOver();
}

void KrImNode::RefreshMouseOver()
{
    // What the pointer is over may have appeared or gone with the change:
    // a widget the player can no longer see or reach must not stay the one
    // that takes the next click.
    if (!m_engine) return;
    if (KrEventManager* widgets = KrEventManager::GetInstance())
        widgets->RefreshMouseOver(m_engine);
}

void KrImNode::SetQuality(int quality, int window)
{
    ForEachWindow(window, [&](int w) {
        if (m_quality[w] != quality) {
            m_quality[w] = quality;
            m_invalid[w] = true;
        }
    });
}

void KrImNode::Invalidate(int window)
{
    ForEachWindow(window, [&](int w) { m_invalid[w] = true; });
}

void KrImNode::SetBounds(int window, const KrRect& bounds)
{
    ForEachWindow(window, [&](int w) { m_bounds[w] = bounds; });
}

void KrImNode::SetRenderLayer(int layer)
{
    if (layer != DEFAULT && layer != POSTPROCESS) {
        tarnsel::printError("KrImNode::SetRenderLayer - node <%s>: no render layer %d", m_name.c_str(), layer);
        return;
    }
    m_renderLayer = layer;
}

void KrImNode::SetZDepth(int depth)
{
    if (depth == m_depth) return;
    m_depth = depth;
    for (int w = 0; w < KR_MAX_WINDOWS; ++w) m_invalid[w] = true;
    if (m_parent) ResortAmongSiblings();
}

void KrImNode::ResortAmongSiblings()
{
    KrImNode* next = NextSibling();
    if (next && next->m_depth < m_depth) {
        TsInsideNode<KrImNode*>* link = next->m_siblingLink.next;
        while (link->data && link->data->m_depth < m_depth) link = link->next;
        link->InsertBefore(&m_siblingLink);
        m_parent->ChildListChanged();
    }
    KrImNode* previous = m_siblingLink.prev->data;
    if (previous && previous->m_depth > m_depth) {
        TsInsideNode<KrImNode*>* link = previous->m_siblingLink.prev;
        while (link->data && link->data->m_depth > m_depth) link = link->prev;
        link->InsertAfter(&m_siblingLink);
        m_parent->ChildListChanged();
    }
}

// Queries

bool KrImNode::IsVisible(int window) const
{
    const int w = ReadWindow(window);
    for (const KrImNode* node = this; node; node = node->m_parent)
        if (!node->m_visible[w]) return false;
    return true;
}

bool KrImNode::IsTraceable(int window) const
{
    const int w = ReadWindow(window);
    for (const KrImNode* node = this; node; node = node->m_parent)
        if (!node->m_traceable[w]) return false;
    return true;
}

int KrImNode::ChildIndex() const
{
    if (!m_parent) return 0;
    int index = 0;
    for (const KrImNode* child = m_parent->FirstChild(); child; child = child->NextSibling(), ++index)
        if (child == this) return index;
    return 0;
}

KrImNode* KrImNode::ChildAt(int index) const
{
    if (index < 0) return nullptr;
    KrImNode* child = FirstChild();
    for (; child && index > 0; --index) child = child->NextSibling();
    return child;
}

void KrImNode::CalcTransformChain()
{
    std::vector<KrImNode*> chain;
    for (KrImNode* node = m_parent; node; node = node->m_parent) chain.push_back(node);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->CalcTransform(0);
    CalcTransform(0);
}

KrVector2 KrImNode::ObjectToScreen(const KrVector2& p) const
{
    const KrTransform& t = m_compositeXForm[0];
    const float sx = t.scaleX * p.x;
    const float sy = t.scaleY * p.y;
    return {t.cosZ * sx - t.sinZ * sy + t.x, t.cosZ * sy + t.sinZ * sx + t.y};
}

KrVector2 KrImNode::ScreenToObject(const KrVector2& q) const
{
    const KrTransform& t = m_compositeXForm[0];
    const float dx = q.x - t.x;
    const float dy = q.y - t.y;
    return {(t.cosZ * dx + t.sinZ * dy) / t.scaleX, (t.cosZ * dy - t.sinZ * dx) / t.scaleY};
}

KrVector2 KrImNode::ScreenToObjectInt(int x, int y) const
{
    return ScreenToObject({static_cast<float>(x), static_cast<float>(y)});
}

// Transforms

void KrImNode::FlushInvalid(int, bool) {}

void KrImNode::CalcTransform(int window)
{
    if (window < 0 || window >= KR_MAX_WINDOWS) return;
    const int w = window;
    m_compositeXForm[w] = m_xform[w];
    m_compositeCForm[w] = m_cForm[w];
    const int inherited = m_parent ? m_parent->m_inheritedQuality[w] : 0;
    if (m_parent) {
        m_compositeXForm[w].Composite(m_parent->m_compositeXForm[w]);
        // An identity parent that blends additively still passes that on.
        const KrColorTransform& parentColor = m_parent->m_compositeCForm[w];
        if (!parentColor.IsIdentity() || parentColor.IsAdditive()) m_compositeCForm[w].Composite(parentColor);
    }
    // Kept per node so that the quality lookup needs no climb to the root.
    m_inheritedQuality[w] = m_quality[w] != 0 ? m_quality[w] : inherited;
    if (m_compositeXForm[w].IsTranslationOnly())
        m_compositeQuality[w] = 1;
    else
        m_compositeQuality[w] = m_inheritedQuality[w] != 0 ? m_inheritedQuality[w] : 1;
}

void KrImNode::CalcTransformFromAncestors(int window)
{
    if (window < 0 || window >= KR_MAX_WINDOWS) return;
    m_compositeXForm[window] = m_xform[window];
    for (const KrImNode* node = m_parent; node; node = node->m_parent)
        m_compositeXForm[window].Composite(node->m_xform[0]);
}

// Tree membership

void KrImNode::AddedToTree()
{
    for (int w = 0; w < KR_MAX_WINDOWS; ++w) {
        CalcTransform(w);
        m_invalid[w] = true;
    }
    ForgetDependencies();
    NotifyAddedToTree();
}

void KrImNode::LeavingTree()
{
    m_parent = nullptr;
    ForgetDependencies();
    NotifyLeavingTree();
}

void KrImNode::NotifyAddedToTree()
{
    for (KrImNode* child = FirstChild(); child; child = child->NextSibling()) child->NotifyAddedToTree();
}

void KrImNode::NotifyLeavingTree()
{
    for (KrImNode* child = FirstChild(); child; child = child->NextSibling()) child->NotifyLeavingTree();
}

void KrImNode::ResolveLinks(KrImNode* root)
{
    KrImNode* searchRoot = root ? root : this;
    for (KrImNode* child = FirstChild(); child; child = child->NextSibling()) child->ResolveLinks(searchRoot);
}

// Commands, flags and notifications

void KrImNode::BroadcastCommand(const std::string& command)
{
    HandleCommand(command);
    for (KrImNode* child = FirstChild(); child; child = child->NextSibling()) child->BroadcastCommand(command);
}

void KrImNode::HandleCommand(const std::string&) {}

void KrImNode::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    for (KrImNode* child = FirstChild(); child; child = child->NextSibling()) child->SetEnabled(enabled);
}

void KrImNode::NotifyTransformChanged()
{
    OnChanged();
    KrImNode::NotifyDependents();
}

void KrImNode::NotifyColorChanged()
{
    OnChanged();
    KrImNode::NotifyDependents();
}

void KrImNode::DependencyChanged(KrImNode*) {}

bool KrImNode::HitTest(int, int, int, std::vector<KrImage*>&, int)
{
    return false;
}

KrImNode* KrImNode::Clone()
{
    return new KrImNode();
}

// Dependents

void KrImNode::AddDependent(KrImNode* dependent, KrImNode* watched)
{
    if (!dependent || !watched) return;
    eraseFirst(watched->m_dependents, dependent);
    watched->m_dependents.push_back(dependent);
    if (std::find(dependent->m_watched.begin(), dependent->m_watched.end(), watched) == dependent->m_watched.end())
        dependent->m_watched.push_back(watched);
}

void KrImNode::RemoveDependent(KrImNode* dependent, KrImNode* watched)
{
    if (!dependent || !watched) return;
    eraseFirst(watched->m_dependents, dependent);
    eraseFirst(dependent->m_watched, watched);
}

void KrImNode::NotifyDependents()
{
    if (m_notifying || m_dependents.empty()) return;
    // A dependent may register or drop nodes, or delete itself or this node,
    // while it is told; one dropped meanwhile is not told any more.
    GuardScope guard(this);
    m_notifying = true;
    const std::vector<KrImNode*> listed = m_dependents;
    for (KrImNode* dependent : listed) {
        if (std::find(m_dependents.begin(), m_dependents.end(), dependent) == m_dependents.end()) continue;
        dependent->DependencyChanged(this);
        if (guard.NodeDeleted()) return;
    }
    m_notifying = false;
}

void KrImNode::ForgetDependencies()
{
    for (KrImNode* dependent : m_dependents) eraseFirst(dependent->m_watched, this);
    for (KrImNode* watched : m_watched) eraseFirst(watched->m_dependents, this);
    m_dependents.clear();
    m_watched.clear();
}

// XML

void KrImNode::LoadFromXML(const TiXmlElement* element, KrResourceVault* vault)
{
    if (!element || std::strcmp(element->Value(), "UpNodeContinue") == 0) return;
    for (const TiXmlElement* more = element->FirstChildElement("UpNodeContinue"); more;
         more = more->NextSiblingElement("UpNodeContinue"))
        LoadFromXML(more, vault);
    m_xmlElement = element;
    const char* name = element->Attribute("name");
    SetNodeName(name ? name : element->Value());

    float v = 0.0f;
    if (readFloat(element, m_name, v, "x")) SetPos(v, Y(0), KR_ALL_WINDOWS);
    if (readFloat(element, m_name, v, "y")) SetPos(X(0), v, KR_ALL_WINDOWS);
    if (readFloat(element, m_name, v, "rotZ", "rot")) SetRotZ(v, KR_ALL_WINDOWS);
    if (readFloat(element, m_name, v, "rotX")) SetRotX(v, KR_ALL_WINDOWS);
    if (readFloat(element, m_name, v, "rotY")) SetRotY(v, KR_ALL_WINDOWS);
    if (readFloat(element, m_name, v, "scaleX", "scX")) SetScale(v, ScaleY(0), KR_ALL_WINDOWS);
    if (readFloat(element, m_name, v, "scaleY", "scY")) SetScale(ScaleX(0), v, KR_ALL_WINDOWS);
    if (readFloat(element, m_name, v, "scale", "sc")) SetUniformScale(v);
    int depth = 0;
    if (readInt(element, m_name, depth, "depth")) SetZDepth(depth);

    KrColorTransform color = m_cForm[0];
    color.SetRed(readByte(element, m_name, 255, "r", "R"), readByte(element, m_name, 0, "rb"));
    color.SetGreen(readByte(element, m_name, 255, "g", "G"), readByte(element, m_name, 0, "gb"));
    color.SetBlue(readByte(element, m_name, 255, "b", "B"), readByte(element, m_name, 0, "bb"));
    color.SetAlpha(readByte(element, m_name, 255, "alpha", "a", "A"));
    const char* blend = element->Attribute("blend");
    if (blend && std::strcmp(blend, "ADD") == 0) color.SetAdditive(true);
    SetColor(color, KR_ALL_WINDOWS);

    int flag = 0;
    if (readInt(element, m_name, flag, "traceable")) SetTraceable(flag != 0, KR_ALL_WINDOWS);
    if (readInt(element, m_name, flag, "visible")) SetVisible(flag != 0, KR_ALL_WINDOWS);
    if (const char* layer = element->Attribute("renderLayer")) {
        if (std::strcmp(layer, "DEFAULT") == 0)
            SetRenderLayer(DEFAULT);
        else if (std::strcmp(layer, "POSTPROCESS") == 0)
            SetRenderLayer(POSTPROCESS);
        else
            reportBadValue(m_name, "renderLayer", layer);
    }
}

void KrImNode::SaveToXML(TiXmlElement* element)
{
    if (!element) return;
    const KrTransform& t = m_xform[0];
    element->SetAttribute("name", m_name.c_str());
    if (t.x != 0.0f || t.y != 0.0f) {
        setFloatAttribute(element, "x", t.x);
        setFloatAttribute(element, "y", t.y);
    }
    if (t.rotX != 0.0f) setFloatAttribute(element, "rotX", t.rotX);
    if (t.rotY != 0.0f) setFloatAttribute(element, "rotY", t.rotY);
    if (t.rotZ != 0.0f) setFloatAttribute(element, "rotZ", t.rotZ);
    if (t.scaleX != 1.0f || t.scaleY != 1.0f) {
        setFloatAttribute(element, "scX", t.scaleX);
        setFloatAttribute(element, "scY", t.scaleY);
    }
    if (m_depth != 0) setIntAttribute(element, "depth", m_depth);
    if (!m_traceable[0]) element->SetAttribute("traceable", "0");
}
