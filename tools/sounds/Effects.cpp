// The effects: short, each recognisable on its own.
#include <map>
#include <stdexcept>

#include "Sounds.h"
#include "Synth.h"

namespace cqsound {
namespace {

using W = Wave;

// Builds the short sound effects from recipes, each a list of layers made either of a pitched wave
// or of filtered noise. Small helpers fill in a layer, and others take a finished layer, change a
// few fields and hand it back, so they nest inside one another within a recipe. All recipes sit in
// one table keyed by effect name, built on first use and only read afterwards. Callers get the
// names from that table and pass one back to have its recipe rendered into a mono sound that does
// not loop. A name without a recipe raises an exception.
Layer Tone(W wave, float start, float length, float freq, float freqEnd, float gain, float decay = 0) {
    Layer l;
    l.wave = wave;
    l.start = start;
    l.length = length;
    l.freq = freq;
    l.freqEnd = freqEnd;
    l.gain = gain;
    l.decay = decay;
    return l;
}

// A noise layer has no pitch, so freq and freqEnd keep the defaults of Layer and the character
// comes from the filter values. The arguments are all floats, so two swapped ones still compile:
// gain comes sixth here, after the three filter values, but follows freqEnd directly in Tone.
// Attack comes last, so a recipe that wants its own must also spell out decay, as Whoosh does with
// 0 before its attack of 0.2.
Layer Hiss(float start, float length, float lowpass, float lowpassEnd, float highpass, float gain, float decay = 0,
           float attack = 0.003f) {
    Layer l;
    l.wave = W::Noise;
    l.start = start;
    l.length = length;
    l.lowpass = lowpass;
    l.lowpassEnd = lowpassEnd;
    l.highpass = highpass;
    l.gain = gain;
    l.decay = decay;
    l.attack = attack;
    return l;
}

// Takes the layer by value and returns the changed copy, so it can wrap a Tone call directly. It
// writes only the two vibrato fields, which Filtered leaves alone, so the two can be nested in
// either order with the same result.
Layer Wobble(Layer l, float hz, float depth) {
    l.vibratoHz = hz;
    l.vibratoDepth = depth;
    return l;
}

// Replaces attack as well as lowpass, even when the caller gives no attack: the layer then gets
// 0.004 whatever it held before. Wrapped around a Hiss it would therefore discard that layer's own
// lowpass and attack, while lowpassEnd would stay as it was. The recipes use it on tones, with or
// without a Wobble inside.
Layer Filtered(Layer l, float lowpass, float attack = 0.004f) {
    l.lowpass = lowpass;
    l.attack = attack;
    return l;
}

// A low knock whose length and decay are fixed, so recipes choose only when it falls, its two
// pitches and its gain. Stairs relies on the length of 0.16: its steps start at 0, 0.16, 0.32 and
// 0.48, each as the one before ends, and each starts 20 lower than the last, from 190 down to 130.
Layer Thud(float start, float from, float to, float gain) {
    Layer l = Tone(W::Sine, start, 0.16f, from, to, gain, 0.07f);
    // Tone has no parameter for release, so it is set afterwards.
    l.release = 0.05f;
    return l;
}

using Recipe = std::vector<Layer>;

// Hands out a reference to the one table, so iterators from separate calls belong to the same map
// and may be compared, as MakeEffect does.
const std::map<std::string, Recipe>& Recipes() {
    // Each key is both the name callers ask for and the stem of the output file, so renaming one
    // changes the path too. Keys must be unique, because the map keeps just one entry of a
    // repeated key and reports nothing. Start times count from the beginning of the effect, not
    // from the previous layer: the second note of LevelUp starts at 0.09 while the first lasts
    // until 0.12, so they overlap by 0.03.
    static const std::map<std::string, Recipe> recipes = {
        // Interface
        {"ButtonPress", {Tone(W::Sine, 0, 0.05f, 1500, 1150, 0.6f, 0.02f), Hiss(0, 0.006f, 6000, 0, 1500, 0.2f)}},
        {"Error", {Filtered(Tone(W::Square, 0, 0.09f, 233, 0, 0.5f), 1800),
                   Filtered(Tone(W::Square, 0.13f, 0.14f, 185, 0, 0.5f), 1800)}},
        {"LevelUp", {Tone(W::Triangle, 0, 0.12f, 523, 0, 0.4f), Tone(W::Triangle, 0.09f, 0.12f, 659, 0, 0.4f),
                     Tone(W::Triangle, 0.18f, 0.12f, 784, 0, 0.4f), Tone(W::Triangle, 0.27f, 0.5f, 1047, 0, 0.45f, 0.25f),
                     Tone(W::Sine, 0.27f, 0.6f, 2093, 0, 0.15f, 0.2f)}},
        {"GetItem", {Tone(W::Sine, 0, 0.08f, 660, 990, 0.5f), Tone(W::Sine, 0.06f, 0.18f, 1320, 0, 0.35f, 0.08f)}},
        {"LoseItem", {Tone(W::Triangle, 0, 0.2f, 700, 330, 0.55f, 0.12f)}},
        {"Coins", {Tone(W::Sine, 0, 0.25f, 1976, 0, 0.45f, 0.07f), Tone(W::Sine, 0.07f, 0.35f, 2637, 0, 0.45f, 0.1f),
                   Tone(W::Sine, 0.07f, 0.2f, 5274, 0, 0.08f, 0.04f), Hiss(0, 0.01f, 9000, 0, 4000, 0.1f)}},
        // Tiles
        {"Click", {Hiss(0, 0.008f, 8000, 0, 2000, 0.6f), Tone(W::Sine, 0, 0.03f, 2400, 0, 0.3f, 0.01f),
                   Hiss(0.07f, 0.01f, 8000, 0, 2500, 0.5f), Tone(W::Sine, 0.07f, 0.03f, 2000, 0, 0.25f, 0.01f)}},
        {"Whoosh", {Hiss(0, 0.45f, 300, 1800, 120, 0.8f, 0, 0.2f)}},
        {"Chest", {Filtered(Wobble(Tone(W::Saw, 0, 0.25f, 170, 260, 0.35f), 22, 0.05f), 1400),
                   Tone(W::Sine, 0.25f, 0.3f, 1319, 0, 0.3f, 0.15f), Tone(W::Sine, 0.32f, 0.3f, 1568, 0, 0.3f, 0.15f),
                   Tone(W::Sine, 0.39f, 0.4f, 2093, 0, 0.3f, 0.2f)}},
        {"Chime", {Tone(W::Sine, 0, 0.7f, 1047, 0, 0.45f, 0.35f), Tone(W::Sine, 0.05f, 0.7f, 1568, 0, 0.3f, 0.3f),
                   Tone(W::Sine, 0, 0.3f, 3140, 0, 0.06f, 0.1f)}},
        {"DoorOpen", {Filtered(Wobble(Tone(W::Saw, 0, 0.45f, 130, 210, 0.4f), 11, 0.06f), 1000, 0.05f),
                      Thud(0.45f, 110, 55, 0.6f), Hiss(0.45f, 0.08f, 900, 0, 0, 0.25f, 0.04f)}},
        {"Growl", {Filtered(Wobble(Tone(W::Saw, 0, 0.65f, 92, 80, 0.6f), 7, 0.09f), 650, 0.08f),
                   Hiss(0, 0.6f, 400, 0, 0, 0.2f, 0, 0.1f)}},
        {"Stairs", {Thud(0, 190, 95, 0.5f), Hiss(0, 0.04f, 1200, 0, 0, 0.2f, 0.02f), Thud(0.16f, 170, 85, 0.45f),
                    Hiss(0.16f, 0.04f, 1100, 0, 0, 0.18f, 0.02f), Thud(0.32f, 150, 75, 0.4f),
                    Hiss(0.32f, 0.04f, 1000, 0, 0, 0.16f, 0.02f), Thud(0.48f, 130, 65, 0.35f)}},
        // Level buffs
        {"Cough", {Hiss(0, 0.11f, 1500, 700, 300, 0.7f, 0.05f, 0.006f), Hiss(0.2f, 0.13f, 1400, 600, 300, 0.6f, 0.06f, 0.006f)}},
        {"Gasp", {Hiss(0, 0.35f, 2500, 1500, 500, 0.6f, 0, 0.2f)}},
        {"Haunt", {Wobble(Tone(W::Sine, 0, 0.9f, 440, 330, 0.4f), 5, 0.03f),
                   Wobble(Tone(W::Sine, 0.1f, 0.8f, 660, 495, 0.2f), 4.3f, 0.04f)}},
        {"Flutter", {Hiss(0, 0.04f, 2500, 0, 600, 0.5f, 0.015f), Hiss(0.07f, 0.04f, 2700, 0, 600, 0.45f, 0.015f),
                     Hiss(0.14f, 0.04f, 2600, 0, 600, 0.5f, 0.015f), Hiss(0.21f, 0.04f, 2800, 0, 600, 0.4f, 0.015f),
                     Hiss(0.28f, 0.04f, 2500, 0, 600, 0.35f, 0.015f)}},
        {"Sigh", {Hiss(0, 0.65f, 1200, 450, 150, 0.7f, 0.4f, 0.18f)}},
        // Battle
        {"Hit", {Hiss(0, 0.07f, 2500, 800, 0, 0.6f, 0.03f), Thud(0, 160, 70, 0.7f)}},
        {"Bite", {Hiss(0, 0.05f, 3000, 0, 400, 0.6f, 0.02f), Tone(W::Square, 0, 0.03f, 220, 140, 0.3f, 0.02f),
                  Hiss(0.09f, 0.06f, 2800, 0, 400, 0.7f, 0.025f), Tone(W::Square, 0.09f, 0.03f, 200, 120, 0.3f, 0.02f)}},
        {"Claw", {Hiss(0, 0.06f, 3000, 6000, 1500, 0.6f), Hiss(0.05f, 0.06f, 3000, 6000, 1500, 0.5f),
                  Hiss(0.1f, 0.07f, 3000, 6000, 1500, 0.4f), Filtered(Tone(W::Saw, 0, 0.15f, 900, 500, 0.15f), 3000)}},
        {"Slam", {Tone(W::Sine, 0, 0.35f, 90, 35, 0.9f, 0.15f), Hiss(0, 0.2f, 800, 200, 0, 0.5f, 0.08f)}},
        {"Sting", {Tone(W::Sine, 0, 0.07f, 2400, 3600, 0.4f, 0.03f), Hiss(0, 0.05f, 9000, 0, 3000, 0.5f, 0.02f),
                   Filtered(Tone(W::Saw, 0.02f, 0.12f, 1400, 700, 0.2f, 0.05f), 4000)}},
        {"Scorch", {Hiss(0, 0.55f, 1200, 5000, 300, 0.7f, 0, 0.05f), Wobble(Tone(W::Saw, 0, 0.5f, 140, 90, 0.2f, 0.3f), 13, 0.08f),
                    Hiss(0.1f, 0.4f, 7000, 0, 2500, 0.25f, 0.2f)}},
        {"Smite", {Tone(W::Triangle, 0, 0.5f, 880, 440, 0.4f, 0.2f), Tone(W::Sine, 0, 0.6f, 1320, 660, 0.25f, 0.25f),
                   Thud(0.02f, 140, 60, 0.6f), Hiss(0, 0.05f, 6000, 0, 1200, 0.3f, 0.02f)}},
        {"Swing", {Hiss(0, 0.22f, 600, 2600, 200, 0.7f, 0, 0.08f)}},
        {"Swipe", {Hiss(0, 0.13f, 2000, 5500, 600, 0.7f, 0, 0.04f)}},
        {"Boom", {Tone(W::Sine, 0, 0.8f, 70, 28, 0.9f, 0.3f), Hiss(0, 0.7f, 700, 150, 0, 0.7f, 0.25f)}},
        {"Curse", {Filtered(Wobble(Tone(W::Saw, 0, 0.6f, 220, 200, 0.3f), 6, 0.02f), 1200, 0.05f),
                   Filtered(Wobble(Tone(W::Saw, 0, 0.6f, 233, 207, 0.3f), 6.5f, 0.02f), 1200, 0.05f),
                   Tone(W::Sine, 0, 0.6f, 110, 88, 0.4f)}},
        {"Hiss", {Hiss(0, 0.5f, 9000, 0, 3500, 0.7f, 0.3f, 0.05f)}},
        {"Slurp", {Wobble(Tone(W::Sine, 0, 0.2f, 300, 900, 0.5f), 18, 0.1f),
                   Wobble(Tone(W::Sine, 0.18f, 0.2f, 400, 1100, 0.45f), 20, 0.1f)}},
        {"Clank", {Tone(W::Sine, 0, 0.3f, 620, 0, 0.4f, 0.12f), Tone(W::Sine, 0, 0.3f, 1480, 0, 0.3f, 0.08f),
                   Tone(W::Sine, 0, 0.3f, 2330, 0, 0.2f, 0.05f), Hiss(0, 0.02f, 6000, 0, 1500, 0.3f, 0.01f)}},
        {"DieBeast", {Filtered(Wobble(Tone(W::Saw, 0, 0.8f, 150, 50, 0.6f), 8, 0.08f), 800, 0.03f),
                      Hiss(0, 0.5f, 500, 0, 0, 0.2f, 0.3f)}},
        {"DieHuman", {Filtered(Wobble(Tone(W::Saw, 0, 0.6f, 200, 110, 0.5f), 6, 0.03f), 1400, 0.03f),
                      Thud(0.55f, 120, 60, 0.4f)}},
        {"DieSpirit", {Wobble(Tone(W::Sine, 0, 0.9f, 880, 220, 0.4f, 0.4f), 7, 0.04f),
                       Wobble(Tone(W::Sine, 0.05f, 0.9f, 1320, 330, 0.2f, 0.4f), 5, 0.05f),
                       Hiss(0, 0.8f, 3000, 600, 800, 0.15f, 0.4f, 0.1f)}},
        {"DieFire", {Hiss(0, 0.7f, 3000, 300, 200, 0.7f, 0.3f, 0.01f), Tone(W::Sine, 0, 0.4f, 120, 40, 0.6f, 0.15f),
                     Hiss(0.05f, 0.5f, 8000, 0, 3000, 0.2f, 0.15f)}},
        {"DieBone", {Hiss(0, 0.03f, 5000, 0, 1200, 0.5f, 0.01f), Tone(W::Square, 0, 0.04f, 900, 600, 0.15f, 0.015f),
                     Hiss(0.09f, 0.03f, 4500, 0, 1100, 0.45f, 0.01f), Tone(W::Square, 0.09f, 0.04f, 800, 500, 0.14f, 0.015f),
                     Hiss(0.2f, 0.03f, 4000, 0, 1000, 0.4f, 0.01f), Tone(W::Square, 0.2f, 0.04f, 700, 450, 0.12f, 0.015f),
                     Thud(0.32f, 150, 70, 0.4f)}},
        {"DieSmall", {Tone(W::Sine, 0, 0.25f, 1200, 400, 0.5f), Filtered(Tone(W::Square, 0, 0.2f, 600, 220, 0.15f), 2500)}},
        {"BuffUp", {Tone(W::Triangle, 0, 0.14f, 523, 0, 0.4f, 0.1f), Tone(W::Triangle, 0.06f, 0.14f, 659, 0, 0.4f, 0.1f),
                    Tone(W::Triangle, 0.12f, 0.14f, 784, 0, 0.4f, 0.1f), Tone(W::Triangle, 0.18f, 0.3f, 1047, 0, 0.4f, 0.15f)}},
        {"BuffDown", {Filtered(Tone(W::Square, 0, 0.14f, 784, 0, 0.3f, 0.1f), 2000),
                      Filtered(Tone(W::Square, 0.07f, 0.14f, 622, 0, 0.3f, 0.1f), 2000),
                      Filtered(Tone(W::Square, 0.14f, 0.14f, 523, 0, 0.3f, 0.1f), 2000),
                      Filtered(Tone(W::Square, 0.21f, 0.3f, 392, 0, 0.3f, 0.15f), 2000)}},
    };
    return recipes;
}

}  // namespace

// The names come out in the map's sorted order, not the order of the table. They carry no folder
// or extension, unlike those of MusicNames, and each can be passed to MakeEffect as it is.
std::vector<std::string> EffectNames() {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : Recipes()) names.push_back(name);
    return names;
}

// The match is exact, including case, and a name with ".ogg" on it is not found.
Sound MakeEffect(const std::string& name) {
    auto it = Recipes().find(name);
    // This must come before the recipe is read, since the end iterator points at no entry.
    if (it == Recipes().end()) throw std::invalid_argument("no recipe for the effect " + name);
    // The path is built from the name, so "Hit" gives "Sfx/Hit.ogg". The 1 is the channel count
    // and false marks a sound that plays once, where the music passes true. The rate is left at
    // the default of Sound; only the world pieces in the music set their own.
    return Sound{"Sfx/" + name + ".ogg", RenderEffect(it->second), 1, false};
}

}  // namespace cqsound
