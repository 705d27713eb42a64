// Node paths: plain names, "a:b" steps, leading ':' climbs, "#k" child
// indices, all matches, the children-only head, and climbs that reach a
// scene's root.
#include "scenes/NodePath.h"

#include "tests/scenes/NodeLoaderTestTree.h"
#include "tests/support/RecordedLog.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using nodetest::namedNode;

// R
// |- a
// |  |- b
// |  |  `- x   x1
// |  `- x      x2
// |- x         x3
// `- c
//    |- a      a2
//    |  `- b   b2
//    `- d
class FindByNameTest : public ::testing::Test {
protected:
    FindByNameTest()
    {
        add("R", "", namedNode("R"));
        add("a", "R");
        add("b", "a");
        add("x1", "b", "x");
        add("x2", "a", "x");
        add("x3", "R", "x");
        add("c", "R");
        add("a2", "c", "a");
        add("b2", "a2", "b");
        add("d", "c");
    }
    ~FindByNameTest() override { deleteNode(n("R")); }

    KrImNode* n(const std::string& key) { return m_nodes.at(key); }

    // The key of node, "null" for none.
    std::string keyOf(const KrImNode* node)
    {
        for (const auto& entry : m_nodes) {
            if (entry.second == node) return entry.first;
        }
        return node ? "?" : "null";
    }

    std::string keysOf(const std::vector<KrImNode*>& nodes)
    {
        std::string keys;
        for (const KrImNode* node : nodes) keys += (keys.empty() ? "" : " ") + keyOf(node);
        return keys;
    }

    nodetest::OwnTree m_tree;

private:
    void add(const std::string& key, const std::string& parent, KrImNode* made = nullptr)
    {
        add(key, parent, key, made);
    }
    void add(const std::string& key, const std::string& parent, const std::string& name, KrImNode* made = nullptr)
    {
        m_nodes[key] = made ? made : namedNode(name, n(parent));
    }

    std::map<std::string, KrImNode*> m_nodes;
};

struct PathCase {
    const char* start;
    const char* path;
    const char* found;
};

TEST_F(FindByNameTest, FirstMatchOfAPath)
{
    const PathCase cases[] = {
        {"R", "", "R"},
        {"R", "R", "R"},
        {"R", "x", "x3"},      // a direct child before deeper nodes
        {"R", "b", "b"},
        {"R", "a:x", "x2"},    // below a, its own children first
        {"R", "a:b:x", "x1"},
        {"R", "c:a:b", "b2"},
        {"R", "c:d", "d"},
        {"R", "nope", "null"},
        {"R", "a:nope", "null"},
        {"R", "nope:x", "null"},
        {"a", ":x", "x2"},     // from the start node
        {"b", ":x", "x1"},
        {"b", "::x", "x2"},    // from the start node's parent
        {"a2", "::d", "d"},
        {"b2", ":::d", "d"},
        {"a", ":::x", "null"}, // above the top of a loose tree
        {"R", "#1", "x3"},
        {"R", "#0:#1", "x2"},
        {"R", "c:#0:b", "b2"},
        {"c", ":#1", "d"},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(keyOf(findByName(n(c.start), n(c.start), c.path)), c.found)
            << "path '" << c.path << "' from " << c.start;
    }
}

TEST_F(FindByNameTest, AllMatchesOfAPath)
{
    const PathCase cases[] = {
        {"R", "x", "x1 x2 x3"},
        {"R", "a", "a a2"},
        {"R", "a:b", "b b2"},  // every match of the head is followed
        {"R", "c:a", "a2"},
        {"R", "#2", "c"},
        {"R", "", "R"},
        {"R", "nope", ""},
    };
    for (const PathCase& c : cases) {
        std::vector<KrImNode*> results;
        EXPECT_EQ(findByName(n(c.start), n(c.start), c.path, &results), nullptr) << c.path;
        EXPECT_EQ(keysOf(results), c.found) << "path '" << c.path << "'";
    }
}

TEST_F(FindByNameTest, ChildrenOnlyLimitsTheHeadToDirectChildren)
{
    EXPECT_EQ(keyOf(findByName(n("R"), n("R"), "a:b", nullptr, true)), "b");
    EXPECT_EQ(keyOf(findByName(n("R"), n("R"), "b:x", nullptr, true)), "null");
    EXPECT_EQ(keyOf(findByName(n("R"), n("R"), "b:x", nullptr, false)), "x1");
}

TEST_F(FindByNameTest, AChildIndexBeyondTheChildrenIsLogged)
{
    struct BadIndex {
        const char* path;
        const char* error;
    };
    const BadIndex cases[] = {
        {"c:#5", "findByNameInChildren: c bad child index 5"},
        {"#-1", "findByNameInChildren: R bad child index -1"},
        {"#x", "findByNameInChildren: R bad child index x"},
        {"#", "findByNameInChildren: R bad child index "},
    };
    for (const BadIndex& c : cases) {
        testsupport::RecordedLog& log = testsupport::RecordedLog::start();
        EXPECT_EQ(findByName(n("R"), n("R"), c.path), nullptr) << c.path;
        EXPECT_EQ(log.linesOf("ERROR"), std::vector<std::string>{c.error}) << c.path;
    }
}

// A scene's root is not in the game's tree while the scene is built, and
// hangs under the game's root once it is active: a climb past it resolves
// from the common root either way.
TEST(FindByNameInSceneTest, AClimbAboveTheSceneRootResolvesFromTheCommonRoot)
{
    nodetest::OwnTree tree;
    nodetest::ProbeScene scene("forest");
    KrImNode* door = namedNode("door", scene.getCommonRoot());
    KrImNode* handle = namedNode("handle", door);
    KrImNode* anchor = namedNode("anchor", scene.getRoot());

    for (bool active : {false, true}) {
        if (active) addNode(scene.getRoot(), nullptr);
        EXPECT_EQ(findByName(handle, handle, "::door"), door) << "active " << active;
        EXPECT_EQ(findByName(handle, handle, ":::::door"), door) << "active " << active;
        EXPECT_EQ(findByName(anchor, anchor, "::door"), door) << "active " << active;
        EXPECT_EQ(findByName(anchor, anchor, ":::door:handle"), handle) << "active " << active;
        EXPECT_EQ(findByName(scene.getRoot(), scene.getRoot(), "::handle"), handle) << "active " << active;
        EXPECT_EQ(findByName(door, door, ":::anchor"), anchor) << "the scene root's own children stay reachable";
    }
    removeNode(scene.getRoot());
}

}  // namespace
