#include "scenes/RunnableAction.h"

#include "engine/tarnsel/XmlValues.h"

#include <tinyxml.h>

void RunnableAction::loadFromXML(const TiXmlElement* element)
{
    int value = 0;
    if (tarnsel::readIntAttribute(element, "backgroundExecution", value)) m_backgroundExecution = value == 1;
}

void RunnableAction::reset()
{
    m_firstRun = true;
    m_done = false;
}

bool RunnableAction::step(float)
{
    return true;
}

bool RunnableAction::execute(float dt)
{
    if (m_done) return true;
    m_done = step(dt);
    m_firstRun = false;
    return m_done;
}
