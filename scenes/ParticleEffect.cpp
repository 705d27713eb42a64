#include "scenes/ParticleEffect.h"

#include "app/ResourceManager.h"
#include "app/log/Log.h"

#include <tinyxml.h>

#include <cstring>

ParticleEffect::~ParticleEffect()
{
    Effect::DeletionWatch::nodeDeleted(m_watch);
}

void ParticleEffect::LoadFromXML(const TiXmlElement* element, KrResourceVault* vault)
{
    KrResourceVault* particles = ResourceManager::getInstance()->getVault("particles.dat");
    KrParticleSystem::LoadFromXML(element, particles, vault);
    if (!element) return;
    const char* use = element->Attribute("useEmitterLife");
    if (use && std::strcmp(use, "1") == 0) {
        m_useEmitterLife = true;
        log_line(DEBUG()) << "ParticleEffect::loadFromXML - useEmitterLife enabled";
    }
}

void ParticleEffect::UpdateAnimation(float dt)
{
    Effect::DeletionWatch watch(m_watch);
    KrImNode::UpdateAnimation(dt);
    if (watch.deleted()) return;
    const bool stepped = getPhase() == Phase::Running;
    execute(dt);
    // Left standing, the sparks of an ended effect would stay on screen for
    // good.
    if (!stepped && getPhase() == Phase::Finished && ParticleCount() > 0) Update(dt);
}

void ParticleEffect::HandleCommand(const std::string& command)
{
    if (command == "start_if_cycled") {
        if (GetParameters().emitterLife == ENDLESS) start();
        return;
    }
    Effect::runTaskCommand(*this, command);
}

bool ParticleEffect::start()
{
    TimedTask::start();
    Start();
    return true;
}

bool ParticleEffect::step(float dt)
{
    Update(dt);
    return m_useEmitterLife && !(EmitterAge() > 0.0f);
}

void ParticleEffect::stop()
{
    TimedTask::stop();
    StopEmission();
}
