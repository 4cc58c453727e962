/*
 * Mixes notes and filtered noise into one buffer and turns the sum into scaled floats. Both forms
 * of Add step an envelope once per sample and add to what is already there, so sounds may overlap;
 * Pop, Blip and Fanfare only fill in notes for Add. Noise draws on one generator state, so the
 * order of noise calls affects the result. Finish comes last, because its gain depends on the
 * loudest sample of the whole mix.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace clipgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRelease = 0.012;  // every sound ends on a short ramp so it never clicks

// A sine by table: the generator must stay fast even in unoptimised sanitizer builds.
constexpr int kTableSize = 4096;
struct SineTable {
    // The extra entry lets Sin read v[i + 1] when i is 4095.
    double v[kTableSize + 1];
    SineTable() {
        for (int i = 0; i <= kTableSize; ++i) v[i] = std::sin(2 * kPi * i / kTableSize);
    }
};
const SineTable g_sine;

// sin(2 pi cycles)
inline double Sin(double cycles) {
    double c = cycles - static_cast<double>(static_cast<long long>(cycles));
    // The cast cuts toward zero, so a negative input leaves a negative fraction: -0.25 becomes
    // 0.75, the same point of the wave.
    if (c < 0) c += 1;
    const double x = c * kTableSize;
    const int i = static_cast<int>(x);
    const double f = x - i;
    return g_sine.v[i] + (g_sine.v[i + 1] - g_sine.v[i]) * f;
}

// partials: the decaying weights of the bell's second and third partial at this moment.
double Osc(Wave wave, double phase, double partial2, double partial3) {
    const double x = phase - static_cast<double>(static_cast<long long>(phase));
    switch (wave) {
        case Wave::Sine:
            return Sin(x);
        case Wave::Triangle:
            // Starts at 0 like the sine, peaks at 1 for x = 0.25, crosses 0 at 0.5 and reaches -1
            // at 0.75.
            return x < 0.25 ? 4 * x : (x < 0.75 ? 2 - 4 * x : 4 * x - 4);
        case Wave::Bell:
            return Sin(x) + partial2 * Sin(2.0 * x) + partial3 * Sin(3.01 * x);
    }
    return 0;
}

// Rises over attack, then falls exponentially; the last kRelease seconds ramp to zero. Stepped once
// per sample, so no exp() runs in the inner loops.
class Envelope {
public:
    // fall_ is the factor for one sample, chosen so that the level drops to 1/e, about 0.37, in
    // decay seconds. The lower bounds keep a zero attack or decay from dividing by zero.
    Envelope(double length, double attack, double decay)
        : length_(length),
          attack_(std::max(attack, 1e-4)),
          fall_(std::exp(-1.0 / (std::max(decay, 1e-4) * kSampleRate))) {}
    // t is the time since the start; calls must come once per sample, in order.
    double Next(double t) {
        if (t < 0 || t >= length_ + kRelease) return 0;
        double env;
        if (t < attack_) {
            env = t / attack_;
        } else {
            decayed_ *= fall_;
            env = decayed_;
        }
        // The decay goes on during the ramp; 6 ms after length_ the factor is 0.5.
        if (t > length_) env *= 1 - (t - length_) / kRelease;
        return env;
    }

private:
    double length_, attack_, fall_;
    double decayed_ = 1;
};

}  // namespace

// A seed of zero becomes 1, because the shifts and xors in NextNoise would stay at zero for good.
Synth::Synth(double seconds, uint32_t seed)
    : buffer_(static_cast<std::size_t>(std::llround(seconds * kSampleRate)), 0.0), state_(seed ? seed : 1) {}

// Note 69 is 440 Hz and every 12 notes double it, so 81 gives 880.
double Synth::Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

double Synth::NextNoise() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

void Synth::Add(const Note& n) {
    // A negative start begins at sample 0, while t still counts from n.start, so the front of the
    // note is cut off.
    const auto first = static_cast<std::size_t>(std::max(0.0, n.start) * kSampleRate);
    // The extra sample makes up for the fraction the cast drops; the envelope is 0 past its end. A
    // note starting beyond the buffer gives first >= last and adds nothing.
    const auto last =
        std::min(buffer_.size(), static_cast<std::size_t>((n.start + n.length + kRelease) * kSampleRate) + 1);
    const double total = n.length + kRelease;
    Envelope env(n.length, n.attack, n.decay);
    const double fall2 = std::exp(-18.0 / kSampleRate), fall3 = std::exp(-30.0 / kSampleRate);
    double phase = 0;
    // Begins at 0.35 unless the front was cut: a start of -0.1 gives 0.35 * exp(-1.8), about 0.06.
    double partial2 =
        0.35 * std::exp(-18.0 * std::max(0.0, static_cast<double>(first) / kSampleRate - n.start));
    double partial3 =
        0.18 * std::exp(-30.0 * std::max(0.0, static_cast<double>(first) / kSampleRate - n.start));
    // Partials above the band limit would fold back as harsh tones.
    const double highest = std::max(n.freq, n.freqEnd) * (1 + n.vibratoDepth);
    if (highest * 2.0 > 0.45 * kSampleRate) partial2 = 0;
    if (highest * 3.01 > 0.45 * kSampleRate) partial3 = 0;
    for (std::size_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i) / kSampleRate - n.start;
        double f = n.freqEnd > 0 ? n.freq + (n.freqEnd - n.freq) * std::clamp(t / total, 0.0, 1.0) : n.freq;
        if (n.vibratoHz > 0) f *= 1 + n.vibratoDepth * Sin(n.vibratoHz * t);
        double amp = n.amp * env.Next(t);
        // The quarter cycle puts the sine at its top for t = 0, so the sound starts at its
        // quietest: a depth of 0.4 swings between 0.6 and 1.
        if (n.tremoloHz > 0) amp *= 1 - n.tremoloDepth * 0.5 * (1 + Sin(n.tremoloHz * t + 0.25));
        buffer_[i] += amp * Osc(n.wave, phase, partial2, partial3);
        partial2 *= fall2;
        partial3 *= fall3;
        // Summed step by step, not computed as f * t, so a gliding pitch causes no jump in the
        // wave.
        phase += f / kSampleRate;
    }
}

void Synth::Add(const Noise& n) {
    const auto first = static_cast<std::size_t>(std::max(0.0, n.start) * kSampleRate);
    const auto last =
        std::min(buffer_.size(), static_cast<std::size_t>((n.start + n.length + kRelease) * kSampleRate) + 1);
    const double total = n.length + kRelease;
    // A state-variable band-pass filter turns white noise into hiss, splash or rumble.
    Envelope env(n.length, n.attack, n.decay);
    double low = 0, band = 0, f = 0;
    for (std::size_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i) / kSampleRate - n.start;
        // The sine is costly, so the cutoff moves only every 32 samples. Counting from first makes
        // the first pass set f, which would otherwise be 0 and let nothing through.
        if ((i - first) % 32 == 0) {
            const double fc = n.cutoffEnd > 0
                                  ? n.cutoff + (n.cutoffEnd - n.cutoff) * std::clamp(t / total, 0.0, 1.0)
                                  : n.cutoff;
            // The cap at a sixth of the sample rate holds f at 2 * sin(pi / 6) = 1 or below, which
            // keeps the filter from running away.
            f = 2 * std::sin(kPi * std::min(fc, kSampleRate / 6.0) / kSampleRate);
        }
        const double in = NextNoise();
        // The order matters: low takes the band of the previous sample, and high needs the new
        // low.
        low += f * band;
        const double high = in - low - n.resonance * band;
        band += f * high;
        double amp = n.amp * env.Next(t);
        if (n.tremoloHz > 0) amp *= 1 - n.tremoloDepth * 0.5 * (1 + Sin(n.tremoloHz * t + 0.25));
        buffer_[i] += amp * band;
    }
}

void Synth::Pop(double start, double freq, double amp, double length) {
    Note n;
    n.start = start;
    n.length = length;
    n.freq = freq;
    n.freqEnd = freq * 0.45;
    n.amp = amp;
    n.attack = 0.002;
    n.decay = length * 0.4;
    Add(n);
}

void Synth::Blip(double start, double freq, double amp, double length) {
    Note n;
    n.start = start;
    n.length = length;
    n.freq = freq;
    n.freqEnd = freq * 2.2;
    n.amp = amp;
    n.attack = 0.004;
    n.decay = length * 0.5;
    Add(n);
}

void Synth::Fanfare(double start, const std::vector<double>& freqs, double step, double amp) {
    for (std::size_t i = 0; i < freqs.size(); ++i) {
        Note n;
        n.start = start + step * static_cast<double>(i);
        // Longer than a step, so each note rings on into the next.
        n.length = step * 1.6;
        n.freq = freqs[i];
        n.amp = amp;
        n.wave = Wave::Triangle;
        n.attack = 0.008;
        n.decay = step * 1.5;
        Add(n);
    }
    const double chordAt = start + step * static_cast<double>(freqs.size());
    // The closing chord takes the last three notes, for five of them indices 2 to 4, or all when
    // there are fewer. An empty list adds nothing.
    for (std::size_t i = freqs.size() >= 3 ? freqs.size() - 3 : 0; i < freqs.size(); ++i) {
        Note n;
        n.start = chordAt;
        n.length = 0.7;
        n.freq = freqs[i];
        n.amp = amp * 0.6;
        n.wave = Wave::Bell;
        n.attack = 0.01;
        n.decay = 0.35;
        Add(n);
    }
}

std::vector<float> Synth::Finish(double peak, double fadeIn, double fadeOut) const {
    double loudest = 0;
    for (double s : buffer_) loudest = std::max(loudest, std::abs(s));
    // A silent buffer gets gain 0 instead of a division by zero. With a peak of 0.6 and a loudest
    // sample of 1.5 the gain is 0.4.
    const double gain = loudest > 0 ? peak / loudest : 0;
    std::vector<float> out(buffer_.size());
    const double n = static_cast<double>(buffer_.size());
    const double inFrames = std::max(1.0, fadeIn * kSampleRate);
    const double outFrames = std::max(1.0, fadeOut * kSampleRate);
    for (std::size_t i = 0; i < buffer_.size(); ++i) {
        const double x = static_cast<double>(i);
        // The smallest factor wins, so fades that overlap in a short sound do not multiply. The
        // first and last samples come out as zero.
        double g = gain * std::min({1.0, x / inFrames, (n - 1 - x) / outFrames});
        out[i] = static_cast<float>(buffer_[i] * std::max(0.0, g));
    }
    return out;
}

}  // namespace clipgen
