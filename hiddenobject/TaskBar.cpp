#include "hiddenobject/TaskBar.h"

#include "app/LuaManager.h"
#include "app/TextManager.h"
#include "app/log/Log.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrTextBox.h"
#include "hiddenobject/ObjectGroupAction.h"
#include "hiddenobject/Task.h"
#include "hiddenobject/TaskHint.h"
#include "hiddenobject/TaskIconName.h"

#include <tinyxml.h>

#include <map>
#include <string>

TaskBar::TaskBar(HiddenObjectHost& host) : m_scene(host) {}

TaskBar::~TaskBar() = default;

bool TaskBar::load(const TiXmlElement* taskBarElement)
{
    m_tasks.clear();
    m_hints.clear();
    m_currentTaskIndex = 0;
    m_finished = false;
    m_description = m_scene.findTextBox("taskDescription");
    if (!taskBarElement) {
        log_line(ERROR()) << "TaskBar::load - no TaskBar element in scene <" << m_scene.getSceneName()
                          << ">";
        return false;
    }
    for (const TiXmlElement* element = taskBarElement->FirstChildElement("Task"); element;
         element = element->NextSiblingElement("Task")) {
        auto task = std::make_unique<Task>(std::to_string(m_tasks.size()), &m_scene);
        task->loadFromXML(*element);
        m_tasks.push_back(std::move(task));
    }
    buildHints();
    return true;
}

void TaskBar::reportUnreachableTasks() const
{
    for (const auto& task : m_tasks) task->reportUnreachable();
}

void TaskBar::buildHints()
{
    const std::size_t count = m_tasks.size();
    m_hints.resize(count);
    KrImNode* root = m_scene.getTaskBarIconsRoot();
    if (!root) return;

    // By name: the icons are taken in name order, and of several nodes with
    // one name the last counts.
    std::map<std::string, KrImNode*> nodes;
    for (KrImNode* child = root->FirstChild(); child; child = child->NextSibling())
        nodes[child->NodeName()] = child;

    std::vector<TaskHint::IconMap> contourIcons(count);
    std::vector<TaskHint::IconMap> objectIcons(count);
    std::vector<TaskHint::GroupList> groups(count);
    for (const auto& [name, node] : nodes) {
        TaskIconName icon;
        if (!parseTaskIconName(name, icon)) continue;
        if (icon.task >= static_cast<int>(count)) {
            log_line(WARNING()) << "TaskBar::load - icon <" << name << "> names task " << icon.task
                                << " of " << count;
            continue;
        }
        const std::size_t task = static_cast<std::size_t>(icon.task);
        if (icon.kind == TaskIconName::OBJECT) {
            objectIcons[task][icon.object] = node;
            continue;
        }
        contourIcons[task][icon.object] = node;
        if (icon.kind != TaskIconName::GROUP_CONTOUR) continue;
        std::shared_ptr<ObjectGroupAction> group;
        for (const auto& listed : groups[task])
            if (listed->getName() == icon.group) group = listed;
        if (!group) {
            group = std::make_shared<ObjectGroupAction>(icon.action, icon.group);
            groups[task].push_back(group);
        }
        group->addComponent(icon.object);
    }

    for (std::size_t i = 0; i < count; ++i) {
        if (contourIcons[i].empty()) continue;
        m_hints[i] = std::make_unique<TaskHint>(m_tasks[i].get(), &m_scene, this, contourIcons[i],
                                                objectIcons[i], groups[i]);
    }
}

Task* TaskBar::getTask(int index) const
{
    return index >= 0 && index < getTasksQuantity() ? m_tasks[static_cast<std::size_t>(index)].get()
                                                    : nullptr;
}

TaskHint* TaskBar::getTaskHint(int index) const
{
    return index >= 0 && index < static_cast<int>(m_hints.size())
               ? m_hints[static_cast<std::size_t>(index)].get()
               : nullptr;
}

bool TaskBar::isLastTask(const Task* task) const
{
    return task && !m_tasks.empty() && m_tasks.back().get() == task;
}

void TaskBar::showDescription(int index)
{
    if (!m_description) return;
    // The last task stays current once it is done, but no task is left to
    // name.
    if (m_finished) {
        m_description->SetTextMultiLine(std::string());
        return;
    }
    const Task* task = getTask(index);
    if (task)
        m_description->SetTextMultiLine(TextManager::getInstance()->getText(task->getTextId()));
}

void TaskBar::startTask()
{
    startTask(m_currentTaskIndex);
}

void TaskBar::startTask(int index)
{
    showDescription(index);
    if (TaskHint* hint = getTaskHint(index))
        hint->showContourIcons();
    else
        log_line(DEBUG()) << "TaskBar::startTask - no taskHints for task with index = " << index;
}

void TaskBar::stopTask(int index)
{
    if (TaskHint* hint = getTaskHint(index))
        hint->hideIcons(isLastTask(getTask(index)));
    else
        log_line(DEBUG()) << "TaskBar::stopTask - no taskHints for task with index = " << index;
}

void TaskBar::checkCurrentTask()
{
    const Task* task = getTask(m_currentTaskIndex);
    if (!m_finished && task && task->isComplete()) finishTask();
}

void TaskBar::finishTask()
{
    if (m_finished || m_finishing || !getTask(m_currentTaskIndex)) return;
    // A check from inside the calls out below must not finish the same task
    // again.
    m_finishing = true;
    stopTask(m_currentTaskIndex);
    callFinishedHandler();
    if (m_currentTaskIndex + 1 >= getTasksQuantity()) {
        m_finished = true;
        m_finishing = false;
        showDescription(m_currentTaskIndex);
        m_scene.finishScene();
        return;
    }
    ++m_currentTaskIndex;
    startTask(m_currentTaskIndex);
    LuaManager* lua = LuaManager::getInstance();
    const std::string startedHandler = m_scene.getSceneName() + "_Task_started";
    if (lua->isFunction(startedHandler)) lua->call(startedHandler, this, m_currentTaskIndex);
    m_finishing = false;
}

void TaskBar::callFinishedHandler()
{
    LuaManager* lua = LuaManager::getInstance();
    const std::string handler = m_scene.getSceneName() + "_Task_finished";
    if (lua->isFunction(handler)) lua->call(handler, this, m_currentTaskIndex);
}

void TaskBar::putItem(HiddenObject* object)
{
    if (TaskHint* hint = getTaskHint(m_currentTaskIndex))
        hint->putItem(object);
    else
        log_line(DEBUG()) << "TaskBar::putItem - no taskHints for task with index = "
                          << m_currentTaskIndex;
}

void TaskBar::forceFinish(HiddenObject* object)
{
    // Every hint: the object may still be flying to a task that has ended.
    if (!getTaskHint(m_currentTaskIndex))
        log_line(DEBUG()) << "TaskBar::forceFinish - no taskHints for task with index = "
                          << m_currentTaskIndex;
    for (const auto& hint : m_hints)
        if (hint) hint->forceFinish(object);
}

void TaskBar::saveState(TiXmlElement& sceneElement) const
{
    TiXmlElement element("TaskBar");
    element.SetAttribute("currentTaskIndex", m_currentTaskIndex);
    if (m_finished) element.SetAttribute("finished", 1);
    for (const auto& hint : m_hints) {
        element.InsertEndChild(TiXmlElement("Task"));
        // A task without icons still gets its entry, so that the entries
        // stay in step with the task indexes.
        if (hint)
            element.LinkEndChild(hint->saveState());
        else
            element.InsertEndChild(TiXmlElement("TaskHint"));
    }
    sceneElement.InsertEndChild(element);
}

void TaskBar::loadState(const TiXmlElement& sceneElement)
{
    const TiXmlElement* element = sceneElement.FirstChildElement("TaskBar");
    if (!element) return;
    int index = 0;
    if (element->QueryIntAttribute("currentTaskIndex", &index) == TIXML_SUCCESS) {
        // Index 0 is where a bar without tasks always stands.
        if (index >= 0 && index < getTasksQuantity())
            m_currentTaskIndex = index;
        else if (index != 0 || !m_tasks.empty())
            log_line(WARNING()) << "TaskBar::loadState - currentTaskIndex " << index << " out of "
                                << getTasksQuantity() << " tasks";
    }
    int finished = 0;
    element->QueryIntAttribute("finished", &finished);
    m_finished = finished == 1 && m_currentTaskIndex + 1 == getTasksQuantity();
    showDescription(m_currentTaskIndex);
    if (!element->FirstChildElement("Task")) return;

    std::size_t j = 0;
    for (const TiXmlElement* saved = element->FirstChildElement("TaskHint"); saved;
         saved = saved->NextSiblingElement("TaskHint"), ++j) {
        if (j >= m_hints.size()) {
            log_line(WARNING()) << "TaskBar::loadState - more saved task hints than " << m_hints.size()
                                << " tasks";
            break;
        }
        if (m_hints[j]) m_hints[j]->loadState(*saved);
    }
}
