#include <cmath>
#include <map>
#include <string>

#include "Recipes.h"
#include "Synth.h"

namespace clipgen {
namespace {

using N = Synth::Note;
using Z = Synth::Noise;

// How one track sounds. Every track is a whole number of bars; the samples per beat are whole, so
// the loop length is exact, and every note has died away before the end, so the seam is silent.
struct Track {
    double bpm;
    int root;            // MIDI note of the key
    int progression[4];  // chord roots in scale steps of the major scale, one per bar
    double density;      // chance of a melody note on an eighth
    bool drums;
    Wave lead;
    uint32_t seed;
    bool bubbles = false;
};

const std::map<std::string, Track, std::less<>>& Tracks() {
    static const std::map<std::string, Track, std::less<>> tracks = {
        {"Title", {84, 65, {0, 5, 3, 4}, 0.45, true, Wave::Bell, 101}},
        {"MainBGM1", {92, 67, {0, 3, 4, 0}, 0.5, true, Wave::Triangle, 202}},
        {"MainBGM2", {88, 62, {0, 5, 1, 4}, 0.45, true, Wave::Bell, 303}},
        {"MainBGM3", {96, 69, {0, 4, 5, 3}, 0.5, true, Wave::Triangle, 404}},
        {"MiniGameMating", {104, 64, {0, 3, 0, 4}, 0.6, true, Wave::Bell, 505}},
        {"MiniGameCookieTower", {108, 65, {0, 4, 5, 4}, 0.6, true, Wave::Triangle, 606}},
        {"MiniGameCardPairs", {100, 67, {0, 5, 3, 4}, 0.55, true, Wave::Bell, 707}},
        {"MiniGameFootball", {112, 62, {0, 3, 4, 4}, 0.65, true, Wave::Triangle, 808}},
        {"MiniGameHideNSeek", {98, 69, {5, 3, 0, 4}, 0.5, true, Wave::Triangle, 909}},
        {"BedRoom", {70, 60, {0, 5, 3, 4}, 0.3, false, Wave::Sine, 1010}},
        {"ShowerRoom", {96, 64, {0, 3, 4, 0}, 0.45, true, Wave::Bell, 1111, true}},
    };
    return tracks;
}

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kPentatonic[5] = {0, 2, 4, 7, 9};
constexpr int kBars = 8;

struct Rng {
    uint32_t s;
    double Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<double>(s >> 8) / 16777216.0;
    }
};

int ScaleNote(int root, int degree) {
    const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    return root + 12 * octave + kMajor[degree - 7 * octave];
}

}  // namespace

std::vector<float> MakeMusic(std::string_view id) {
    const auto& tracks = Tracks();
    auto it = tracks.find(id);
    if (it == tracks.end()) return {};
    const Track& t = it->second;
    const int samplesPerBeat = static_cast<int>(std::lround(kSampleRate * 60.0 / t.bpm));
    const double beat = static_cast<double>(samplesPerBeat) / kSampleRate;
    const int totalBeats = kBars * 4;
    Synth s(beat * totalBeats, t.seed);
    Rng rng{t.seed};
    // The last beat stays free of new notes so every tail ends inside the loop.
    const double lastOnset = beat * (totalBeats - 1);
    auto fits = [&](double start, double length) { return start + length + 0.02 <= beat * totalBeats; };

    int melody = 7;  // scale step above the root: an octave up
    for (int bar = 0; bar < kBars; ++bar) {
        const int chord = t.progression[bar % 4];
        const double barStart = bar * 4 * beat;
        const bool finalBar = bar == kBars - 1;
        // Pad: a soft triad held through the bar.
        for (int k = 0; k < 3; ++k) {
            N n;
            n.start = barStart;
            n.length = finalBar ? beat * 2.6 : beat * 3.9;
            n.freq = Synth::Midi(ScaleNote(t.root - 12, chord + 2 * k));
            n.amp = 0.07;
            n.wave = Wave::Sine;
            n.attack = beat * 0.5;
            n.decay = beat * 8;
            s.Add(n);
        }
        // Bass on beats one and three.
        for (int b : {0, 2}) {
            N n;
            n.start = barStart + b * beat;
            n.length = beat * 1.4;
            n.freq = Synth::Midi(ScaleNote(t.root - 24, chord));
            n.amp = 0.22;
            n.wave = Wave::Sine;
            n.attack = 0.01;
            n.decay = beat * 0.8;
            if (fits(n.start, n.length)) s.Add(n);
        }
        if (t.drums) {
            for (int b = 0; b < 4; ++b) {
                const double at = barStart + b * beat;
                if (at > lastOnset) break;
                if (b % 2 == 0) {
                    N kick;
                    kick.start = at;
                    kick.length = 0.14;
                    kick.freq = 110;
                    kick.freqEnd = 45;
                    kick.amp = 0.3;
                    kick.attack = 0.002;
                    kick.decay = 0.06;
                    s.Add(kick);
                }
                Z hat;
                hat.start = at + beat * 0.5;
                hat.length = 0.03;
                hat.cutoff = 6000;
                hat.amp = 0.05;
                hat.attack = 0.001;
                hat.decay = 0.012;
                hat.resonance = 1.2;
                if (fits(hat.start, hat.length)) s.Add(hat);
            }
        }
        if (t.bubbles && bar % 2 == 1) s.Blip(barStart + beat * 1.5, 500 + 60 * bar, 0.08, 0.07);
        // Melody: eighths on the pentatonic scale, wandering by small steps; the final bar rests on the root.
        for (int e = 0; e < 8; ++e) {
            const double at = barStart + e * beat * 0.5;
            if (finalBar && e > 0) break;
            const bool strong = e % 2 == 0;
            if (!finalBar && rng.Next() > t.density + (strong ? 0.2 : 0)) continue;
            if (!finalBar) melody += static_cast<int>(std::lround(rng.Next() * 4 - 2));
            melody = std::max(4, std::min(13, melody));
            const int step = finalBar ? 5 : melody;
            const int midi = t.root + 12 * (step / 5) + kPentatonic[step % 5];
            N n;
            n.start = at;
            n.length = finalBar ? beat * 2.4 : beat * (strong ? 0.9 : 0.45);
            n.freq = Synth::Midi(midi);
            n.amp = 0.16;
            n.wave = t.lead;
            n.attack = 0.012;
            n.decay = beat * (finalBar ? 1.2 : 0.5);
            n.vibratoHz = 5;
            n.vibratoDepth = 0.003;
            if (fits(n.start, n.length)) s.Add(n);
        }
    }
    return s.Finish(0.6, 0.002, 0.03);
}

}  // namespace clipgen
