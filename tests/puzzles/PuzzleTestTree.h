#pragma once

#include "engine/KrRect.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/widgets/KrEventManager.h"
#include "puzzles/DragWidget.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/NodePath.h"
#include "scenes/SceneNodeLoader.h"
#include "tests/support/WidgetTestTree.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

namespace puzzletest {

// A 10 x 10 square piece at (x, y), for node files: polygons need no vault.
inline std::string square(const std::string& name, int x, int y, int size = 10)
{
    const std::string s = std::to_string(size);
    return "<Polygon name='" + name + "' x='" + std::to_string(x) + "' y='" + std::to_string(y) + "' path='0,0," + s +
           ",0," + s + "," + s + ",0," + s + "'/>";
}

// An engine tree of its own (one 800 x 600 window, no engine) that the node
// functions and the widget manager work on, filled from node-file text.
class PuzzleTree {
public:
    PuzzleTree() : m_tree(nullptr, {KrRect(0, 0, 799, 599)})
    {
        setNodeTreeTarget(&m_tree, m_tree.OffsetRoot());
        KrEventManager::GetInstance()->Clear();
    }
    ~PuzzleTree()
    {
        KrEventManager::GetInstance()->Clear();
        setNodeTreeTarget(nullptr, nullptr);
    }
    PuzzleTree(const PuzzleTree&) = delete;
    PuzzleTree& operator=(const PuzzleTree&) = delete;

    // Loads the elements of <Scene>body</Scene> under the tree's top and
    // resolves the links; the first node made of class T. Sprites and
    // canvases come from vault.
    template <class T>
    T* load(const std::string& body, KrResourceVault* vault = nullptr)
    {
        TiXmlDocument document;
        document.Parse(("<Scene>" + body + "</Scene>").c_str());
        EXPECT_FALSE(document.Error()) << document.ErrorDesc();
        const TiXmlElement* root = document.RootElement();
        loadNodesFromXML(nullptr, m_tree.OffsetRoot(), root, root, vault);
        m_tree.OffsetRoot()->ResolveLinks(m_tree.OffsetRoot());
        m_tree.UpdateTransforms();
        for (KrImNode* node = m_tree.OffsetRoot()->FirstChild(); node; node = node->NextSibling())
            if (T* found = dynamic_cast<T*>(node)) return found;
        return nullptr;
    }

    KrImNode* find(const std::string& path)
    {
        return findByName(m_tree.OffsetRoot(), m_tree.OffsetRoot(), path);
    }

    bool send(const SDL_Event& event)
    {
        m_tree.UpdateTransforms();
        return KrEventManager::GetInstance()->HandleEvent(event, &m_tree);
    }
    // A press at from, motion through the points, a release at the last.
    void drag(int button, std::vector<std::pair<int, int>> points)
    {
        send(widgetevents::motion(points.front().first, points.front().second));
        send(widgetevents::press(button, points.front().first, points.front().second));
        for (const auto& [x, y] : points) send(widgetevents::motion(x, y));
        send(widgetevents::release(button, points.back().first, points.back().second));
    }
    void click(int button, int x, int y)
    {
        send(widgetevents::motion(x, y));
        send(widgetevents::press(button, x, y));
        send(widgetevents::release(button, x, y));
    }

    KrNodeTree& tree() { return m_tree; }

private:
    KrNodeTree m_tree;
};

}  // namespace puzzletest
