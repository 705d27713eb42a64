#include "hiddenobject/TaskBar.h"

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

void TaskBar::putItem(HiddenObject*) {}

void TaskBar::forceFinish(HiddenObject*) {}
