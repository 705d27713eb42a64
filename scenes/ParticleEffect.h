#pragma once

#include "app/TimedTask.h"
#include "engine/nodes/KrParticleSystem.h"
#include "scenes/Effect.h"

#include <string>

// A particle system that emits while its task runs; once the task has ended
// the particles alive finish their lives, and none are born. Takes the
// commands of an Effect, where "hide" and "show" end and resume emission
// instead of hiding the node, and "start_if_cycled" starts only an endless
// emitter.
class ParticleEffect : public KrParticleSystem, public TimedTask {
public:
    // The particle system's attributes, with its sprite looked up in the
    // particle vault "particles.dat" and then in vault; `useEmitterLife`
    // "1" ends the task when the emitter's life ends.
    void LoadFromXML(const TiXmlElement* element, KrResourceVault* vault) override;
    using KrParticleSystem::LoadFromXML;

    ~ParticleEffect() override;

    void UpdateAnimation(float dt) override;
    void HandleCommand(const std::string& command) override;

    bool start() override;
    // One update of the particles.
    bool step(float dt) override;
    // Ends emission; the particles alive go on to the end of their lives.
    void stop() override;

    bool usesEmitterLife() const { return m_useEmitterLife; }
    void setUseEmitterLife(bool use) { m_useEmitterLife = use; }

private:
    bool m_useEmitterLife = false;
    Effect::DeletionWatch* m_watch = nullptr;
};
