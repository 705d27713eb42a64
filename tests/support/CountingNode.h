#pragma once

#include "engine/nodes/KrImNode.h"

#include <string>
#include <vector>

// A node that counts its setter notifications (so a test sees every write,
// even of an unchanged value), given a log records the commands it receives
// as "name:command", and given a counter counts its deletion.
class CountingNode : public KrImNode {
public:
    explicit CountingNode(int* deletions = nullptr) : m_deletions(deletions) {}
    ~CountingNode() override
    {
        if (m_deletions) ++*m_deletions;
    }

    void NotifyTransformChanged() override
    {
        ++transformNotes;
        KrImNode::NotifyTransformChanged();
    }
    void NotifyColorChanged() override
    {
        ++colorNotes;
        KrImNode::NotifyColorChanged();
    }
    void HandleCommand(const std::string& command) override
    {
        if (log) log->push_back(NodeName() + ":" + command);
    }

    int transformNotes = 0;
    int colorNotes = 0;
    std::vector<std::string>* log = nullptr;

private:
    int* m_deletions;
};
