/*
 * Synthesises the pet's voice clips. MakeVoice finds the id in a static table and runs its recipe,
 * which mixes gliding chirps, or for the sleep loop noise and a hum, into a new Synth and returns
 * what Finish makes of it. VoiceIds lists the ids separately, and main walks that list, so a new
 * voice needs an entry in both places.
 */
#include <functional>
#include <map>
#include <string>

#include "Recipes.h"
#include "Synth.h"

namespace clipgen {
namespace {

using N = Synth::Note;

// A small round voice: a sine with a touch of vibrato, gliding between two pitches.
void Chirp(Synth& s, double start, double length, double from, double to, double amp) {
    N n;
    n.start = start;
    n.length = length;
    n.freq = from;
    n.freqEnd = to;
    n.amp = amp;
    // The cap applies from 0.1 s upwards; a shorter chirp gets a shorter attack, such as 0.015 s
    // for 0.05 s, so the rise can't use up the note.
    n.attack = std::min(0.03, length * 0.3);
    n.decay = length * 0.8;
    n.vibratoHz = 7;
    n.vibratoDepth = 0.02;
    s.Add(n);
    // Copied after n is complete, so the overtone shares its envelope and vibrato and stays an
    // octave above through the glide. For 600 to 900 Hz at 0.5 it runs from 1200 to 1800 at 0.1.
    N over = n;
    over.freq *= 2;
    over.freqEnd *= 2;
    over.amp *= 0.2;
    s.Add(over);
}

using Recipe = std::function<std::vector<float>()>;

const std::map<std::string, Recipe, std::less<>>& Recipes() {
    static const std::map<std::string, Recipe, std::less<>> recipes = {
        {"MaxCarePlay",
         [] {
             Synth s(0.8);
             for (int i = 0; i < 3; ++i) Chirp(s, 0.18 * i, 0.16, 600 + 80 * i, 900 + 100 * i, 0.5);
             return s.Finish(0.6);
         }},
        {"MaxCareClearness",
         [] {
             Synth s(0.8);
             Chirp(s, 0, 0.6, 450, 620, 0.5);
             return s.Finish(0.6);
         }},
        {"MaxCareHungry",
         [] {
             Synth s(0.9);
             Chirp(s, 0, 0.7, 640, 420, 0.5);
             return s.Finish(0.6);
         }},
        {"Refusal",
         [] {
             Synth s(0.6);
             Chirp(s, 0, 0.15, 520, 440, 0.5);
             Chirp(s, 0.22, 0.2, 500, 380, 0.5);
             return s.Finish(0.6);
         }},
        {"Wakeup",
         [] {
             Synth s(1.2);
             // The second chirp starts at 0.5 s on 640 Hz, where the first one ends, so the two
             // join into one rise and fall.
             Chirp(s, 0, 0.5, 380, 640, 0.45);
             Chirp(s, 0.5, 0.5, 640, 420, 0.4);
             return s.Finish(0.6);
         }},
        {"TouchClearness",
         [] {
             Synth s(0.7);
             for (int i = 0; i < 3; ++i) Chirp(s, 0.13 * i, 0.1, 700 + 60 * i, 820 + 60 * i, 0.45);
             return s.Finish(0.6);
         }},
        {"LowClearness",
         [] {
             Synth s(1.0);
             Chirp(s, 0, 0.8, 520, 330, 0.45);
             return s.Finish(0.55);
         }},
        {"TouchPlay1",
         [] {
             Synth s(0.4);
             Chirp(s, 0, 0.25, 560, 900, 0.5);
             return s.Finish(0.6);
         }},
        {"TouchPlay2",
         [] {
             Synth s(0.55);
             Chirp(s, 0, 0.16, 620, 820, 0.5);
             Chirp(s, 0.2, 0.2, 700, 950, 0.5);
             return s.Finish(0.6);
         }},
        {"Sleep",
         [] {
             // Loops while the pet sleeps: a slow breath in and out, silent at the seam.
             Synth s(3.0, 61);
             // One tremolo cycle at 1/3 Hz fills the 3 s exactly, and depth 1 makes it silent at
             // both ends. Change length, buffer and rate together. The tiny attack and huge decay
             // keep the envelope from adding a shape of its own.
             Synth::Noise breath;
             breath.start = 0;
             breath.length = 3.0;
             breath.cutoff = 500;
             breath.amp = 0.5;
             breath.attack = 0.0001;
             breath.decay = 100;
             breath.resonance = 0.8;
             breath.tremoloHz = 1.0 / 3.0;
             breath.tremoloDepth = 1.0;
             s.Add(breath);
             // The hum swells until 1.0 s and its note ends at 1.5, far from the seam.
             N hum;
             hum.start = 0.6;
             hum.length = 0.9;
             hum.freq = 180;
             hum.freqEnd = 150;
             hum.amp = 0.12;
             hum.attack = 0.4;
             hum.decay = 0.6;
             s.Add(hum);
             return s.Finish(0.4, 0.01, 0.02);
         }},
    };
    return recipes;
}

}  // namespace

// Each id must have a recipe under the same spelling, or main stops with an error. The views point
// at string literals, so they stay valid.
const std::vector<std::string_view>& VoiceIds() {
    static const std::vector<std::string_view> ids = {
        "MaxCarePlay",    "MaxCareClearness", "MaxCareHungry", "Refusal",    "Wakeup",
        "TouchClearness", "LowClearness",     "TouchPlay1",    "TouchPlay2", "Sleep"};
    return ids;
}

std::vector<float> MakeVoice(std::string_view id) {
    const auto& recipes = Recipes();
    auto it = recipes.find(id);
    return it == recipes.end() ? std::vector<float>{} : it->second();
}

}  // namespace clipgen
