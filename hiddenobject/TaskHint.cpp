#include "hiddenobject/TaskHint.h"

#include "app/log/Log.h"
#include "engine/KrWindows.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrTextBox.h"
#include "hiddenobject/HiddenObject.h"
#include "hiddenobject/HiddenObjectHost.h"
#include "hiddenobject/ObjectGroupAction.h"
#include "hiddenobject/Task.h"
#include "hiddenobject/TaskBar.h"
#include "hiddenobject/TaskBarActions.h"

#include <tinyxml.h>

#include <algorithm>

namespace {

KrImNode* findIcon(const TaskHint::IconMap& icons, const std::string& name)
{
    const auto found = icons.find(name);
    return found == icons.end() ? nullptr : found->second;
}

void setVisible(const TaskHint::IconMap& icons, bool visible)
{
    for (const auto& entry : icons) entry.second->SetVisible(visible, KR_ALL_WINDOWS);
}

}  // namespace

TaskHint::TaskHint(Task* task, HiddenObjectHost* scene, TaskBar* bar, const IconMap& contourIcons,
                   const IconMap& objectIcons, const GroupList& groups)
    : m_scene(scene),
      m_task(task),
      m_bar(bar),
      m_contourIcons(contourIcons),
      m_objectIcons(objectIcons),
      m_groups(groups)
{
    for (const auto& group : m_groups)
        for (const std::string& component : group->getComponents()) m_componentIndex[component] = group;
    hideIcons(false);
}

TaskHint::~TaskHint() = default;

KrImNode* TaskHint::getContourIcon(const std::string& objectName) const
{
    return findIcon(m_contourIcons, objectName);
}

KrImNode* TaskHint::getObjectIcon(const std::string& objectName) const
{
    return findIcon(m_objectIcons, objectName);
}

void TaskHint::showContourIcons()
{
    setVisible(m_contourIcons, true);
}

void TaskHint::hideIcons(bool keep)
{
    if (keep) return;
    setVisible(m_contourIcons, false);
    setVisible(m_objectIcons, false);
}

void TaskHint::putItem(HiddenObject* object)
{
    if (!object) return;
    std::unique_ptr<TaskBarAction> action;
    KrImNode* target = nullptr;
    switch (m_task->getType()) {
    case Task::SimpleSprite:
        return;
    case Task::PlaceObjectOnMatchingContour:
        action = std::make_unique<PlaceOnContourAction>(object);
        target = getObjectIcon(object->getName());
        break;
    case Task::PlaceObjectInsteadOfMatchingConrour:
        action = std::make_unique<PlaceInsteadOfContourAction>(object);
        target = getObjectIcon(object->getName());
        break;
    case Task::RemoveMatchingContour:
        action = std::make_unique<RemoveObjectAction>(object);
        target = getContourIcon(object->getName());
        break;
    }
    object->setWaitLock(true);
    TaskBarAction* pending = action.get();
    m_pending.push_back(std::move(action));
    // A flight that can never land would keep the object waiting for good,
    // and the scene saves only once every object is idle.
    if (!target || !m_scene || !m_scene->startFlyOut(object, this, target->X(0), target->Y(0), pending)) {
        log_line(DEBUG()) << "TaskHint::putItem - object <" << object->getName()
                          << "> cannot fly to the task bar; it lands at once";
        const auto found = std::find_if(m_pending.begin(), m_pending.end(),
                                        [pending](const auto& held) { return held.get() == pending; });
        std::unique_ptr<TaskBarAction> landed = std::move(*found);
        m_pending.erase(found);
        landed->applyOnce(m_scene, this);
    }
}

void TaskHint::forceFinish(HiddenObject* object)
{
    // By index: an action may hand another object over, which appends here.
    for (std::size_t i = 0; i < m_pending.size(); ++i)
        if (m_pending[i]->getObject() == object) m_pending[i]->applyOnce(m_scene, this);
}

void TaskHint::onAnimationEvent(AnimationEvent event)
{
    if (event.getName() != AnimationEvent::ANIMATION_FINISHED || !m_scene) return;
    auto* landed = static_cast<TaskBarAction*>(m_scene->endFlyOut(event.getNode()));
    const auto found = std::find_if(m_pending.begin(), m_pending.end(),
                                    [landed](const auto& held) { return held.get() == landed; });
    if (!landed || found == m_pending.end()) {
        log_line(WARNING()) << "TaskHint::onAnimationEvent - a flight ended that no pending action knows";
        return;
    }
    std::unique_ptr<TaskBarAction> action = std::move(*found);
    m_pending.erase(found);
    action->applyOnce(m_scene, this);
}

std::shared_ptr<ObjectGroupAction> TaskHint::findGroup(const std::string& componentName) const
{
    const auto found = m_componentIndex.find(componentName);
    return found == m_componentIndex.end() ? nullptr : found->second;
}

bool TaskHint::isLastTask() const
{
    return m_bar && m_bar->isLastTask(m_task);
}

void TaskHint::saveIcons(TiXmlElement& parent, const char* elementName, const IconMap& icons) const
{
    for (const auto& [name, icon] : icons) {
        TiXmlElement element(elementName);
        element.SetAttribute("name", name);
        element.SetAttribute("visible", icon->IsVisible(0) ? 1 : 0);
        element.SetDoubleAttribute("x", icon->X(0));
        element.SetDoubleAttribute("y", icon->Y(0));
        if (KrTextBox* box = icon->ToTextBox()) element.SetAttribute("text", box->Text());
        parent.InsertEndChild(element);
    }
}

TiXmlElement* TaskHint::saveState() const
{
    auto* element = new TiXmlElement("TaskHint");
    saveIcons(*element, "ContourIcon", m_contourIcons);
    saveIcons(*element, "ObjectIcon", m_objectIcons);
    for (const auto& group : m_groups) element->LinkEndChild(group->saveState());
    return element;
}

void TaskHint::loadIcons(const TiXmlElement& parent, const char* elementName, const IconMap& icons)
{
    for (const TiXmlElement* saved = parent.FirstChildElement(elementName); saved;
         saved = saved->NextSiblingElement(elementName)) {
        const char* name = saved->Attribute("name");
        KrImNode* icon = name ? findIcon(icons, name) : nullptr;
        if (!icon) {
            log_line(WARNING()) << "TaskHint::loadState - task <" << m_task->getId() << "> has no "
                                << elementName << " <" << (name ? name : "") << ">";
            continue;
        }
        const char* visible = saved->Attribute("visible");
        icon->SetVisible(visible && std::string(visible) == "1", KR_ALL_WINDOWS);
        double x = 0.0;
        double y = 0.0;
        saved->QueryDoubleAttribute("x", &x);
        saved->QueryDoubleAttribute("y", &y);
        icon->SetPos(static_cast<float>(x), static_cast<float>(y), KR_ALL_WINDOWS);
        const char* text = saved->Attribute("text");
        if (KrTextBox* box = icon->ToTextBox(); box && text) box->SetTextMultiLine(text);
    }
}

void TaskHint::loadState(const TiXmlElement& element)
{
    loadIcons(element, "ContourIcon", m_contourIcons);
    loadIcons(element, "ObjectIcon", m_objectIcons);
    for (const TiXmlElement* saved = element.FirstChildElement("ObjectGroup"); saved;
         saved = saved->NextSiblingElement("ObjectGroup")) {
        const char* name = saved->Attribute("name");
        const auto group = std::find_if(m_groups.begin(), m_groups.end(), [name](const auto& held) {
            return name && held->getName() == name;
        });
        if (group == m_groups.end()) {
            log_line(WARNING()) << "TaskHint::loadState - task <" << m_task->getId()
                                << "> has no object group <" << (name ? name : "") << ">";
            continue;
        }
        (*group)->loadState(*saved);
    }
}
