#include "engine/nodes/KrNodeTree.h"

#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrImage.h"
#include "engine/tarnsel/ErrorLine.h"

namespace {

// Hit-test flag: keep collecting below the first hit instead of stopping.
constexpr int HIT_COLLECT_ALL = 4;

bool refuse(const char* operation, const char* reason)
{
    tarnsel::printError("KrNodeTree::%s - %s", operation, reason);
    return false;
}

}  // namespace

KrNodeTree::KrNodeTree(KrEngine* engine, const std::vector<KrRect>& windows)
    : m_engine(engine),
      m_windows(windows.begin(), windows.size() > KR_MAX_WINDOWS ? windows.begin() + KR_MAX_WINDOWS : windows.end()),
      m_root(new KrImNode()),
      m_offsetRoot(new KrImNode())
{
    m_root->m_engine = engine;
    m_root->m_tree = this;
    Link(m_root, m_offsetRoot);
    for (int w = 0; w < NumWindows(); ++w) {
        m_root->SetPos(static_cast<float>(m_windows[w].xmin), static_cast<float>(m_windows[w].ymin), w);
        m_root->CalcTransform(w);
    }
}

KrNodeTree::~KrNodeTree()
{
    DeleteSubtree(m_root);
}

void KrNodeTree::DeleteSubtree(KrImNode* node)
{
    KrImNode* child = node->FirstChild();
    while (child) {
        KrImNode* next = child->NextSibling();
        DeleteSubtree(child);
        child = next;
    }
    delete node;
}

bool KrNodeTree::AddNode(KrImNode* parent, KrImNode* node)
{
    if (!node) return refuse("AddNode", "no node");
    if (node->m_parent || IsTreeRoot(node)) return refuse("AddNode", "the node is already in a tree");
    if (!parent) parent = m_offsetRoot;
    for (const KrImNode* above = parent; above; above = above->m_parent)
        if (above == node) return refuse("AddNode", "a node cannot go below itself");
    Link(parent, node);
    return true;
}

void KrNodeTree::Link(KrImNode* parent, KrImNode* node)
{
    // From the back: a node usually goes last (nodes of equal depth keep
    // their order of insertion), so building a long child list stays linear.
    TsInsideNode<KrImNode*>* link = parent->m_childSentinel.prev;
    while (link->data && link->data->m_depth > node->m_depth) link = link->prev;
    link->InsertAfter(&node->m_siblingLink);
    parent->ChildListChanged();
    node->m_parent = parent;
    node->m_engine = m_engine;
    node->m_tree = this;
    node->Invalidate(KR_ALL_WINDOWS);
    node->AddedToTree();
}

bool KrNodeTree::RemoveNode(KrImNode* node)
{
    if (!node) return refuse("RemoveNode", "no node");
    if (!node->m_parent || IsTreeRoot(node)) return refuse("RemoveNode", "the node is not a removable tree node");
    node->m_siblingLink.Remove();
    node->m_parent->ChildListChanged();
    node->LeavingTree();
    return true;
}

bool KrNodeTree::ReplaceNode(KrImNode* oldNode, KrImNode* newNode)
{
    if (!oldNode || !newNode) return refuse("ReplaceNode", "no node");
    if (!oldNode->m_parent || IsTreeRoot(oldNode)) return refuse("ReplaceNode", "the old node is not a replaceable tree node");
    if (newNode->m_parent || IsTreeRoot(newNode)) return refuse("ReplaceNode", "the new node is already in a tree");
    KrImNode* parent = oldNode->m_parent;
    for (const KrImNode* above = parent; above; above = above->m_parent)
        if (above == newNode) return refuse("ReplaceNode", "a node cannot go below itself");

    oldNode->m_siblingLink.InsertBefore(&newNode->m_siblingLink);
    oldNode->m_siblingLink.Remove();
    parent->ChildListChanged();
    newNode->m_parent = parent;
    newNode->m_engine = m_engine;
    newNode->m_tree = this;
    oldNode->LeavingTree();
    newNode->Invalidate(KR_ALL_WINDOWS);
    newNode->AddedToTree();
    return true;
}

bool KrNodeTree::DeleteNode(KrImNode* node)
{
    if (!node) return refuse("DeleteNode", "no node");
    if (IsTreeRoot(node)) return refuse("DeleteNode", "the tree's roots are not deleted");
    KrImNode* child = node->FirstChild();
    while (child) {
        KrImNode* next = child->NextSibling();
        DeleteNode(child);
        child = next;
    }
    if (node->m_parent) {
        node->m_siblingLink.Remove();
        node->m_parent->ChildListChanged();
    }
    node->LeavingTree();
    delete node;
    return true;
}

bool KrNodeTree::IsInTree(const KrImNode* node) const
{
    if (!node) return false;
    for (const KrImNode* above = node->m_parent; above; above = above->m_parent)
        if (above == m_offsetRoot) return true;
    return false;
}

void KrNodeTree::UpdateTransforms()
{
    for (int w = 0; w < NumWindows(); ++w) UpdateNode(m_root, w, m_root->m_invalid[w]);
}

void KrNodeTree::UpdateNode(KrImNode* node, int window, bool inherited)
{
    // Transforms come from the parent's composite, computed just before, so
    // the cost follows the invalid part of the tree; bounds are gathered
    // everywhere because any subtree may have changed below a clean node.
    if (inherited || node->m_invalid[window]) {
        node->FlushInvalid(window, true);
        node->CalcTransform(window);
        node->FlushInvalid(window, false);
        inherited = true;
    }
    KrRect& bounds = node->m_compositeBounds[window];
    bounds = node->m_bounds[window];
    for (TsInsideNode<KrImNode*>* link = node->m_childSentinel.next; link->data; link = link->next) {
        KrImNode* child = link->data;
        UpdateNode(child, window, inherited);
        if (child->m_compositeBounds[window].IsValid()) bounds.Merge(child->m_compositeBounds[window]);
    }
    node->m_invalid[window] = false;
}

void KrNodeTree::DrawLayer(int mode, const KrRect& clip, KrPaintInfo* target, int window)
{
    if (window < 0 || window >= NumWindows()) return;
    const KrRect& rootBounds = m_root->m_compositeBounds[window];
    if (!rootBounds.IsValid() || !rootBounds.Intersects(clip)) return;
    DrawNode(m_root, mode, m_root->m_visible[window], clip, target, window);
}

void KrNodeTree::DrawNode(KrImNode* node, int mode, bool chainVisible, const KrRect& clip,
                          KrPaintInfo* target, int window)
{
    // chainVisible: the node and all its ancestors are visible. It is passed
    // down instead of climbing to the root for every node.
    if (mode == 0 && node->m_renderLayer != KrImNode::DEFAULT) return;
    if (mode == 2 || mode == node->m_renderLayer) {
        if (node->m_renderLayer != KrImNode::DEFAULT) mode = 2;
        const KrRect& bounds = node->m_bounds[window];
        if (chainVisible && bounds.IsValid() && bounds.Intersects(clip)) {
            if (KrImage* image = node->ToImage()) image->Draw(target, clip, window);
        }
    }
    for (TsInsideNode<KrImNode*>* link = node->m_childSentinel.next; link->data; link = link->next) {
        KrImNode* child = link->data;
        const bool childVisible = chainVisible && child->m_visible[window];
        if (childVisible && child->m_compositeBounds[window].Intersects(clip))
            DrawNode(child, mode, true, clip, target, window);
    }
}

void KrNodeTree::HitTest(int x, int y, std::vector<KrImage*>& results, int& window)
{
    HitTestWith(1, x, y, results, window);
}

void KrNodeTree::HitTestAll(int x, int y, std::vector<KrImage*>& results, int& window)
{
    HitTestWith(1 | HIT_COLLECT_ALL, x, y, results, window);
}

void KrNodeTree::HitTestWith(int flags, int x, int y, std::vector<KrImage*>& results, int& window)
{
    results.clear();
    window = -1;
    for (int w = 0; w < NumWindows(); ++w) {
        if (m_windows[w].Contains(x, y)) {
            window = w;
            break;
        }
    }
    if (window < 0) return;
    HitNode(m_offsetRoot, x, y, flags, results, window);
}

bool KrNodeTree::HitNode(KrImNode* node, int x, int y, int flags, std::vector<KrImage*>& results,
                         int window)
{
    if (!node->m_compositeBounds[window].Contains(x, y) || !node->m_traceable[0]) return false;
    for (TsInsideNode<KrImNode*>* link = node->m_childSentinel.prev; link->data; link = link->prev)
        if (HitNode(link->data, x, y, flags, results, window)) return true;
    KrImage* image = node->ToImage();
    if (image && image->HitTest(x, y, flags, results, window)) return (flags & HIT_COLLECT_ALL) == 0;
    return false;
}
