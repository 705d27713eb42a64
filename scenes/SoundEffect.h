#pragma once

#include "app/SoundManager.h"
#include "scenes/Effect.h"

#include <memory>
#include <string>

// Plays a sound from "data/sound/" while its task runs: once, ending the
// task when the sound ends, or looped until the task is stopped.
class SoundEffect : public Effect {
public:
    // Plays through the game's sound manager.
    SoundEffect();
    // Plays through sounds (null: silent).
    explicit SoundEffect(SoundManager* sounds);
    // Stops the sound and lets go of it.
    ~SoundEffect() override;

    // The node's attributes, then `resource` (the sound's file name,
    // required) and `cycled` (non-zero: loop). A sound that cannot be loaded
    // leaves the effect as it was.
    void LoadFromXML(const TiXmlElement* element, KrResourceVault* vault) override;

    // Plays the sound, stopping a play of it still running.
    bool start() override;
    // Done once the sound has ended, or when there is nothing playing.
    bool step(float dt) override;
    void stop() override;

    const std::string& getResource() const { return m_resource; }
    bool isCycled() const { return m_cycled; }
    bool hasSound() const { return m_sound != nullptr; }
    const SoundManager::SoundChannel& getChannel() const { return m_channel; }

private:
    void stopChannel();

    SoundManager* m_sounds;
    std::string m_resource;
    // Released when the last holder lets go.
    std::shared_ptr<SoundManager::Sound> m_sound;
    bool m_cycled = false;
    SoundManager::SoundChannel m_channel;
};
