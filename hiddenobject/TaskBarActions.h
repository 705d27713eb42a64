#pragma once

class HiddenObject;
class HiddenObjectHost;
class TaskHint;

// What a found object does to the task bar when its flight lands: it stops
// waiting and is disabled, and the icons of its task change. The task's hint
// keeps it while the object flies.
class TaskBarAction {
public:
    explicit TaskBarAction(HiddenObject* object) : m_object(object) {}
    virtual ~TaskBarAction() = default;
    TaskBarAction(const TaskBarAction&) = delete;
    TaskBarAction& operator=(const TaskBarAction&) = delete;

    virtual void apply(HiddenObjectHost* scene, TaskHint* hint) = 0;
    // Applies the action unless it was applied before: a forced finish
    // applies it while the flight goes on, and the landing must not apply it
    // again (it would gather the group's component twice and repeat the
    // built object's sound and state requests).
    void applyOnce(HiddenObjectHost* scene, TaskHint* hint);
    bool isApplied() const { return m_applied; }

    HiddenObject* getObject() const { return m_object; }

protected:
    HiddenObject* m_object;

private:
    bool m_applied = false;
};

// Shows the object's object icon (unless its task is done and another task
// follows, whose start hides the icons anyway) and gathers the object into
// its group; a complete group builds its object.
class PlaceOnContourAction : public TaskBarAction {
public:
    using TaskBarAction::TaskBarAction;
    void apply(HiddenObjectHost* scene, TaskHint* hint) override;
};

// As PlaceOnContourAction, and the contour icon goes.
class PlaceInsteadOfContourAction : public PlaceOnContourAction {
public:
    using PlaceOnContourAction::PlaceOnContourAction;
    void apply(HiddenObjectHost* scene, TaskHint* hint) override;
};

// Hides the object's contour icon.
class RemoveObjectAction : public TaskBarAction {
public:
    using TaskBarAction::TaskBarAction;
    void apply(HiddenObjectHost* scene, TaskHint* hint) override;
};
