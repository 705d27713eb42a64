// The per-frame transform walk of the node tree. Transforms are recomputed
// only at and below invalid nodes, each from its parent's composite, so the
// work beyond the bounds pass over all nodes grows with the invalid part and
// each recomputed node costs the same whatever the tree's size and depth.
// Read a row against the 0 % row of the same size: the difference divided
// by the "recomputed" counter (nodes per walk) should stay about the same
// for both sizes and all invalid parts.
#include "engine/nodes/KrImage.h"
#include "engine/nodes/KrNodeTree.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A drawable of 8 x 8 pixels, so the walk merges real bounds.
class BoxNode : public KrImage {
public:
    void CalcTransform(int window) override
    {
        KrImNode::CalcTransform(window);
        KrRect bounds;
        QueryBoundingBox(bounds, window);
        SetBounds(window, bounds);
    }
    void QueryBoundingBox(KrRect& out, int window) override
    {
        const KrTransform& t = CompositeXForm(window);
        out = KrRect(static_cast<int>(t.x), static_cast<int>(t.y), static_cast<int>(t.x) + 7,
                     static_cast<int>(t.y) + 7);
    }
    void Draw(KrPaintInfo*, const KrRect&, int) override {}
    KrResource* ImageResource() override { return nullptr; }
};

// nodeCount nodes, each node's parent the one at (index - 1) / 4, so the
// tree is about log4(n) deep; every node is moved and rotated a little.
class BenchTree {
public:
    explicit BenchTree(int nodeCount) : m_tree(nullptr, {KrRect(0, 0, 799, 599)})
    {
        for (int i = 0; i < nodeCount; ++i) {
            auto* node = new BoxNode();
            node->SetPos(static_cast<float>(i % 37), static_cast<float>(i % 23), -1);
            node->SetRotZ(0.01f * static_cast<float>(i % 7), -1);
            m_tree.AddNode(i == 0 ? nullptr : m_nodes[(i - 1) / 4], node);
            m_nodes.push_back(node);
        }
        m_tree.UpdateTransforms();
    }

    KrNodeTree& Tree() { return m_tree; }
    // percent of the nodes made invalid: all of them at 100, otherwise
    // leaves spread evenly over the tree, so exactly that part recomputes.
    std::vector<KrImNode*> Pick(int percent) const
    {
        if (percent >= 100) return m_nodes;
        std::vector<KrImNode*> picked;
        const size_t wanted = m_nodes.size() * static_cast<size_t>(percent) / 100;
        const size_t firstLeaf = (m_nodes.size() + 2) / 4;  // no node from here on has children
        const size_t leaves = m_nodes.size() - firstLeaf;
        for (size_t j = 0; j < wanted; ++j) picked.push_back(m_nodes[firstLeaf + j * leaves / wanted]);
        return picked;
    }
    // Nodes recomputed when the picked ones are invalid: they and their
    // subtrees.
    int CountRecomputed(const std::vector<KrImNode*>& picked) const
    {
        std::vector<bool> mark(m_nodes.size(), false);
        for (KrImNode* node : picked)
            for (size_t i = 0; i < m_nodes.size(); ++i)
                if (m_nodes[i] == node) mark[i] = true;
        int count = 0;
        for (size_t i = 0; i < m_nodes.size(); ++i) {
            if (i > 0 && mark[(i - 1) / 4]) mark[i] = true;
            if (mark[i]) ++count;
        }
        return count;
    }

private:
    KrNodeTree m_tree;
    std::vector<KrImNode*> m_nodes;
};

void BM_TreeTransformWalk(benchmark::State& state)
{
    BenchTree tree(static_cast<int>(state.range(0)));
    const std::vector<KrImNode*> invalid = tree.Pick(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        for (KrImNode* node : invalid) node->Invalidate(-1);
        tree.Tree().UpdateTransforms();
    }
    state.counters["recomputed"] = tree.CountRecomputed(invalid);
}

BENCHMARK(BM_TreeTransformWalk)->ArgNames({"nodes", "invalidPct"})->ArgsProduct({{500, 2000}, {0, 10, 100}});

}  // namespace
