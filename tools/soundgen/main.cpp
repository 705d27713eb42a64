// soundgen: synthesises one of the demo's sounds and writes it as Ogg Vorbis.
//
//   soundgen SOUND OUTPUT
//
// SOUND is one of:
//   theme    the background music: a 30 s tune of twelve bars that loops
//            without a seam (every note's tail wraps round to the start)
//   press    a button press: a short click
//   mousein  the pointer entering a button: a soft tick
//   fly      an object flying to its place: a rising whoosh ending in a chime
//   tooltip  a tooltip appearing: two quiet bell notes
//   bone     a wooden knock
//
// Everything is computed from fixed numbers, so every build writes the same
// sounds.
#include "tools/soundgen/OggVorbisWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

double midiFrequency(int note)
{
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// The same noise on every run.
class Noise {
public:
    double next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<double>(m_state >> 8) / (1u << 23) - 1.0;
    }

private:
    std::uint32_t m_state = 12345u;
};

// A bell: frequency modulation whose brightness dies away faster than the tone.
double bell(double frequency, double t, double decay)
{
    const double index = 2.0 * std::exp(-t * 6.0);
    return std::sin(2 * kPi * frequency * t + index * std::sin(2 * kPi * 2 * frequency * t)) *
           std::exp(-t * decay);
}

// Mono or stereo samples of a fixed length; with wrap, what is added past the
// end continues from the start, so the sound loops without a seam.
class Track {
public:
    Track(double seconds, int channels, bool wrap)
        : m_channels(channels), m_frames(static_cast<std::size_t>(seconds * kRate)), m_wrap(wrap),
          m_samples(m_frames * channels, 0.0f)
    {
    }

    // Adds voice(t) from start for length seconds, panned from -1 (left) to 1.
    void add(double start, double length, double pan, const std::function<double(double)>& voice)
    {
        const auto first = static_cast<std::size_t>(start * kRate);
        const auto count = static_cast<std::size_t>(length * kRate);
        const double left = std::sqrt((1.0 - pan) / 2.0);
        const double right = std::sqrt((1.0 + pan) / 2.0);
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t frame = first + i;
            if (frame >= m_frames) {
                if (!m_wrap) break;
                frame %= m_frames;
            }
            const double value = voice(static_cast<double>(i) / kRate);
            if (m_channels == 1) {
                m_samples[frame] += static_cast<float>(value);
            } else {
                m_samples[frame * 2] += static_cast<float>(value * left);
                m_samples[frame * 2 + 1] += static_cast<float>(value * right);
            }
        }
    }

    // A quiet echo of each channel, a little later on the right than on the left.
    void echo(double gain)
    {
        const std::vector<float> dry = m_samples;
        for (int c = 0; c < m_channels; ++c) {
            const auto delay = static_cast<std::size_t>((0.23 + 0.08 * c) * kRate);
            for (std::size_t frame = 0; frame < m_frames; ++frame) {
                if (frame < delay && !m_wrap) continue;
                const std::size_t from = (frame + m_frames - delay) % m_frames;
                m_samples[frame * m_channels + c] += static_cast<float>(gain) * dry[from * m_channels + c];
            }
        }
    }

    // Scales the loudest sample to peak.
    const std::vector<float>& normalised(float peak)
    {
        float loudest = 0.0f;
        for (float s : m_samples) loudest = std::max(loudest, std::fabs(s));
        if (loudest > 0.0f)
            for (float& s : m_samples) s *= peak / loudest;
        return m_samples;
    }

    int channels() const { return m_channels; }

private:
    int m_channels;
    std::size_t m_frames;
    bool m_wrap;
    std::vector<float> m_samples;
};

struct Note {
    double beats;
    int midi;  // 0: a rest
};

struct Chord {
    int root;  // MIDI note of the bass
    bool minor;
};

Track theme()
{
    constexpr double beat = 60.0 / 96.0;
    constexpr int barBeats = 4;
    const std::vector<Chord> chords = {{48, false}, {45, true}, {41, false}, {43, false},
                                       {48, false}, {40, true}, {41, false}, {43, false},
                                       {45, true},  {41, false}, {38, true}, {43, false}};
    const std::vector<std::vector<Note>> melody = {
        {{1, 76}, {1, 79}, {1, 81}, {1, 79}}, {{2, 76}, {1, 72}, {1, 74}},
        {{1, 72}, {1, 69}, {2, 72}},          {{3, 74}, {1, 0}},
        {{1, 79}, {1, 76}, {1, 79}, {1, 84}}, {{2, 83}, {2, 79}},
        {{1, 81}, {1, 77}, {1, 76}, {1, 74}}, {{2, 74}, {1, 71}, {1, 74}},
        {{1, 72}, {1, 76}, {2, 81}},          {{1, 79}, {1, 77}, {2, 76}},
        {{1, 74}, {1, 77}, {1, 81}, {1, 79}}, {{2, 79}, {1, 74}, {1, 71}},
    };
    Track track(chords.size() * barBeats * beat, 2, true);

    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const double barStart = bar * barBeats * beat;
        const Chord& chord = chords[bar];
        const double bass = midiFrequency(chord.root);
        for (int b : {0, 2}) {
            track.add(barStart + b * beat, 2.0, 0.0, [bass](double t) {
                return 0.30 * (std::sin(2 * kPi * bass * t) + 0.3 * std::sin(4 * kPi * bass * t)) *
                       std::min(1.0, t / 0.01) * std::exp(-t * 2.5);
            });
        }
        const int third = chord.minor ? 3 : 4;
        const int pattern[] = {0, third, 7, 12, 7, third, 7, 12};
        for (int i = 0; i < 8; ++i) {
            const double frequency = midiFrequency(chord.root + 24 + pattern[i]);
            track.add(barStart + i * beat / 2, 1.5, i % 2 ? 0.5 : -0.5,
                      [frequency](double t) { return 0.10 * bell(frequency, t, 4.0); });
        }
        double at = barStart;
        for (const Note& note : melody[bar]) {
            const double length = note.beats * beat;
            if (note.midi != 0) {
                const double frequency = midiFrequency(note.midi);
                track.add(at, length + 1.0, 0.1, [frequency, length](double t) {
                    const double vibrato = t > 0.2 ? 0.003 * std::sin(2 * kPi * 5.0 * t) : 0.0;
                    const double phase = 2 * kPi * frequency * t * (1.0 + vibrato);
                    const double release = t > length ? std::exp(-(t - length) / 0.08) : 1.0;
                    return 0.22 * (std::sin(phase) + 0.25 * std::sin(2 * phase) +
                                   0.1 * std::sin(3 * phase)) *
                           std::min(1.0, t / 0.03) * std::exp(-t * 0.8) * release;
                });
            }
            at += length;
        }
    }
    track.echo(0.2);
    return track;
}

Track press()
{
    Track track(0.12, 1, false);
    Noise noise;
    track.add(0.0, 0.004, 0.0, [&noise](double t) { return 0.6 * noise.next() * (1.0 - t / 0.004); });
    track.add(0.0, 0.12, 0.0, [](double t) {
        const double frequency = 600.0 + 300.0 * std::exp(-t * 40.0);
        return 0.8 * std::sin(2 * kPi * frequency * t) * std::exp(-t * 45.0);
    });
    return track;
}

Track mouseIn()
{
    Track track(0.08, 1, false);
    track.add(0.0, 0.08, 0.0, [](double t) {
        return 0.35 * std::sin(2 * kPi * 1800.0 * t) * std::min(1.0, t / 0.002) * std::exp(-t * 60.0);
    });
    return track;
}

Track fly()
{
    constexpr double whoosh = 0.45;
    Track track(0.9, 1, false);
    Noise noise;
    double low = 0.0;
    track.add(0.0, whoosh, 0.0, [&noise, &low](double t) {
        // Noise through a low-pass filter that opens as the sweep rises.
        const double cutoff = 300.0 + 2500.0 * t / whoosh;
        low += (1.0 - std::exp(-2 * kPi * cutoff / kRate)) * (noise.next() - low);
        const double hump = std::sin(kPi * t / whoosh);
        const double sweep = std::sin(2 * kPi * (400.0 * t + 1200.0 * t * t / (2 * whoosh)));
        return hump * (0.5 * low + 0.15 * sweep);
    });
    track.add(whoosh - 0.05, 0.5, 0.0, [](double t) { return 0.45 * bell(1568.0, t, 7.0); });
    return track;
}

Track tooltip()
{
    Track track(0.45, 1, false);
    track.add(0.0, 0.4, 0.0, [](double t) { return 0.3 * bell(1318.5, t, 10.0); });
    track.add(0.07, 0.38, 0.0, [](double t) { return 0.25 * bell(1975.5, t, 10.0); });
    return track;
}

Track bone()
{
    Track track(0.25, 1, false);
    Noise noise;
    track.add(0.0, 0.003, 0.0, [&noise](double t) { return 0.4 * noise.next() * (1.0 - t / 0.003); });
    track.add(0.0, 0.25, 0.0, [](double t) {
        return (0.7 * std::sin(2 * kPi * 220.0 * t) + 0.4 * std::sin(2 * kPi * 570.0 * t)) *
               std::exp(-t * 30.0);
    });
    return track;
}

}  // namespace

int main(int argc, char** argv)
{
    struct Sound {
        std::function<Track()> make;
        float peak;  // the loudest sample
    };
    const std::map<std::string, Sound> sounds = {
        {"theme", {theme, 0.7f}}, {"press", {press, 0.7f}},     {"mousein", {mouseIn, 0.35f}},
        {"fly", {fly, 0.6f}},     {"tooltip", {tooltip, 0.4f}}, {"bone", {bone, 0.7f}}};
    const auto found = argc == 3 ? sounds.find(argv[1]) : sounds.end();
    if (found == sounds.end()) {
        std::fprintf(stderr, "usage: soundgen theme|press|mousein|fly|tooltip|bone OUTPUT\n");
        return 2;
    }
    Track track = found->second.make();
    std::string error;
    if (!soundgen::writeOggVorbis(argv[2], track.normalised(found->second.peak), track.channels(),
                                  kRate, &error)) {
        std::fprintf(stderr, "soundgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
