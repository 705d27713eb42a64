#include "scenes/Effect.h"

Effect::~Effect()
{
    DeletionWatch::nodeDeleted(m_watch);
}

void Effect::UpdateAnimation(float dt)
{
    DeletionWatch watch(m_watch);
    KrImNode::UpdateAnimation(dt);
    if (!watch.deleted()) execute(dt);
}

void Effect::HandleCommand(const std::string& command)
{
    runTaskCommand(*this, command);
}

bool Effect::runTaskCommand(TimedTask& task, const std::string& command)
{
    if (command == "start" || command == "show") {
        task.start();
    } else if (command == "stop" || command == "hide") {
        task.stop();
    } else if (command == "restart") {
        task.stop();
        task.start();
    } else {
        return false;
    }
    return true;
}
