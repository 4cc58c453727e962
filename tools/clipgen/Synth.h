#pragma once
#include <cstdint>
#include <vector>

namespace clipgen {

constexpr int kSampleRate = 22050;

enum class Wave { Sine, Triangle, Bell };  // Bell: a sine with soft, fast-fading upper partials

// A mono buffer that sounds are mixed into; times are in seconds. Everything is deterministic:
// noise comes from a seeded generator.
class Synth {
public:
    struct Note {
        double start = 0;
        double length = 0.2;  // attack + decay; a short release is added after it
        double freq = 440;
        double freqEnd = 0;  // 0: no glide
        double amp = 0.3;
        Wave wave = Wave::Sine;
        double attack = 0.005;
        double decay = 0.15;  // time constant of the exponential fall after the attack
        double vibratoHz = 0;
        double vibratoDepth = 0;  // fraction of the frequency
        double tremoloHz = 0;     // amplitude wobble; at depth 1 it starts (and dips) to silence
        double tremoloDepth = 0;
    };
    struct Noise {
        double start = 0;
        double length = 0.3;
        double amp = 0.2;
        double cutoff = 2000;    // band centre in Hz, swept to cutoffEnd
        double cutoffEnd = 0;    // 0: no sweep
        double resonance = 0.7;  // 0.1 sharp .. 1.4 broad
        double attack = 0.01;
        double decay = 0.2;
        double tremoloHz = 0;
        double tremoloDepth = 0;
    };

    explicit Synth(double seconds, uint32_t seed = 1);

    void Add(const Note& note);
    void Add(const Noise& noise);
    // A short falling sine blip: a soft pop.
    void Pop(double start, double freq, double amp, double length = 0.06);
    // A quick rising sine: a bubble.
    void Blip(double start, double freq, double amp, double length = 0.08);
    // Rising notes in a row, each held a little, closing on a held chord of the last three.
    void Fanfare(double start, const std::vector<double>& freqs, double step, double amp);

    // Scales so the loudest sample is peak (below full scale), then fades the ends to silence.
    std::vector<float> Finish(double peak, double fadeIn = 0.002, double fadeOut = 0.01) const;
    double Length() const { return static_cast<double>(buffer_.size()) / kSampleRate; }
    std::size_t Frames() const { return buffer_.size(); }

    static double Midi(double note);  // 69 = A4 = 440 Hz

private:
    double NextNoise();
    std::vector<double> buffer_;
    uint32_t state_;
};

}  // namespace clipgen
