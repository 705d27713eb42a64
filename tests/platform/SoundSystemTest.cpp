// The sound layer on the real mixer, writing its output to a file through
// SDL's disk audio driver, so the test hears what a player would.
#include "platform/sound/SoundSystem.h"

#include "tests/support/FileText.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::sound::Sound;
using platform::sound::SoundChannel;
using platform::sound::SoundResult;
using platform::sound::SoundSystem;

constexpr int kRate = 44100;
constexpr std::size_t kChunkBytes = 1024 * 4;  // one mixer chunk of 16-bit stereo
constexpr int16_t kAmplitude = 8000;

void put16(std::string& out, uint16_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void put32(std::string& out, uint32_t value)
{
    put16(out, static_cast<uint16_t>(value & 0xFFFF));
    put16(out, static_cast<uint16_t>(value >> 16));
}

// A 16-bit stereo WAV at the mixer's rate, so the mixer plays it unconverted:
// a square wave with no silent sample, frames long.
std::string squareWave(int frames)
{
    std::string out = "RIFF";
    put32(out, 36 + frames * 4);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, 2);
    put32(out, kRate);
    put32(out, kRate * 4);
    put16(out, 4);
    put16(out, 16);
    out += "data";
    put32(out, frames * 4);
    for (int i = 0; i < frames; ++i) {
        const int16_t sample = (i / 50) % 2 ? kAmplitude : -kAmplitude;
        put16(out, static_cast<uint16_t>(sample));
        put16(out, static_cast<uint16_t>(sample));
    }
    return out;
}

class SoundSystemTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(temp.path().empty());
        env.set("SDL_AUDIODRIVER", "disk");
        env.set("SDL_DISKAUDIOFILE", output.c_str());
        // Chunks follow each other every few milliseconds instead of SDL's 150.
        env.set("SDL_DISKAUDIODELAY", "5");
        ASSERT_EQ(platform::sound::createSoundSystem(&system), SoundResult::Ok);
        ASSERT_EQ(system->init(8), SoundResult::Ok);
    }

    Sound* load(const std::string& name, int frames)
    {
        testsupport::putFileText(temp.file(name), squareWave(frames));
        Sound* sound = nullptr;
        EXPECT_EQ(system->createSound(temp.file(name), &sound), SoundResult::Ok) << name;
        return sound;
    }

    SoundChannel play(Sound* sound, int loopCount)
    {
        SoundChannel channel;
        EXPECT_EQ(system->playSound(*sound, loopCount, 1.0f, &channel), SoundResult::Ok);
        return channel;
    }

    std::size_t outputSize() const
    {
        struct stat info {};
        return stat(output.c_str(), &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
    }

    // Waits until the mixer has written this much more; bounded only to
    // keep a broken driver from hanging the run.
    void waitForOutput(std::size_t bytes) const
    {
        const std::size_t target = outputSize() + bytes;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (outputSize() < target && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GE(outputSize(), target) << "the disk driver stopped writing";
    }

    void waitUntilEnded(SoundChannel channel) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        bool playing = true;
        while (channel.isPlaying(&playing) == SoundResult::Ok &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_FALSE(playing) << "the sound never ended";
    }

    // Closes the output (so the driver's file is complete) and reads it as
    // interleaved stereo samples.
    std::vector<int16_t> closeAndReadOutput()
    {
        EXPECT_EQ(system->close(), SoundResult::Ok);
        const std::string bytes = testsupport::fileText(output);
        std::vector<int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

    static std::size_t soundingFrames(const std::vector<int16_t>& samples, std::size_t from = 0)
    {
        std::size_t frames = 0;
        for (std::size_t i = from / 2 & ~std::size_t{1}; i + 1 < samples.size(); i += 2)
            frames += samples[i] != 0 || samples[i + 1] != 0;
        return frames;
    }

    testsupport::TempDir temp;
    const std::string output = temp.file("output.raw");
    testsupport::ScopedEnvironment env;
    std::unique_ptr<SoundSystem> system;
};

TEST_F(SoundSystemTest, RefusesMissingFilesAndFilesThatAreNotAudio)
{
    struct Case {
        const char* name;
        const char* contents;  // null: no file
        SoundResult expected;
    } cases[] = {
        {"missing.ogg", nullptr, SoundResult::FileNotFound},
        {"empty.ogg", "", SoundResult::Format},
        {"text.ogg", "this is not a sound at all", SoundResult::Format},
        {"header.wav", "RIFF\x24\x00\x00\x00WAVEfmt ", SoundResult::Format},
        {"vorbis.ogg", "OggS\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00", SoundResult::Format},
    };
    for (const Case& c : cases) {
        if (c.contents) testsupport::putFileText(temp.file(c.name), c.contents);
        Sound* sound = reinterpret_cast<Sound*>(1);
        EXPECT_EQ(system->createSound(temp.file(c.name), &sound), c.expected) << c.name;
        EXPECT_EQ(sound, nullptr) << c.name;
    }
}

TEST_F(SoundSystemTest, FindsFilesWhateverTheCaseOfTheirNames)
{
    testsupport::putFileText(temp.file("Tone.WAV"), squareWave(100));
    Sound* sound = nullptr;
    ASSERT_EQ(system->createSound(temp.file("tone.wav"), &sound), SoundResult::Ok);
    EXPECT_EQ(sound->path(), temp.file("tone.wav"));
    EXPECT_EQ(sound->release(), SoundResult::Ok);
}

TEST_F(SoundSystemTest, LoopCountGivenAtPlayTimeSetsHowOftenTheSoundIsHeard)
{
    constexpr int frames = 3000;
    Sound* sound = load("tone.wav", frames);
    ASSERT_NE(sound, nullptr);

    for (const int loopCount : {0, 2}) {
        SCOPED_TRACE(loopCount);
        waitUntilEnded(play(sound, loopCount));
    }
    waitForOutput(2 * kChunkBytes);

    EXPECT_EQ(soundingFrames(closeAndReadOutput()), std::size_t{frames} * (1 + 3));
}

TEST_F(SoundSystemTest, MutedOutputIsSilentWhileTheSoundGoesOnPlaying)
{
    Sound* sound = load("tone.wav", 2000);
    ASSERT_NE(sound, nullptr);

    ASSERT_EQ(system->setMasterVolume(0.0f), SoundResult::Ok);
    SoundChannel channel = play(sound, -1);
    waitForOutput(8 * kChunkBytes);
    bool playing = false;
    EXPECT_EQ(channel.isPlaying(&playing), SoundResult::Ok);
    EXPECT_TRUE(playing);
    const std::size_t mutedBytes = outputSize();

    ASSERT_EQ(system->setMasterVolume(1.0f), SoundResult::Ok);
    waitForOutput(8 * kChunkBytes);
    const std::vector<int16_t> samples = closeAndReadOutput();

    ASSERT_GE(samples.size() * 2, mutedBytes);
    EXPECT_EQ(soundingFrames({samples.begin(), samples.begin() + mutedBytes / 2}), 0u);
    EXPECT_GT(soundingFrames(samples, mutedBytes), 0u);
}

// However the first play ends, its handle must not reach the play that reuses
// its channel.
TEST_F(SoundSystemTest, AStaleHandleCannotTouchTheNextSoundOnItsChannel)
{
    enum class End { Stopped, RanOut, SoundReleased };
    for (const End end : {End::Stopped, End::RanOut, End::SoundReleased}) {
        SCOPED_TRACE(static_cast<int>(end));
        Sound* first = load("first.wav", end == End::RanOut ? 500 : 2000);
        Sound* second = load("second.wav", 2000);
        ASSERT_TRUE(first && second);

        SoundChannel stale = play(first, end == End::RanOut ? 0 : -1);
        switch (end) {
        case End::Stopped:
            ASSERT_EQ(stale.stop(), SoundResult::Ok);
            break;
        case End::RanOut:
            waitUntilEnded(stale);
            break;
        case End::SoundReleased:
            ASSERT_EQ(first->release(), SoundResult::Ok);
            first = nullptr;
            break;
        }
        SoundChannel live = play(second, -1);
        ASSERT_EQ(live.index(), stale.index()) << "the channel was not reused";

        bool playing = true;
        EXPECT_EQ(stale.isPlaying(&playing), SoundResult::InvalidHandle);
        EXPECT_FALSE(playing);
        EXPECT_EQ(stale.setVolume(0.0f), SoundResult::InvalidHandle);
        EXPECT_EQ(stale.stop(), SoundResult::InvalidHandle);

        EXPECT_EQ(live.isPlaying(&playing), SoundResult::Ok);
        EXPECT_TRUE(playing);
        const std::size_t before = outputSize();
        waitForOutput(8 * kChunkBytes);
        EXPECT_EQ(live.isPlaying(&playing), SoundResult::Ok);
        EXPECT_GT(soundingFrames(closeAndReadOutput(), before), 0u) << "the live sound went quiet";

        if (first) {
            EXPECT_EQ(first->release(), SoundResult::Ok);
        }
        EXPECT_EQ(second->release(), SoundResult::Ok);
        ASSERT_EQ(system->init(8), SoundResult::Ok);
    }
}

TEST_F(SoundSystemTest, OnlyOneSystemExistsAtATime)
{
    std::unique_ptr<SoundSystem> second;
    EXPECT_EQ(platform::sound::createSoundSystem(&second), SoundResult::AlreadyCreated);
    EXPECT_EQ(second, nullptr);

    system.reset();
    EXPECT_EQ(platform::sound::createSoundSystem(&second), SoundResult::Ok);
}

}  // namespace
