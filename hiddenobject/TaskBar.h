#pragma once

#include "engine/tarnsel/Lifeline.h"
#include "hiddenobject/HiddenObjectHost.h"

#include <memory>
#include <vector>

class KrTextBox;
class Task;
class TaskHint;
class TiXmlElement;

// The tasks of a hidden-object scene, played one after the other, and their
// icons on the task bar. The scene loads it from the TaskBar element of
// states.xml, starts the current task once it is set up, and asks it to
// check the current task whenever an object ends a switch. A complete task
// ends (the scene's Lua "<scene>_Task_finished" hears of it) and the next
// starts ("<scene>_Task_started"); the last one finishes the scene, once.
class TaskBar : public HiddenObjectTaskBar, public tarnsel::Lifeline {
public:
    explicit TaskBar(HiddenObjectHost& host);
    ~TaskBar() override;
    TaskBar(const TaskBar&) = delete;
    TaskBar& operator=(const TaskBar&) = delete;

    // Reads the tasks and finds their icons among the direct children of the
    // scene's common root. False when the element is missing; the bar then
    // has no tasks and does nothing.
    bool load(const TiXmlElement* taskBarElement);
    // Once the scene's objects are loaded: logs what the tasks name that the
    // scene lacks, which would leave the player in a scene with no end.
    void reportUnreachableTasks() const;

    // Shows the current task's text and contour icons.
    void startTask();
    void startTask(int index);
    void stopTask(int index);
    void finishTask();
    void checkCurrentTask();
    // Calls the scene's Lua "<scene>_Task_finished" with the current task, as
    // its end does; a scene restored with its tasks all done calls it again,
    // so that a game handing on from there goes on after a restart too.
    void callFinishedHandler();
    // Flights are driven by the scene's animations; nothing runs per frame.
    void update(float) {}

    void putItem(HiddenObject* object) override;
    void forceFinish(HiddenObject* object) override;

    // Writes the element TaskBar into the scene's element.
    void saveState(TiXmlElement& sceneElement) const;
    // Reads the TaskBar child of the scene's element. Values out of range
    // and names the scene lacks are logged and skipped.
    void loadState(const TiXmlElement& sceneElement);

    bool isLastTask(const Task* task) const;
    int getCurrentTaskIndex() const { return m_currentTaskIndex; }
    int getTasksQuantity() const { return static_cast<int>(m_tasks.size()); }
    Task* getTask(int index) const;
    // Null for a task without contour icons.
    TaskHint* getTaskHint(int index) const;
    // The last task has finished: checks find nothing more to do.
    bool isFinished() const { return m_finished; }

private:
    void buildHints();
    void showDescription(int index);

    HiddenObjectHost& m_scene;
    std::vector<std::unique_ptr<Task>> m_tasks;
    // One entry per task, by task index.
    std::vector<std::unique_ptr<TaskHint>> m_hints;
    KrTextBox* m_description = nullptr;
    int m_currentTaskIndex = 0;
    bool m_finished = false;
    bool m_finishing = false;
};
