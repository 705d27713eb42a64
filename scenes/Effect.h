#pragma once

#include "app/TimedTask.h"
#include "engine/nodes/KrImNode.h"

#include <string>

// A scene node whose task part runs once per frame while the node is
// updated, that is while it hangs in an active scene's tree. Commands start
// and stop the task:
//
//   "start", "show"   start        "stop", "hide"   stop
//   "restart"         stop, then start
//
// Subclasses supply the task's step.
class Effect : public KrImNode, public TimedTask {
public:
    ~Effect() override;

    // The node's update, then one frame of the task.
    void UpdateAnimation(float dt) override;
    void HandleCommand(const std::string& command) override;

    // The command table above on task; false for a command it does not name.
    static bool runTaskCommand(TimedTask& task, const std::string& command);

    // Lets an update notice that a callback run during it deleted the node
    // it runs on. Declared in the update, held by the node's watch field.
    class DeletionWatch {
    public:
        explicit DeletionWatch(DeletionWatch*& slot) : m_slot(slot), m_outer(slot) { slot = this; }
        ~DeletionWatch()
        {
            if (!m_deleted) m_slot = m_outer;
        }
        DeletionWatch(const DeletionWatch&) = delete;
        DeletionWatch& operator=(const DeletionWatch&) = delete;

        bool deleted() const { return m_deleted; }
        // Called by the node's destructor with its watch field.
        static void nodeDeleted(DeletionWatch* watch)
        {
            for (; watch; watch = watch->m_outer) watch->m_deleted = true;
        }

    private:
        DeletionWatch*& m_slot;
        DeletionWatch* m_outer;
        bool m_deleted = false;
    };

private:
    DeletionWatch* m_watch = nullptr;
};
