// The background music: track changes, the fade-out, and tracks that cannot
// be played, on a layer that records instead of playing.
#include "tests/support/RecordingSoundSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace soundtest {
namespace {

using SoundManagerMusicTest = SoundManagerFixture;

const std::string kFirst = "data/sound/first.ogg";
const std::string kSecond = "data/sound/second.ogg";

// The step sizes land the fade exactly on zero, or go past it.
class SoundManagerFadeTest : public SoundManagerFixture, public testing::WithParamInterface<float> {};

TEST_P(SoundManagerFadeTest, LowersTheOldTrackLinearlyThenStartsTheNewAtFullMusicVolume)
{
    const float period = 2.0f;
    const float step = GetParam();
    writeConfig("bgMusicFadePeriod=2.0\n");
    writeSettings("VolumeMusic=0.8\n");
    SoundManager& sound = start();
    sound.setBgMusic("first.ogg");
    ASSERT_EQ(journal.playing(kFirst).size(), 1u);
    EXPECT_EQ(journal.plays[0].loopCount, -1);
    EXPECT_FLOAT_EQ(journal.plays[0].volume, 0.8f);

    sound.setBgMusic("second.ogg");
    EXPECT_FLOAT_EQ(journal.plays[0].volume, 0.8f) << "the fade began before any time passed";
    float timer = period;
    int steps = 0;
    while (timer - step > 0.0f) {
        sound.update(step);
        ++steps;
        timer -= step;
        ASSERT_EQ(journal.playing(kFirst).size(), 1u) << "after " << steps << " steps";
        EXPECT_NEAR(journal.plays[0].volume, 0.8f * timer / period, 1e-4f) << steps;
        EXPECT_TRUE(journal.playing(kSecond).empty()) << "the new track did not wait";
    }
    sound.update(step);

    EXPECT_TRUE(journal.playing(kFirst).empty());
    EXPECT_EQ(journal.count("release " + kFirst), 1) << "the old track was not released";
    ASSERT_EQ(journal.playing(kSecond).size(), 1u);
    EXPECT_EQ(journal.plays.back().loopCount, -1);
    EXPECT_FLOAT_EQ(journal.plays.back().volume, 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Steps, SoundManagerFadeTest, testing::Values(0.25f, 0.04f, 0.3f, 5.0f));

// The new track waits for the old one's fade-out: a fade period beyond any
// fade would keep it waiting for good.
TEST_F(SoundManagerMusicTest, TheFadePeriodIsBoundedWithAWarning)
{
    struct Case {
        const char* config;
        float period;
        const char* warning;
    } cases[] = {
        {"bgMusicFadePeriod=1e20\n", 60.0f,
         "<1e20> in <data\\config.ini> is outside 0..60, using 60"},
        {"bgMusicFadePeriod=-2\n", 0.0f, "<-2> in <data\\config.ini> is outside 0..60, using 0"},
        {"bgMusicFadePeriod=slow\n", 0.0f, "<slow> in <data\\config.ini> is not a number, using 0"},
    };
    for (const Case& c : cases) {
        writeConfig(c.config);
        log.clear();
        journal = SoundJournal();
        SoundManager& sound = start();
        EXPECT_EQ(
            log.linesOf("WARNING"),
            std::vector<std::string>{std::string("Config: <bgMusicFadePeriod> = ") + c.warning})
            << c.config;
        sound.setBgMusic("first.ogg");
        sound.setBgMusic("second.ogg");
        for (float time = 0.5f; time < c.period; time += 0.5f) sound.update(0.5f);
        EXPECT_EQ(journal.playing(kSecond).empty(), c.period > 0.0f) << c.config;
        sound.update(0.5f);
        EXPECT_EQ(journal.playing(kSecond).size(), 1u) << c.config;
        sound.shutdown();
    }
}

TEST_F(SoundManagerMusicTest, TheSameTrackTwiceDoesNotRestartIt)
{
    SoundManager& sound = start();
    sound.setBgMusic("first.ogg");
    sound.update(0.04f);
    sound.setBgMusic("first.ogg");
    sound.update(0.04f);

    EXPECT_EQ(journal.count("play " + kFirst), 1);
    EXPECT_EQ(journal.playing(kFirst).size(), 1u);
}

TEST_F(SoundManagerMusicTest, WithoutAFadePeriodTheTrackChangesAtOnce)
{
    writeSettings("VolumeMusic=0.6\n");
    SoundManager& sound = start();
    sound.setBgMusic("first.ogg");
    sound.setBgMusic("second.ogg");

    EXPECT_TRUE(journal.playing(kFirst).empty());
    EXPECT_EQ(journal.count("release " + kFirst), 1);
    ASSERT_EQ(journal.playing(kSecond).size(), 1u);
    EXPECT_FLOAT_EQ(journal.plays.back().volume, 0.6f);
}

TEST_F(SoundManagerMusicTest, AnEmptyNameFadesTheMusicOutAndStartsNothing)
{
    writeConfig("bgMusicFadePeriod=0.5\n");
    SoundManager& sound = start();
    sound.setBgMusic("first.ogg");
    sound.setBgMusic("");
    sound.update(0.25f);
    EXPECT_EQ(journal.playing(kFirst).size(), 1u);

    for (int i = 0; i < 10; ++i) sound.update(0.25f);
    EXPECT_TRUE(journal.playing(kFirst).empty());
    EXPECT_EQ(journal.liveSounds, 5) << "only the interface sounds stay loaded";
    EXPECT_EQ(journal.plays.size(), 1u);
}

TEST_F(SoundManagerMusicTest, TheMusicVolumeScalesTheFadingTrack)
{
    writeConfig("bgMusicFadePeriod=1.0\n");
    SoundManager& sound = start();
    sound.setBgMusic("first.ogg");
    sound.setVolumeMusic(1.0f);
    EXPECT_FLOAT_EQ(journal.plays[0].volume, 1.0f);

    sound.setBgMusic("second.ogg");
    sound.update(0.75f);
    sound.setVolumeMusic(0.4f);
    EXPECT_FLOAT_EQ(journal.plays[0].volume, 0.25f * 0.4f);
}

// A track that cannot be had is tried once per request, not once per frame,
// and leaves nothing loaded behind.
TEST_F(SoundManagerMusicTest, ATrackThatFailsIsNotRetriedUntilAnotherTrackIsWanted)
{
    struct Case {
        const char* name;
        bool loads;
    } cases[] = {{"missing", false}, {"unplayable", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager.reset();
        journal = SoundJournal();
        journal.missingFiles = {kFirst};
        if (c.loads) journal.missingFiles.clear();
        journal.unplayable = {kFirst};
        SoundManager& sound = start();

        sound.setBgMusic("first.ogg");
        for (int i = 0; i < 50; ++i) sound.update(0.04f);
        EXPECT_EQ(journal.count("create " + kFirst), 1);
        EXPECT_EQ(journal.liveSounds, 5);

        sound.setBgMusic("second.ogg");
        EXPECT_EQ(journal.playing(kSecond).size(), 1u);
        sound.setBgMusic("first.ogg");
        sound.update(0.04f);
        EXPECT_EQ(journal.count("create " + kFirst), 2) << "the next request did not try again";
        EXPECT_EQ(journal.liveSounds, 5);
    }
}

}  // namespace
}  // namespace soundtest
