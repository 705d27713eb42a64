#pragma once

#include "engine/animation/AnimationDrivenObject.h"
#include "engine/KrColorTransform.h"
#include "engine/KrRect.h"
#include "engine/KrTransform.h"
#include "engine/KrVector2.h"
#include "engine/KrWindows.h"
#include "engine/tarnsel/Lifeline.h"
#include "engine/tarnsel/TsInsideNode.h"

#include <cstdint>
#include <string>
#include <vector>

class Animation;
class ExpressionNode;
class KrBox;
class KrCanvas;
class KrEngine;
class KrImage;
class KrImNodeListener;
class KrNodeTree;
class KrPolygon;
class KrResourceVault;
class KrSprite;
class KrTextBox;
class KrWidget;
class TiXmlElement;

// A node of the engine's scene tree and the base of everything placed on
// screen. It keeps a local transform and colour transform per window, its
// children sorted by depth (lowest first, drawn first), and the composite
// (screen) transforms that the tree's walk computes from the parent's.
//
// Window arguments take 0 .. KR_MAX_WINDOWS - 1 or KR_ALL_WINDOWS; setters
// ignore any other index (it may come from a script), getters read window 0
// for it.
//
// Nodes enter and leave the tree only through KrNodeTree, which owns them. A
// node owns its children: deleted anywhere, in a tree or outside one, it
// deletes those still linked below it, so that none is left with a parent
// that is gone.
class KrImNode : public AnimationDrivenObject, public tarnsel::Lifeline {
public:
    enum Layer { DEFAULT = 0, POSTPROCESS = 1 };

    KrImNode();
    // Deletes the children still linked below it and leaves its parent.
    ~KrImNode() override;
    KrImNode(const KrImNode&) = delete;
    KrImNode& operator=(const KrImNode&) = delete;

    // Steps the animation, then the children's; an animation that finished
    // is detached and its listener told after the children have run.
    void UpdateAnimation(float dt) override;
    // Stops the current animation (it is not deleted) and keeps the new one
    // without starting it.
    void SetAnimation(Animation* animation) override;
    Animation* GetAnimation() const { return m_animation; }

    virtual void SetColor(const KrColorTransform& color, int window);

    virtual KrImage* ToImage() { return nullptr; }
    virtual KrSprite* ToSprite() { return nullptr; }
    virtual KrCanvas* ToCanvas() { return nullptr; }
    virtual KrTextBox* ToTextBox() { return nullptr; }
    virtual KrBox* ToBox() { return nullptr; }
    virtual KrPolygon* ToPolygon() { return nullptr; }
    virtual KrWidget* ToWidget() { return nullptr; }
    virtual ExpressionNode* ToExpressionNode() { return nullptr; }

    // Drawables append themselves to results when (x, y) hits them.
    virtual bool HitTest(int x, int y, int flags, std::vector<KrImage*>& results, int window);

    virtual void SetVisible(float v, int window) { SetVisible(v > 0.0f, window); }
    virtual void SetVisible(bool visible, int window);
    virtual void SetTraceable(float v, int window) { SetTraceable(v > 0.0f, window); }
    virtual void SetTraceable(bool traceable, int window);

    // A new node of the same kind; the base copies nothing.
    virtual KrImNode* Clone();

    // Called by the tree's walk just before (true) and after (false) the
    // node's transform is recomputed.
    virtual void FlushInvalid(int window, bool beforeChange);
    // Composite transform, colour and quality from the parent's composites.
    virtual void CalcTransform(int window);
    // Composite transform from the local transforms (window 0) of every
    // ancestor; colour and quality are left alone.
    virtual void CalcTransformFromAncestors(int window);

    virtual void AddedToTree();
    virtual void LeavingTree();
    virtual void NotifyAddedToTree();
    virtual void NotifyLeavingTree();
    // Lets nodes find the nodes they refer to by name, below root (or below
    // this node when root is null).
    virtual void ResolveLinks(KrImNode* root);

    // Reads the common node attributes; child elements "UpNodeContinue" are
    // read first, by the most derived reader. A malformed value logs an error
    // line and is treated as absent.
    virtual void LoadFromXML(const TiXmlElement* element, KrResourceVault* vault);
    virtual void SaveToXML(TiXmlElement* element);

    // The node's own HandleCommand, then every child's broadcast.
    virtual void BroadcastCommand(const std::string& command);
    virtual void SetEnabled(bool enabled);
    virtual bool IsEnabled() { return m_enabled; }

    virtual void OnChanged() {}
    virtual void NotifyTransformChanged();
    virtual void NotifyColorChanged();
    // A node this one watches (see AddDependent) has changed.
    virtual void DependencyChanged(KrImNode* source);
    virtual void HandleCommand(const std::string& command);
    // Whether the "postprocess" command makes the node read what the engine
    // drew into its render target: the engine draws through the target only
    // for such readers.
    virtual bool ReadsTargetAtPostprocess() const { return false; }

    // Setters compare per window, mark the changed windows invalid and then
    // always notify (transform or colour).
    void SetPos(float x, float y, int window);
    void SetScale(float sx, float sy, int window);
    void SetRotation(float rx, float ry, float rz, int window);
    // Each takes the other two angles from window 0.
    void SetRotX(float angle, int window);
    void SetRotY(float angle, int window);
    void SetRotZ(float angle, int window);
    // Every window.
    void SetTransform(const KrTransform& transform);
    void SetPosFromVector(float x, float y) { SetPos(x, y, KR_ALL_WINDOWS); }
    void SetUniformScale(float s) { SetScale(s, s, KR_ALL_WINDOWS); }
    void MoveBy(float dx, float dy);
    // Moves the node among its siblings: before those of equal depth when it
    // moves towards the back, after them when it moves to the front.
    void SetZDepth(int depth);
    // 0 inherits the nearest ancestor's.
    void SetQuality(int quality, int window);
    void SetNodeName(const std::string& name) { m_name = name; }
    void SetNodeId(int id) { m_id = id; }
    void SetListener(KrImNodeListener* listener) { m_listener = listener; }
    KrImNodeListener* GetListener() const { return m_listener; }
    void SetRenderLayer(int layer);
    int RenderLayer() const { return m_renderLayer; }

    float X(int window) const { return m_xform[ReadWindow(window)].x; }
    float Y(int window) const { return m_xform[ReadWindow(window)].y; }
    float ScaleX(int window) const { return m_xform[ReadWindow(window)].scaleX; }
    float ScaleY(int window) const { return m_xform[ReadWindow(window)].scaleY; }
    float RotX(int window) const { return m_xform[ReadWindow(window)].rotX; }
    float RotY(int window) const { return m_xform[ReadWindow(window)].rotY; }
    float RotZ(int window) const { return m_xform[ReadWindow(window)].rotZ; }
    int ZDepth() const { return m_depth; }
    const std::string& NodeName() const { return m_name; }
    int NodeId() const { return m_id; }
    KrColorTransform CTransform(int window) const { return m_cForm[ReadWindow(window)]; }
    // 1 when this node and every ancestor are visible (traceable) in the
    // window, else 0.
    float Visible(int window) const { return IsVisible(window) ? 1.0f : 0.0f; }
    float Traceable(int window) const { return IsTraceable(window) ? 1.0f : 0.0f; }
    bool IsVisible(int window) const;
    bool IsTraceable(int window) const;

    const KrTransform& XForm(int window) const { return m_xform[ReadWindow(window)]; }
    const KrTransform& CompositeXForm(int window) const { return m_compositeXForm[ReadWindow(window)]; }
    const KrColorTransform& CompositeCForm(int window) const { return m_compositeCForm[ReadWindow(window)]; }
    int CompositeQuality(int window) const { return m_compositeQuality[ReadWindow(window)]; }
    // The node's own screen bounds, set by drawables; empty for plain nodes.
    const KrRect& Bounds(int window) const { return m_bounds[ReadWindow(window)]; }
    // The union of the node's and its subtree's bounds, from the last walk.
    const KrRect& CompositeBounds(int window) const { return m_compositeBounds[ReadWindow(window)]; }
    bool IsInvalid(int window) const { return m_invalid[ReadWindow(window)]; }
    // The tree's next walk recomputes the node's transform and its subtree's.
    void Invalidate(int window);

    KrImNode* Parent() const { return m_parent; }
    KrEngine* Engine() const { return m_engine; }
    // The tree that linked the node last; it adds and deletes the nodes a
    // node makes for itself (null before the node was first linked).
    KrNodeTree* Tree() const { return m_tree; }
    const TiXmlElement* XmlElement() const { return m_xmlElement; }
    KrImNode* FirstChild() const { return m_childSentinel.next->data; }
    // Null after the last child.
    KrImNode* NextSibling() const { return m_parent ? m_siblingLink.next->data : nullptr; }
    // Position among the parent's children; 0 without a parent.
    int ChildIndex() const;
    // Null when there is no child at index.
    KrImNode* ChildAt(int index) const;
    // Recomputes window 0's composite transform of every ancestor from the
    // root down and then this node's, for reading it outside the frame walk.
    void CalcTransformChain();

    // Between the node's own coordinates and the tree's (window 0; only the
    // rotation about Z takes part).
    KrVector2 ObjectToScreen(const KrVector2& p) const;
    KrVector2 ScreenToObject(const KrVector2& q) const;
    KrVector2 ScreenToObjectInt(int x, int y) const;

    // Lists dependent once among watched's dependents; watched then calls its
    // DependencyChanged whenever it changes. Both nodes forget the link when
    // either enters or leaves a tree or is deleted.
    static void AddDependent(KrImNode* dependent, KrImNode* watched);
    static void RemoveDependent(KrImNode* dependent, KrImNode* watched);
    // Calls DependencyChanged (this) on each dependent; not re-entrant.
    void NotifyDependents();
    // The links this node takes part in, as watched node or as dependent.
    std::size_t DependencyLinkCount() const { return m_dependents.size() + m_watched.size(); }

protected:
    void SetBounds(int window, const KrRect& bounds);
    static int ReadWindow(int window) { return window >= 0 && window < KR_MAX_WINDOWS ? window : 0; }

private:
    friend class KrNodeTree;

    // Lets a walk over this node notice that a callback deleted it.
    class GuardScope;

    // Calls change(w) for each window the argument names; false, without a
    // call, for an index that names none.
    template <typename Change>
    static bool ForEachWindow(int window, Change change);

    // Asks the widget input manager to find again what the pointer is over.
    void RefreshMouseOver();
    void ChildListChanged() { ++m_childListVersion; }
    void ResortAmongSiblings();
    void ForgetDependencies();
    // False when a callback deleted this node.
    bool UpdateChildAnimations(float dt, const GuardScope& guard);

    TsInsideNode<KrImNode*> m_siblingLink;
    TsInsideNode<KrImNode*> m_childSentinel;
    KrRect m_bounds[KR_MAX_WINDOWS];
    Animation* m_animation = nullptr;
    KrImNodeListener* m_listener = nullptr;
    bool m_enabled = true;
    int m_depth = 0;
    KrTransform m_xform[KR_MAX_WINDOWS];
    KrTransform m_compositeXForm[KR_MAX_WINDOWS];
    KrColorTransform m_cForm[KR_MAX_WINDOWS];
    KrColorTransform m_compositeCForm[KR_MAX_WINDOWS];
    int m_quality[KR_MAX_WINDOWS];
    int m_inheritedQuality[KR_MAX_WINDOWS];
    int m_compositeQuality[KR_MAX_WINDOWS];
    KrRect m_compositeBounds[KR_MAX_WINDOWS];
    KrImNode* m_parent = nullptr;
    KrEngine* m_engine = nullptr;
    KrNodeTree* m_tree = nullptr;
    bool m_invalid[KR_MAX_WINDOWS];
    std::string m_name;
    int m_id = 0;
    bool m_visible[KR_MAX_WINDOWS];
    bool m_traceable[KR_MAX_WINDOWS];
    const TiXmlElement* m_xmlElement = nullptr;
    std::vector<KrImNode*> m_dependents;
    std::vector<KrImNode*> m_watched;
    bool m_notifying = false;
    int m_renderLayer = DEFAULT;
    unsigned m_childListVersion = 0;
    std::uint64_t m_animationPass = 0;
    int m_activeWalks = 0;
};
