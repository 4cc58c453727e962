/*
 * Synthesises the interface sounds from a table with one small recipe per sound id. MakeUiSound
 * looks the id up and runs the matching lambda, which creates its own Synth, mixes in notes, pops
 * and noise, and returns the samples from Finish. Just the table is kept between calls, so a sound
 * comes out the same whichever others were made before it. Since Finish rescales to a given peak,
 * the amplitudes inside a recipe set the balance between its layers, not the final loudness.
 */
#include <functional>
#include <map>
#include <string>

#include "Recipes.h"
#include "Synth.h"

namespace clipgen {
namespace {

using N = Synth::Note;
using Z = Synth::Noise;
// freqEnd and Fanfare take Hz, so a note number has to pass through here first; Chime and Soft
// convert theirs themselves. 81, an octave above 69, gives 880.
double M(double n) {
    return Synth::Midi(n);
}

// Peak given to Finish by the fuller sounds; the quieter ones pass their own value, from 0.45 to
// 0.65.
constexpr double kUiPeak = 0.7;

// Bell note whose length follows its decay, so the tail is down to about 8% of its peak (e^-2.5)
// when the release starts. The default decay of 0.25 gives 0.625 s, and 0.02 gives a 0.05 s tick.
N Chime(double start, double midi, double amp, double decay = 0.25) {
    N n;
    n.start = start;
    n.length = decay * 2.5;
    n.freq = M(midi);
    n.amp = amp;
    n.wave = Wave::Bell;
    n.attack = 0.004;
    n.decay = decay;
    return n;
}

// Here decay follows length, the reverse of Chime: the note ends at roughly a fifth of its peak,
// so it sounds held rather than struck. A 0.5 s note gets a decay of 0.3. Recipes that want
// another envelope overwrite decay on the returned copy before Add.
N Soft(double start, double length, double midi, double amp, Wave wave = Wave::Triangle) {
    N n;
    n.start = start;
    n.length = length;
    n.freq = M(midi);
    n.amp = amp;
    n.wave = wave;
    n.attack = 0.01;
    n.decay = length * 0.6;
    return n;
}

// A cutoffEnd of 0 means a fixed band, not a sweep down to 0 Hz. Attack and resonance stay at the
// Noise defaults of 0.01 and 0.7; recipes that need others set them on the result before Add. Mind
// the argument order: all six are doubles, and both cutoffs come before amp.
Z Hiss(double start, double length, double cutoff, double cutoffEnd, double amp, double decay) {
    Z z;
    z.start = start;
    z.length = length;
    z.cutoff = cutoff;
    z.cutoffEnd = cutoffEnd;
    z.amp = amp;
    z.decay = decay;
    return z;
}

// Major arpeggio of four chimes 0.06 s apart, each quieter than the last by 12% of amp. With
// baseMidi 84 and amp 0.4 it plays 84, 88, 91 and 96 at 0.4, 0.352, 0.304 and 0.256. The last
// chime starts at 0.18 s and is 0.45 s long, so the run lasts about 0.63 s.
void Sparkle(Synth& s, double start, double baseMidi, double amp) {
    const double steps[] = {0, 4, 7, 12};
    for (int i = 0; i < 4; ++i)
        s.Add(Chime(start + 0.06 * i, baseMidi + steps[i], amp * (1 - 0.12 * i), 0.18));
}

using Recipe = std::function<std::vector<float>()>;

// Built on the first call and then reused; std::less<> lets find take a string_view without making
// a std::string. The lambdas capture nothing, so recipes share no state. Keys must be spelled
// exactly like the ids passed in. Recipes with noise give their Synth a seed of their own;
// changing it changes the samples.
const std::map<std::string, Recipe, std::less<>>& Recipes() {
    static const std::map<std::string, Recipe, std::less<>> recipes = {
        {"ButtonClick",
         [] {
             Synth s(0.09);
             s.Pop(0, 1400, 0.5, 0.045);
             s.Add(Chime(0, 96, 0.08, 0.02));
             return s.Finish(0.55);
         }},
        {"Tab",
         [] {
             Synth s(0.16);
             s.Pop(0, 1100, 0.5, 0.04);
             s.Pop(0.06, 1500, 0.4, 0.04);
             return s.Finish(0.5);
         }},
        {"Toast",
         [] {
             Synth s(0.6);
             s.Add(Chime(0, 88, 0.5));
             s.Add(Chime(0.1, 93, 0.45));
             return s.Finish(kUiPeak);
         }},
        {"Eating",
         [] {
             Synth s(0.75, 3);
             for (int i = 0; i < 3; ++i) {
                 // Three bites, each a pop with a noise burst on top; the pops step down through
                 // 420, 380 and 340 Hz.
                 s.Pop(0.22 * i, 420 - 40 * i, 0.5, 0.08);
                 s.Add(Hiss(0.22 * i, 0.07, 1800, 900, 0.35, 0.03));
             }
             return s.Finish(kUiPeak);
         }},
        {"Light",
         [] {
             Synth s(0.6);
             s.Pop(0, 900, 0.4, 0.03);
             s.Add(Chime(0.04, 84, 0.4));
             s.Add(Chime(0.12, 91, 0.35));
             return s.Finish(kUiPeak);
         }},
        {"Sleeping",
         [] {
             Synth s(1.6);
             const double notes[] = {79, 76, 72, 67};
             // Notes start 0.3 s apart but are 0.5 s long, so each overlaps the next and the
             // falling line stays smooth.
             for (int i = 0; i < 4; ++i) s.Add(Soft(0.3 * i, 0.5, notes[i], 0.35, Wave::Sine));
             return s.Finish(0.55);
         }},
        {"Shower",
         [] {
             Synth s(1.6, 5);
             auto z = Hiss(0, 1.45, 3500, 2800, 0.5, 1.2);
             // The slow attack and broad band turn the burst into a steady spray. The 0.2 s
             // fade-out begins at 1.4 s, just before the noise ends at 1.45, which softens the
             // stop.
             z.attack = 0.15;
             z.resonance = 1.2;
             s.Add(z);
             return s.Finish(0.5, 0.05, 0.2);
         }},
        {"Clear",
         [] {
             Synth s(0.9);
             Sparkle(s, 0, 84, 0.4);
             // Strikes the top note of Sparkle, 96, once more with a longer decay so that it rings
             // out.
             s.Add(Chime(0.3, 96, 0.3, 0.3));
             return s.Finish(kUiPeak);
         }},
        {"Urination",
         [] {
             Synth s(1.2, 7);
             auto z = Hiss(0, 1.05, 2600, 2200, 0.5, 1.0);
             // About nine swells in 1.05 s. Depth 0.5 keeps the stream unbroken, as it takes depth
             // 1 to dip to silence.
             z.tremoloHz = 9;
             z.tremoloDepth = 0.5;
             z.resonance = 0.4;
             s.Add(z);
             return s.Finish(0.45, 0.03, 0.1);
         }},
        {"Pooping",
         [] {
             Synth s(0.5, 9);
             s.Pop(0, 300, 0.6, 0.18);
             s.Add(Hiss(0, 0.12, 500, 200, 0.4, 0.06));
             return s.Finish(kUiPeak);
         }},
        {"Trembling",
         [] {
             Synth s(0.9);
             N n = Soft(0, 0.8, 57, 0.5);
             // Loudness and pitch wobble at the same 14 Hz, about eleven times in 0.8 s. Vibrato
             // depth is a fraction, so 0.02 of this 220 Hz note is 4.4 Hz.
             n.decay = 0.5;
             n.tremoloHz = 14;
             n.tremoloDepth = 0.8;
             n.vibratoHz = 14;
             n.vibratoDepth = 0.02;
             s.Add(n);
             return s.Finish(0.55);
         }},
        {"DrinkingMedicine",
         [] {
             Synth s(0.8);
             for (int i = 0; i < 3; ++i) {
                 N n = Soft(0.22 * i, 0.12, 62 + i, 0.5, Wave::Sine);
                 // A ratio of 1.5 is a fifth, so each gulp rises by the same interval while the
                 // starting note climbs from 62 to 64.
                 n.freqEnd = n.freq * 1.5;
                 s.Add(n);
             }
             return s.Finish(0.6);
         }},
        {"TakingPills",
         [] {
             Synth s(0.3);
             s.Pop(0, 1800, 0.4, 0.04);
             s.Pop(0.1, 2000, 0.35, 0.04);
             return s.Finish(0.5);
         }},
        {"Injection",
         [] {
             Synth s(0.7);
             N n = Soft(0, 0.25, 72, 0.35, Wave::Sine);
             // The glide ends on note 91 after 0.25 s, and the chime strikes that same pitch at
             // 0.28 s.
             n.freqEnd = M(91);
             s.Add(n);
             s.Add(Chime(0.28, 91, 0.35));
             return s.Finish(0.6);
         }},
        {"Coin",
         [] {
             Synth s(0.6);
             // The first chime is short so that it makes way for the second, which is five
             // semitones higher and rings longer.
             s.Add(Chime(0, 83, 0.5, 0.08));
             s.Add(Chime(0.07, 88, 0.55, 0.22));
             return s.Finish(kUiPeak);
         }},
        {"Gem",
         [] {
             Synth s(0.8);
             const double n[] = {88, 92, 95, 100};
             // These are the steps of Sparkle from 88, but closer together and at equal strength.
             for (int i = 0; i < 4; ++i) s.Add(Chime(0.045 * i, n[i], 0.4, 0.2));
             return s.Finish(kUiPeak);
         }},
        {"Heart",
         [] {
             Synth s(0.8);
             // Two low thuds 0.16 s apart, the second lower and softer, form a heartbeat before
             // the chime.
             s.Pop(0, 160, 0.6, 0.12);
             s.Pop(0.16, 140, 0.5, 0.12);
             s.Add(Chime(0.3, 84, 0.3, 0.2));
             return s.Finish(kUiPeak);
         }},
        {"Evolution1",
         [] {
             Synth s(2.2, 11);
             // Noise and tone rise together for 1.9 s, the tone by two octaves. Their decay of 3 s
             // is longer than the sounds themselves, so after the slow attack the level falls just
             // to about two thirds and the climb stays audible to its end.
             auto z = Hiss(0, 1.9, 300, 4000, 0.35, 3.0);
             z.attack = 0.8;
             s.Add(z);
             N n = Soft(0, 1.9, 60, 0.35, Wave::Sine);
             n.freqEnd = M(84);
             n.attack = 0.6;
             n.decay = 3;
             n.vibratoHz = 5;
             n.vibratoDepth = 0.01;
             s.Add(n);
             return s.Finish(0.65, 0.01, 0.15);
         }},
        {"Evolution3",
         [] {
             Synth s(1.6);
             // Fanfare takes Hz, hence M() around each note number.
             s.Fanfare(0, {M(72), M(76), M(79), M(84)}, 0.12, 0.35);
             return s.Finish(kUiPeak);
         }},
        {"Evolution4",
         [] {
             Synth s(2.0);
             s.Fanfare(0, {M(67), M(72), M(76), M(79), M(84), M(88)}, 0.1, 0.32);
             // Six notes at 0.1 s steps take 0.6 s, which is where Sparkle comes in over the
             // closing chord.
             Sparkle(s, 0.6, 96, 0.2);
             return s.Finish(kUiPeak);
         }},
        {"PetTongTong",
         [] {
             Synth s(0.6);
             for (int i = 0; i < 2; ++i) {
                 N n = Soft(0.22 * i, 0.16, 55 + 5 * i, 0.5, Wave::Sine);
                 // Two bounces: 196 Hz up to about 353, then 262 up to about 471.
                 n.freqEnd = n.freq * 1.8;
                 n.vibratoHz = 18;
                 n.vibratoDepth = 0.03;
                 s.Add(n);
             }
             return s.Finish(0.6);
         }},
        {"PetWalking",
         [] {
             Synth s(0.9, 13);
             for (int i = 0; i < 4; ++i) {
                 // Even steps use 250 Hz and odd ones 210, like alternating feet.
                 s.Pop(0.2 * i, i % 2 ? 210 : 250, 0.5, 0.07);
                 s.Add(Hiss(0.2 * i, 0.03, 900, 0, 0.15, 0.01));
             }
             return s.Finish(0.55);
         }},
        {"PetWing",
         [] {
             Synth s(0.7, 17);
             auto z = Hiss(0, 0.6, 1200, 1600, 0.5, 0.5);
             // 22 Hz over 0.6 s gives about 13 beats, and depth 0.9 brings the noise close to
             // silence between them.
             z.tremoloHz = 22;
             z.tremoloDepth = 0.9;
             z.resonance = 1.0;
             s.Add(z);
             return s.Finish(0.5, 0.02, 0.05);
         }},
        {"MiniGameStart",
         [] {
             Synth s(1.2);
             s.Fanfare(0, {M(79), M(84), M(88)}, 0.13, 0.4);
             return s.Finish(kUiPeak);
         }},
        {"MiniGameMiss",
         [] {
             Synth s(0.5);
             s.Add(Soft(0, 0.15, 76, 0.45));
             s.Add(Soft(0.14, 0.25, 72, 0.45));
             return s.Finish(0.55);
         }},
        {"MiniGameFailure",
         [] {
             Synth s(1.5);
             const double n[] = {67, 65, 64, 60};
             // The last note is 0.6 s instead of 0.22, and since Soft ties decay to length it also
             // fades more slowly. It ends at 1.35 s, inside the 1.5 s buffer.
             for (int i = 0; i < 4; ++i) s.Add(Soft(0.25 * i, i == 3 ? 0.6 : 0.22, n[i], 0.45));
             return s.Finish(0.6);
         }},
        {"Card1",
         [] {
             Synth s(0.25, 19);
             auto z = Hiss(0, 0.16, 1500, 5000, 0.5, 0.08);
             z.attack = 0.03;
             s.Add(z);
             return s.Finish(0.5);
         }},
        {"Camera",
         [] {
             Synth s(0.35, 23);
             // Two clicks 0.12 s apart, the second lower and longer.
             s.Add(Hiss(0, 0.03, 4000, 0, 0.5, 0.01));
             s.Add(Hiss(0.12, 0.05, 2500, 0, 0.45, 0.02));
             return s.Finish(0.55);
         }},
        {"BoxOpen",
         [] {
             Synth s(1.0, 29);
             s.Pop(0, 500, 0.55, 0.09);
             s.Add(Hiss(0, 0.1, 2000, 4000, 0.25, 0.05));
             Sparkle(s, 0.1, 86, 0.35);
             return s.Finish(kUiPeak);
         }},
        {"FlushingToilet",
         [] {
             Synth s(2.0, 31);
             auto z = Hiss(0, 1.8, 2500, 400, 0.6, 1.0);
             z.attack = 0.1;
             z.tremoloHz = 6;
             z.tremoloDepth = 0.4;
             s.Add(z);
             // The blips climb from 300 to 460 Hz while the noise band sinks towards 400. The last
             // one ends at 1.58 s, before the 0.25 s fade-out begins at 1.75.
             for (int i = 0; i < 5; ++i) s.Blip(0.8 + 0.17 * i, 300 + 40 * i, 0.2, 0.1);
             return s.Finish(0.55, 0.02, 0.25);
         }},
        {"PoopClean",
         [] {
             Synth s(0.7);
             s.Pop(0, 700, 0.5, 0.06);
             Sparkle(s, 0.08, 88, 0.3);
             return s.Finish(kUiPeak);
         }},
        {"Quake",
         [] {
             Synth s(1.6, 37);
             auto z = Hiss(0, 1.4, 90, 60, 0.9, 1.0);
             z.attack = 0.1;
             z.resonance = 0.3;
             z.tremoloHz = 9;
             z.tremoloDepth = 0.6;
             s.Add(z);
             // A 55 Hz tone under the noise. It wobbles at 7 Hz against 9 for the noise, so the
             // swells line up about twice a second and the rumble sounds uneven.
             N n = Soft(0, 1.4, 33, 0.4, Wave::Sine);
             n.decay = 0.9;
             n.tremoloHz = 7;
             n.tremoloDepth = 0.5;
             s.Add(n);
             return s.Finish(0.65, 0.02, 0.2);
         }},
        {"MiniGameCorrect",
         [] {
             Synth s(0.6);
             s.Add(Chime(0, 84, 0.5, 0.12));
             s.Add(Chime(0.08, 91, 0.5, 0.25));
             return s.Finish(kUiPeak);
         }},
        {"TickingClock",
         [] {
             // One second of tick and tock; it loops while the timer runs.
             Synth s(1.0);
             // The tick waits 0.0005 s, exactly the fade-in given to Finish, so the fade doesn't
             // blunt its attack. With the tock at 0.5 s in a 1 s loop, the gaps are 0.4995 and
             // 0.5005 s, which sounds even.
             s.Pop(0.0005, 2200, 0.45, 0.025);
             s.Pop(0.5, 1700, 0.4, 0.025);
             return s.Finish(0.5, 0.0005, 0.01);
         }},
        {"MatingHeartBroken",
         [] {
             Synth s(0.9);
             N n = Soft(0, 0.6, 79, 0.45, Wave::Sine);
             // Slides down one octave, from 79 to 67.
             n.freqEnd = M(67);
             n.vibratoHz = 7;
             n.vibratoDepth = 0.025;
             s.Add(n);
             return s.Finish(0.6);
         }},
        {"MatingHint",
         [] {
             Synth s(0.6);
             s.Add(Chime(0, 93, 0.35, 0.15));
             s.Add(Chime(0.12, 96, 0.35, 0.2));
             return s.Finish(0.6);
         }},
        {"CookieTowerCorrect",
         [] {
             Synth s(0.5);
             s.Pop(0, 600, 0.45, 0.05);
             s.Add(Chime(0.04, 88, 0.45, 0.18));
             return s.Finish(kUiPeak);
         }},
        {"FootballKick",
         [] {
             Synth s(0.35, 41);
             N n = Soft(0, 0.15, 40, 0.7, Wave::Sine);
             // Plain Hz here, not a note number: the thump falls from about 82 Hz (note 40) to 50.
             n.freqEnd = 50;
             n.attack = 0.002;
             n.decay = 0.06;
             s.Add(n);
             s.Add(Hiss(0, 0.04, 1500, 0, 0.3, 0.015));
             return s.Finish(kUiPeak);
         }},
        {"FootballWin",
         [] {
             Synth s(1.6);
             s.Fanfare(0, {M(72), M(76), M(79), M(84), M(88)}, 0.11, 0.35);
             return s.Finish(kUiPeak);
         }},
        {"FootballLose",
         [] {
             Synth s(1.2);
             const double n[] = {72, 70, 67};
             for (int i = 0; i < 3; ++i) s.Add(Soft(0.25 * i, i == 2 ? 0.5 : 0.2, n[i], 0.45));
             return s.Finish(0.6);
         }},
        {"LevelUp",
         [] {
             Synth s(1.8);
             s.Fanfare(0, {M(72), M(76), M(79), M(84), M(88), M(91)}, 0.09, 0.33);
             Sparkle(s, 0.6, 96, 0.15);
             return s.Finish(kUiPeak);
         }},
        {"Bubble",
         [] {
             Synth s(0.5);
             s.Blip(0, 420, 0.5);
             s.Blip(0.12, 560, 0.4);
             s.Blip(0.22, 480, 0.35);
             return s.Finish(0.6);
         }},
        {"WaterBoiling",
         [] {
             // Loops while the shower runs: the bed swells twice per loop and is silent at the seam.
             const double length = 2.0;
             Synth s(length, 43);
             // A near-zero attack and a decay of 100 leave the envelope almost flat (about 98%
             // after 2 s), so the tremolo alone shapes the bed. At 1 Hz it makes two whole cycles
             // in 2 s and meets the seam at silence; keep length times tremoloHz a whole number.
             Z bed = Hiss(0, length, 900, 0, 0.35, 100);
             bed.attack = 0.0001;
             bed.tremoloHz = 1.0;
             bed.tremoloDepth = 1.0;
             s.Add(bed);
             const double at[] = {0.15, 0.4, 0.55, 0.8, 1.1, 1.3, 1.45, 1.7};
             // Multiplying by 5 modulo 7 scatters the pitches without a random source: 260, 485,
             // 395, 305, 530, 440, 350, 260 Hz. The last blip ends at 1.77 s, clear of the seam.
             for (int i = 0; i < 8; ++i) s.Blip(at[i], 260 + 45 * ((i * 5) % 7), 0.3, 0.07);
             return s.Finish(0.5, 0.01, 0.02);
         }},
        {"BoxShake",
         [] {
             Synth s(0.7, 47);
             for (int i = 0; i < 5; ++i) {
                 s.Add(Hiss(0.12 * i, 0.04, 1200 + 200 * (i % 2), 0, 0.4, 0.02));
                 s.Pop(0.12 * i, 180, 0.3, 0.05);
             }
             return s.Finish(0.55);
         }},
        {"CollectionBoxHappy",
         [] {
             Synth s(1.2);
             s.Pop(0, 500, 0.4, 0.08);
             // The fanfare starts at 0.08 s, just as the pop ends.
             s.Fanfare(0.08, {M(79), M(84), M(88), M(91)}, 0.08, 0.3);
             return s.Finish(kUiPeak);
         }},
        {"CameraClick",
         [] {
             Synth s(0.2, 53);
             s.Add(Hiss(0, 0.025, 3500, 0, 0.55, 0.008));
             s.Pop(0.03, 1000, 0.3, 0.03);
             return s.Finish(0.55);
         }},
        {"MiniGameResult",
         [] {
             Synth s(1.5);
             s.Fanfare(0, {M(76), M(79), M(84), M(88)}, 0.12, 0.35);
             return s.Finish(kUiPeak);
         }},
        {"FootballFinish",
         [] {
             Synth s(1.0);
             for (int i = 0; i < 2; ++i) {
                 N n = Soft(0.3 * i, i ? 0.5 : 0.18, 97, 0.4, Wave::Sine);
                 n.attack = 0.015;
                 // Replaces the short decay from Soft, so both notes stay nearly level; the 0.5 s
                 // one still has about 78% at its end. The fast 30 Hz vibrato adds a trill of
                 // about 33 Hz either side of 2217.
                 n.decay = 2;
                 n.vibratoHz = 30;
                 n.vibratoDepth = 0.015;
                 s.Add(n);
             }
             return s.Finish(0.5);
         }},
        {"HitPoop",
         [] {
             Synth s(0.4, 59);
             s.Pop(0, 260, 0.6, 0.12);
             s.Add(Hiss(0, 0.1, 700, 250, 0.45, 0.05));
             return s.Finish(kUiPeak);
         }},
        {"TutorialFinish",
         [] {
             Synth s(2.0);
             s.Fanfare(0, {M(72), M(76), M(79), M(84), M(88)}, 0.12, 0.33);
             Sparkle(s, 0.75, 91, 0.2);
             return s.Finish(kUiPeak);
         }},
    };
    return recipes;
}

}  // namespace

// Synthesises anew on each call. An unknown id gives an empty vector rather than an error, which
// main reports as a missing recipe before it stops.
std::vector<float> MakeUiSound(std::string_view id) {
    const auto& recipes = Recipes();
    auto it = recipes.find(id);
    return it == recipes.end() ? std::vector<float>{} : it->second();
}

}  // namespace clipgen
