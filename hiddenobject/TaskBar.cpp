#include "hiddenobject/TaskBar.h"

#include "hiddenobject/HiddenObject.h"

TaskBar::TaskBar(HiddenObjectHost&) {}

TaskBar::~TaskBar() = default;

bool TaskBar::load(const TiXmlElement*)
{
    return true;
}

void TaskBar::startTask() {}

void TaskBar::checkCurrentTask() {}

void TaskBar::update(float) {}

void TaskBar::saveState(TiXmlElement&) const {}

void TaskBar::loadState(const TiXmlElement&) {}

// Without a bar to fly to, the object is there at once.
void TaskBar::putItem(HiddenObject* object)
{
    if (object) object->setWaitLock(false);
}

void TaskBar::forceFinish(HiddenObject* object)
{
    if (object) object->setWaitLock(false);
}
