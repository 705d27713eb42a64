#pragma once

#include "engine/animation/AnimationEventListener.h"
#include "engine/tarnsel/Lifeline.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class HiddenObject;
class HiddenObjectHost;
class KrImNode;
class ObjectGroupAction;
class Task;
class TaskBar;
class TaskBarAction;
class TiXmlElement;

// The task bar's icons of one task: contour icons of what is still missing,
// object icons of what was found, the object groups built from the task's
// objects, and the actions of found objects still flying to their icons.
class TaskHint : public AnimationEventListener, public tarnsel::Lifeline {
public:
    using IconMap = std::map<std::string, KrImNode*>;
    using GroupList = std::vector<std::shared_ptr<ObjectGroupAction>>;

    // Hides every icon. The icons are nodes of the scene; bar is the task
    // bar that holds the hint.
    TaskHint(Task* task, HiddenObjectHost* scene, TaskBar* bar, const IconMap& contourIcons,
             const IconMap& objectIcons, const GroupList& groups);
    // Deletes the actions still pending; the scene ends their flights first.
    ~TaskHint() override;
    TaskHint(const TaskHint&) = delete;
    TaskHint& operator=(const TaskHint&) = delete;

    KrImNode* getContourIcon(const std::string& objectName) const;
    KrImNode* getObjectIcon(const std::string& objectName) const;
    void showContourIcons();
    // keep: the icons stay as they are.
    void hideIcons(bool keep);

    // Hands a found object over by the task's type: it flies to its icon and
    // its action applies on landing. A move that cannot fly (no icon, or
    // nothing of the object to fly) completes at once.
    void putItem(HiddenObject* object);
    // Applies the object's pending actions now; their flights go on.
    void forceFinish(HiddenObject* object);
    void onAnimationEvent(AnimationEvent event) override;

    // The element TaskHint: its icons, then its groups.
    TiXmlElement* saveState() const;
    // Saved icons and groups the hint does not have are skipped.
    void loadState(const TiXmlElement& element);

    std::shared_ptr<ObjectGroupAction> findGroup(const std::string& componentName) const;
    Task* getTask() const { return m_task; }
    bool isLastTask() const;
    const GroupList& getGroups() const { return m_groups; }
    std::size_t getPendingCount() const { return m_pending.size(); }

private:
    void saveIcons(TiXmlElement& parent, const char* elementName, const IconMap& icons) const;
    void loadIcons(const TiXmlElement& parent, const char* elementName, const IconMap& icons);

    HiddenObjectHost* m_scene;
    Task* m_task;
    TaskBar* m_bar;
    std::vector<std::unique_ptr<TaskBarAction>> m_pending;
    IconMap m_contourIcons;
    IconMap m_objectIcons;
    std::map<std::string, std::shared_ptr<ObjectGroupAction>> m_componentIndex;
    GroupList m_groups;
};
