#include "scenes/NodePath.h"

#include "app/log/Log.h"
#include "engine/nodes/KrImNode.h"
#include "platform/TextValues.h"
#include "scenes/Scene.h"

#include <optional>

namespace {

// The scene whose root node is node, if any. The loader makes the scene the
// listener of its common root, a direct child of the scene root.
Scene* sceneRootedAt(KrImNode* node)
{
    for (KrImNode* child = node->FirstChild(); child; child = child->NextSibling()) {
        Scene* scene = dynamic_cast<Scene*>(child->GetListener());
        if (scene && scene->getRoot() == node && scene->getCommonRoot() == child) return scene;
    }
    return nullptr;
}

// The index of "#k"; false when k is not a decimal int.
bool childIndex(const std::string& name, int& index)
{
    const std::optional<int> value = platform::parseInt(name.substr(1));
    if (value) index = *value;
    return value.has_value();
}

KrImNode* findByNameInChildren(KrImNode* node, const std::string& name, std::vector<KrImNode*>* results)
{
    if (!name.empty() && name[0] == '#') {
        int index = 0;
        KrImNode* child = childIndex(name, index) ? node->ChildAt(index) : nullptr;
        if (!child) {
            log_line(ERROR()) << "findByNameInChildren: " << node->NodeName() << " bad child index "
                              << name.substr(1);
            return nullptr;
        }
        if (!results) return child;
        results->push_back(child);
        return nullptr;
    }
    for (KrImNode* child = node->FirstChild(); child; child = child->NextSibling()) {
        if (child->NodeName() != name) continue;
        if (!results) return child;
        results->push_back(child);
    }
    return nullptr;
}

KrImNode* findByNameRecursive(KrImNode* node, const std::string& name, std::vector<KrImNode*>* results)
{
    if (node->NodeName() == name) {
        if (!results) return node;
        results->push_back(node);
    }
    if (!name.empty() && name[0] == '#') return findByNameInChildren(node, name, results);
    if (!results) {
        if (KrImNode* child = findByNameInChildren(node, name, nullptr)) return child;
    }
    for (KrImNode* child = node->FirstChild(); child; child = child->NextSibling()) {
        KrImNode* found = findByNameRecursive(child, name, results);
        if (found) return found;
    }
    return nullptr;
}

}  // namespace

KrImNode* findByName(KrImNode* root, KrImNode* node, const std::string& path,
                     std::vector<KrImNode*>* results, bool childrenOnly)
{
    if (!root || !node) return nullptr;
    if (path.empty()) {
        if (!results) return node;
        results->push_back(node);
        return nullptr;
    }

    if (path[0] == ':') {
        KrImNode* start = node;
        std::string::size_type rest = 1;
        for (; rest < path.size() && path[rest] == ':'; ++rest) {
            if (Scene* scene = sceneRootedAt(start)) {
                start = scene->getCommonRoot();
                rest = path.find_first_not_of(':', rest);
                if (rest == std::string::npos) rest = path.size();
                break;
            }
            start = start->Parent();
            if (!start) return nullptr;
        }
        return findByName(start, start, path.substr(rest), results, true);
    }

    const std::string::size_type colon = path.find(':');
    if (colon == std::string::npos) return findByNameRecursive(root, path, results);

    const std::string head = path.substr(0, colon);
    const std::string tail = path.substr(colon);
    std::vector<KrImNode*> matches;
    if (childrenOnly)
        findByNameInChildren(node, head, &matches);
    else
        findByNameRecursive(root, head, &matches);
    if (matches.empty()) return nullptr;
    if (!results) return findByName(root, matches.front(), tail, nullptr, childrenOnly);
    for (KrImNode* match : matches) findByName(root, match, tail, results, childrenOnly);
    return nullptr;
}
