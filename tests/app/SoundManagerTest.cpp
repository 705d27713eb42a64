// The sound manager's start, interface sounds, volumes, mute and shut-down,
// on a layer that records instead of playing.
#include "tests/support/RecordingSoundSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace soundtest {
namespace {

using SoundManagerTest = SoundManagerFixture;

const std::vector<std::string> kIfacePaths = {
    "data/sound/iface/Button_default_onPress.ogg", "data/sound/iface/Button_default_onMouseIn.ogg",
    "data/sound/iface/scheme_fly.ogg", "data/sound/iface/tooltip.ogg", "data/sound/iface/bone.ogg"};

TEST_F(SoundManagerTest, StartsTheSystemWithItsChannelsAndLoadsTheFiveInterfaceSounds)
{
    start();

    std::vector<std::string> expected = {"init 100"};
    for (const std::string& path : kIfacePaths) expected.push_back("create " + path);
    EXPECT_EQ(journal.calls, expected);
    EXPECT_EQ(logged("DEBUG: FMOD system created successfully"), 1);
    EXPECT_EQ(logged("DEBUG: FMOD system inited successfully"), 1);
}

TEST_F(SoundManagerTest, ReadsTheVolumesFromTheSettingsWithinZeroToOne)
{
    const std::string file = "> in <" + settingsFile + "> ";
    struct Case {
        const char* settings;
        float fx;
        float music;
        std::vector<std::string> warnings;
    } cases[] = {
        {"", 0.5f, 0.5f, {}},
        {"VolumeFX=0.25\nVolumeMusic=0.75\n", 0.25f, 0.75f, {}},
        {"VolumeFX=1.5\nVolumeMusic=-2\n",
         1.0f,
         0.0f,
         {"Config: <VolumeFX> = <1.5" + file + "is outside 0..1, using 1",
          "Config: <VolumeMusic> = <-2" + file + "is outside 0..1, using 0"}},
        {"VolumeFX=loud\nVolumeMusic=\n",
         0.5f,
         0.5f,
         {"Config: <VolumeFX> = <loud" + file + "is not a number, using 0.5",
          "Config: <VolumeMusic> = <" + file + "is not a number, using 0.5"}},
        {"VolumeMusic=1e308\n",
         0.5f,
         1.0f,
         {"Config: <VolumeMusic> = <1e308" + file + "is outside 0..1, using 1"}},
    };
    for (const Case& c : cases) {
        writeSettings(c.settings);
        log.clear();
        SoundManager& sound = start();
        EXPECT_FLOAT_EQ(sound.getVolumeFx(), c.fx) << c.settings;
        EXPECT_FLOAT_EQ(sound.getVolumeMusic(), c.music) << c.settings;
        EXPECT_EQ(log.linesOf("WARNING"), c.warnings) << c.settings;
    }
}

TEST_F(SoundManagerTest, PlaysInterfaceSoundsByNameAtTheEffectsVolume)
{
    writeSettings("VolumeFX=0.3\n");
    journal.missingFiles = {"data/sound/iface/bone.ogg"};
    SoundManager& sound = start();
    EXPECT_EQ(logged("WARNING: Can't load sound data/sound/iface/bone.ogg"), 1);

    for (const char* name : {"tooltip", "bone", "Tooltip", "no such sound", ""})
        sound.playIfaceSound(name);
    sound.playIfaceSound("scheme_fly");

    ASSERT_EQ(journal.plays.size(), 2u);
    EXPECT_EQ(journal.plays[0].path, "data/sound/iface/tooltip.ogg");
    EXPECT_EQ(journal.plays[1].path, "data/sound/iface/scheme_fly.ogg");
    for (const SoundJournal::Play& play : journal.plays) {
        EXPECT_EQ(play.loopCount, 0);
        EXPECT_FLOAT_EQ(play.volume, 0.3f);
    }
}

TEST_F(SoundManagerTest, LoadedSoundsPlayAtTheEffectsVolumeWithTheirLoopCount)
{
    SoundManager& sound = start();
    sound.setVolumeFx(0.6f);
    SoundManager::Sound* door = sound.loadSound("door.wav");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->path(), "data/sound/door.wav");

    SoundManager::SoundChannel once = sound.playSound(door);
    SoundManager::SoundChannel looped = sound.playSound(door, -1);
    ASSERT_TRUE(once && looped);
    ASSERT_EQ(journal.plays.size(), 2u);
    EXPECT_EQ(journal.plays[0].loopCount, 0);
    EXPECT_EQ(journal.plays[1].loopCount, -1);
    EXPECT_FLOAT_EQ(journal.plays[1].volume, 0.6f);

    bool playing = false;
    EXPECT_EQ(looped.stop(), SoundResult::Ok);
    EXPECT_EQ(looped.isPlaying(&playing), SoundResult::InvalidHandle);
    EXPECT_EQ(once.isPlaying(&playing), SoundResult::Ok);
    door->release();
}

TEST_F(SoundManagerTest, AFileThatCannotBeLoadedWarnsAndStaysSilent)
{
    journal.missingFiles = {"data/sound/missing.ogg"};
    SoundManager& sound = start();

    EXPECT_EQ(sound.loadSound("missing.ogg"), nullptr);
    EXPECT_EQ(logged("WARNING: Can't load sound data/sound/missing.ogg: File not found."), 1);
    EXPECT_FALSE(sound.playSound(nullptr));
    EXPECT_TRUE(journal.plays.empty());
}

TEST_F(SoundManagerTest, AVolumeIsClampedAndBothAreSavedOnlyWhenItChanges)
{
    writeSettings("VolumeFX=0.5\nVolumeMusic=0.5\n");
    SoundManager& sound = start();

    sound.setVolumeFx(1.5f);
    EXPECT_FLOAT_EQ(sound.getVolumeFx(), 1.0f);
    EXPECT_EQ(settings(), "[Config]\nVolumeFX=1\nVolumeMusic=0.5\n");

    std::remove(settingsFile.c_str());
    sound.setVolumeFx(1.0f);
    sound.setVolumeFx(7.0f);
    sound.setVolumeMusic(0.5f);
    EXPECT_EQ(settings(), "") << "an unchanged volume was saved";

    sound.setVolumeMusic(-0.5f);
    EXPECT_FLOAT_EQ(sound.getVolumeMusic(), 0.0f);
    EXPECT_EQ(settings(), "[Config]\nVolumeFX=1\nVolumeMusic=0\n");
    EXPECT_EQ(
        log.linesOf("WARNING"),
        (std::vector<std::string>{"SoundManager::setVolumeFx: 1.5 is outside 0..1, 1 taken",
                                  "SoundManager::setVolumeFx: 7 is outside 0..1, 1 taken",
                                  "SoundManager::setVolumeMusic: -0.5 is outside 0..1, 0 taken"}));
}

// A NaN would pass the clamp, and the player's volume would be saved as
// "nan": it is no volume, and changes nothing.
TEST_F(SoundManagerTest, AVolumeThatIsNoNumberChangesNothing)
{
    writeSettings("VolumeFX=0.25\nVolumeMusic=0.75\n");
    SoundManager& sound = start();
    SoundManager::Sound* door = sound.loadSound("door.wav");
    ASSERT_NE(door, nullptr);
    sound.setBgMusic("theme.ogg");
    log.clear();

    sound.setVolumeFx(std::nanf(""));
    sound.setVolumeMusic(-std::nanf(""));
    EXPECT_FLOAT_EQ(sound.getVolumeFx(), 0.25f);
    EXPECT_FLOAT_EQ(sound.getVolumeMusic(), 0.75f);
    EXPECT_EQ(settings(), "[Config]\nVolumeFX=0.25\nVolumeMusic=0.75\n");
    sound.playSound(door);
    ASSERT_EQ(journal.plays.size(), 2u);
    EXPECT_FLOAT_EQ(journal.plays[0].volume, 0.75f) << "the music plays on as it was";
    EXPECT_FLOAT_EQ(journal.plays[1].volume, 0.25f);
    EXPECT_EQ(log.linesOf("WARNING"),
              (std::vector<std::string>{
                  "SoundManager::setVolumeFx: nan is no volume, 0.25 is kept",
                  "SoundManager::setVolumeMusic: -nan is no volume, 0.75 is kept"}));
    door->release();
}

TEST_F(SoundManagerTest, PlayingChannelsKeepTheirVolumeWhenTheEffectsVolumeChanges)
{
    SoundManager& sound = start();
    sound.playIfaceSound("tooltip");
    sound.setVolumeFx(0.9f);
    ASSERT_EQ(journal.plays.size(), 1u);
    EXPECT_FLOAT_EQ(journal.plays[0].volume, 0.5f);
}

TEST_F(SoundManagerTest, MuteSilencesEverythingAndUnmuteRestoresFullMasterVolume)
{
    writeSettings("VolumeFX=0.2\nVolumeMusic=0.4\n");
    SoundManager& sound = start();
    sound.setBgMusic("theme.ogg");
    sound.playIfaceSound("tooltip");

    sound.mute();
    EXPECT_FLOAT_EQ(journal.masterVolume, 0.0f);
    EXPECT_EQ(journal.playing("data/sound/theme.ogg").size(), 1u) << "muting stopped the music";

    sound.unmute();
    EXPECT_FLOAT_EQ(journal.masterVolume, 1.0f);
    EXPECT_FLOAT_EQ(journal.plays[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(journal.plays[1].volume, 0.2f);
}

TEST_F(SoundManagerTest, WithoutASoundSystemEverythingIsSilent)
{
    struct Case {
        const char* name;
        bool created;
        const char* error;
    } cases[] = {
        {"not created", false, "ERROR: Could not create FMOD system: No audio driver could be started."},
        {"not initialised", true, "ERROR: Could not init FMOD system: The audio output could not be opened."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        manager.reset();
        journal = SoundJournal();
        journal.initResult = SoundResult::OutputFailed;
        manager = std::make_unique<SoundManager>([&](std::unique_ptr<SoundSystem>* system) {
            if (!c.created) return SoundResult::NoDriver;
            *system = std::make_unique<RecordingSoundSystem>(journal);
            return SoundResult::Ok;
        });

        EXPECT_FALSE(manager->init());
        EXPECT_EQ(logged(c.error), 1);
        EXPECT_FALSE(journal.systemAlive);
        manager->setBgMusic("theme.ogg");
        manager->update(0.04f);
        manager->playIfaceSound("tooltip");
        EXPECT_EQ(manager->loadSound("door.wav"), nullptr);
        manager->mute();
        manager->shutdown();
        EXPECT_FLOAT_EQ(manager->getVolumeFx(), 0.5f);
        EXPECT_EQ(journal.calls, c.created ? std::vector<std::string>{"init 100"}
                                           : std::vector<std::string>{});
    }
}

TEST_F(SoundManagerTest, ShutDownReleasesEverySoundAndClosesTheSystem)
{
    struct Case {
        SoundResult close;
        const char* line;
    } cases[] = {
        {SoundResult::Ok, "DEBUG: FMOD system closed successfully"},
        {SoundResult::NotInitialized,
         "ERROR: Could not close FMOD system: The sound system is not initialized."},
    };
    for (const Case& c : cases) {
        log.clear();
        manager.reset();
        journal = SoundJournal();
        journal.closeResult = c.close;
        SoundManager& sound = start();
        sound.setBgMusic("theme.ogg");
        sound.playIfaceSound("bone");

        sound.shutdown();
        EXPECT_EQ(journal.liveSounds, 0);
        EXPECT_EQ(journal.calls.back(), "close");
        EXPECT_FALSE(journal.systemAlive);
        EXPECT_EQ(logged(c.line), 1);
        EXPECT_EQ(logged("DEBUG: FMOD system release successfully"), 1);

        sound.update(0.04f);
        sound.playIfaceSound("bone");
        EXPECT_EQ(journal.plays.size(), 2u);
    }
}

}  // namespace
}  // namespace soundtest
