#pragma once

// A sound layer that plays nothing and records what the sound manager asks of
// it, with a fixture that runs the manager on it in a temporary working
// folder (data/config.ini) with its own settings file.

#include "app/IniSettings.h"
#include "app/SoundManager.h"
#include "platform/sound/SoundSystem.h"
#include "tests/support/FileText.h"
#include "tests/support/RecordedLog.h"
#include "tests/support/ScopedWorkingFolder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace soundtest {

using platform::sound::Sound;
using platform::sound::SoundChannel;
using platform::sound::SoundResult;
using platform::sound::SoundSystem;

// What the layer was asked, kept by the test so it outlives the system.
struct SoundJournal {
    struct Play {
        std::string path;
        int loopCount;
        float volume;
        bool playing;
    };

    // Answers to give.
    SoundResult initResult = SoundResult::Ok;
    SoundResult closeResult = SoundResult::Ok;
    std::set<std::string> missingFiles;
    std::set<std::string> unplayable;

    std::vector<std::string> calls;
    std::vector<Play> plays;  // indexed by channel
    float masterVolume = 1.0f;
    int liveSounds = 0;
    bool systemAlive = false;

    int count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : calls) n += c == call;
        return n;
    }

    // The plays of that path still going on.
    std::vector<Play> playing(const std::string& path) const
    {
        std::vector<Play> found;
        for (const Play& play : plays)
            if (play.playing && play.path == path) found.push_back(play);
        return found;
    }
};

class RecordingSoundSystem : public SoundSystem {
public:
    explicit RecordingSoundSystem(SoundJournal& journal) : journal_(journal)
    {
        journal_.systemAlive = true;
    }
    ~RecordingSoundSystem() override { journal_.systemAlive = false; }

    SoundResult init(int maxChannels) override
    {
        journal_.calls.push_back("init " + std::to_string(maxChannels));
        return journal_.initResult;
    }
    SoundResult update() override
    {
        journal_.calls.push_back("update");
        return SoundResult::Ok;
    }
    SoundResult close() override
    {
        journal_.calls.push_back("close");
        return journal_.closeResult;
    }
    SoundResult createSound(const std::string& path, Sound** sound) override
    {
        journal_.calls.push_back("create " + path);
        *sound = nullptr;
        if (journal_.missingFiles.count(path)) return SoundResult::FileNotFound;
        *sound = new Sound(*this, path);
        ++journal_.liveSounds;
        return SoundResult::Ok;
    }
    SoundResult playSound(Sound& sound, int loopCount, float volume,
                          SoundChannel* channel) override
    {
        journal_.calls.push_back("play " + sound.path());
        *channel = SoundChannel();
        if (journal_.unplayable.count(sound.path())) return SoundResult::NoFreeChannel;
        journal_.plays.push_back({sound.path(), loopCount, volume, true});
        const int index = static_cast<int>(journal_.plays.size()) - 1;
        *channel = SoundChannel(*this, index, 1);
        return SoundResult::Ok;
    }
    SoundResult setMasterVolume(float volume) override
    {
        journal_.masterVolume = volume;
        return SoundResult::Ok;
    }
    SoundResult releaseSound(Sound* sound) override
    {
        journal_.calls.push_back("release " + sound->path());
        for (SoundJournal::Play& play : journal_.plays)
            if (play.path == sound->path()) play.playing = false;
        delete sound;
        --journal_.liveSounds;
        return SoundResult::Ok;
    }
    SoundResult stopChannel(const SoundChannel& channel) override
    {
        SoundJournal::Play* play = find(channel);
        if (!play) return SoundResult::InvalidHandle;
        journal_.calls.push_back("stop " + play->path);
        play->playing = false;
        return SoundResult::Ok;
    }
    SoundResult setChannelVolume(const SoundChannel& channel, float volume) override
    {
        SoundJournal::Play* play = find(channel);
        if (!play) return SoundResult::InvalidHandle;
        play->volume = volume;
        return SoundResult::Ok;
    }
    SoundResult isChannelPlaying(const SoundChannel& channel, bool* playing) override
    {
        *playing = find(channel) != nullptr;
        return *playing ? SoundResult::Ok : SoundResult::InvalidHandle;
    }

private:
    SoundJournal::Play* find(const SoundChannel& channel)
    {
        const int index = channel.index();
        if (index < 0 || index >= static_cast<int>(journal_.plays.size())) return nullptr;
        SoundJournal::Play& play = journal_.plays[index];
        return play.playing ? &play : nullptr;
    }

    SoundJournal& journal_;
};

class SoundManagerFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(working.entered());
        temp.makeFolder("data");
        setSettingsFile(settingsFile);
    }

    void TearDown() override
    {
        manager.reset();
        setSettingsFile("");
    }

    void writeConfig(const std::string& lines) const
    {
        testsupport::putFileText(temp.file("data/config.ini"), "[Config]\n" + lines);
    }

    void writeSettings(const std::string& lines) const
    {
        testsupport::putFileText(settingsFile, "[Config]\n" + lines);
    }

    std::string settings() const { return testsupport::fileText(settingsFile); }

    // A manager on the recording layer, initialised.
    SoundManager& start()
    {
        manager = std::make_unique<SoundManager>([this](std::unique_ptr<SoundSystem>* system) {
            *system = std::make_unique<RecordingSoundSystem>(journal);
            return SoundResult::Ok;
        });
        EXPECT_TRUE(manager->init());
        return *manager;
    }

    int logged(const std::string& start) { return static_cast<int>(log.startingWith(start).size()); }

    testsupport::RecordedLog& log = testsupport::RecordedLog::start();
    testsupport::TempDir temp;
    testsupport::ScopedWorkingFolder working{temp.path()};
    const std::string settingsFile = temp.file("settings.ini");
    SoundJournal journal;
    std::unique_ptr<SoundManager> manager;
};

}  // namespace soundtest
