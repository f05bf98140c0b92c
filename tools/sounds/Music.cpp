// The pieces, each eight bars of four beats that loop: a bright march-like theme for the title, a warm
// plucked tune for the home, a slow dark one with bells in an echoing hall for a dungeon scene without a
// piece of its own, and one piece per world ("Music_<builder>.ogg"), each in that world's mood.
#include <algorithm>
#include <stdexcept>

#include "Sounds.h"
#include "Synth.h"

namespace cqsound {
namespace {

using I = Instrument;

struct Chord {
    int root;          // midi of the bass root
    int tones[3];      // midi of the chord in the middle register
};

struct Line {
    int midi;     // 0: a rest
    double beats;
};

void AddMelody(Piece& p, const std::vector<Line>& line, I instrument, float gain, float pan) {
    double at = 0;
    for (const auto& n : line) {
        if (n.midi > 0) p.notes.push_back({at, n.beats * 0.92, n.midi, instrument, gain, pan});
        at += n.beats;
    }
}

void AddDrums(Piece& p, double every, double offset, I instrument, float gain, float pan = 0) {
    for (double b = offset; b < p.beats; b += every) p.notes.push_back({b, 0.1, 0, instrument, gain, pan});
}

Piece Title() {
    Piece p;
    p.bpm = 92;
    p.reverb = 0.25f;
    const Chord chords[8] = {{38, {62, 66, 69}}, {35, {59, 62, 66}}, {43, {59, 62, 67}}, {45, {61, 64, 69}},
                             {38, {62, 66, 69}}, {42, {61, 66, 69}}, {43, {59, 62, 67}}, {45, {61, 64, 69}}};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar];
        for (int t = 0; t < 3; ++t) p.notes.push_back({bar * 4.0, 4.0, c.tones[t], I::Pad, 0.55f, -0.4f + 0.4f * t});
        p.notes.push_back({bar * 4.0, 1.8, c.root, I::Bass, 0.9f, 0});
        p.notes.push_back({bar * 4.0 + 2, 1.8, c.root + 7, I::Bass, 0.8f, 0});
        const int arp[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int e = 0; e < 8; ++e)
            p.notes.push_back({bar * 4.0 + e * 0.5, 0.4, c.tones[arp[e]] + 12, I::Pluck, 0.35f, 0.5f});
    }
    AddMelody(p, {{81, 2}, {78, 1}, {81, 1}, {83, 2}, {81, 1}, {78, 1}, {79, 1.5}, {81, 0.5}, {83, 2},
                  {81, 3}, {76, 1}, {78, 1}, {81, 1}, {86, 2}, {85, 2}, {81, 1}, {78, 1},
                  {79, 1}, {83, 1}, {81, 1}, {79, 1}, {76, 2}, {73, 1}, {76, 1}},
              I::Lead, 0.8f, -0.15f);
    AddDrums(p, 2, 0, I::Kick, 0.7f);
    AddDrums(p, 2, 1, I::Snare, 0.35f, 0.1f);
    AddDrums(p, 0.5, 0, I::Hat, 0.5f, 0.3f);
    return p;
}

Piece Home() {
    Piece p;
    p.bpm = 80;
    p.reverb = 0.2f;
    const Chord chords[8] = {{41, {65, 69, 72}}, {38, {62, 65, 69}}, {46, {62, 65, 70}}, {48, {64, 67, 72}},
                             {41, {65, 69, 72}}, {45, {64, 69, 72}}, {46, {62, 65, 70}}, {48, {64, 67, 70}}};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar];
        for (int t = 0; t < 3; ++t) p.notes.push_back({bar * 4.0, 4.0, c.tones[t] - 12, I::Pad, 0.35f, -0.3f + 0.3f * t});
        p.notes.push_back({bar * 4.0, 3.6, c.root, I::Bass, 0.7f, 0});
        const int arp[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int e = 0; e < 8; ++e)
            p.notes.push_back({bar * 4.0 + e * 0.5, 0.5, c.tones[arp[e]] + (e >= 4 ? 12 : 0), I::Pluck, 0.55f,
                               e % 2 ? 0.4f : -0.4f});
    }
    AddMelody(p, {{81, 1.5}, {79, 0.5}, {77, 1}, {72, 1}, {74, 2}, {77, 1}, {81, 1}, {82, 1.5}, {81, 0.5},
                  {79, 1}, {77, 1}, {79, 3}, {76, 1}, {81, 1}, {84, 1}, {81, 1}, {77, 1}, {76, 2}, {81, 1},
                  {79, 1}, {77, 1}, {74, 1}, {77, 1}, {82, 1}, {79, 2}, {76, 1}, {72, 1}},
              I::Bell, 0.75f, 0.1f);
    AddDrums(p, 4, 0, I::Kick, 0.45f);
    AddDrums(p, 0.5, 0, I::Hat, 0.35f, -0.2f);
    AddDrums(p, 1, 0.5, I::Hat, 0.3f, 0.3f);
    return p;
}

Piece Dungeon() {
    Piece p;
    p.bpm = 66;
    p.reverb = 0.45f;
    const Chord chords[8] = {{33, {57, 60, 64}}, {29, {57, 60, 65}}, {26, {57, 62, 65}}, {28, {56, 59, 64}},
                             {33, {57, 60, 64}}, {29, {57, 60, 65}}, {31, {55, 59, 62}}, {28, {56, 59, 64}}};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar];
        for (int t = 0; t < 3; ++t) p.notes.push_back({bar * 4.0, 4.0, c.tones[t] - 12, I::Pad, 0.5f, -0.5f + 0.5f * t});
        p.notes.push_back({bar * 4.0, 4.0, 45, I::Pad, 0.35f, 0});
        p.notes.push_back({bar * 4.0, 2.0, c.root + 12, I::Bass, 0.75f, 0});
        p.notes.push_back({bar * 4.0 + 2.5, 1.2, c.root + 12, I::Bass, 0.5f, 0});
    }
    AddMelody(p, {{76, 2}, {72, 2}, {69, 3}, {72, 1}, {74, 2}, {77, 2}, {76, 2}, {68, 2},
                  {69, 1}, {72, 1}, {76, 2}, {77, 2}, {76, 1}, {72, 1}, {74, 2}, {71, 2}, {68, 2}, {71, 1}, {0, 1}},
              I::Bell, 0.7f, 0.25f);
    AddDrums(p, 4, 0, I::Kick, 0.6f);
    AddDrums(p, 4, 0.5, I::Kick, 0.35f);
    AddDrums(p, 1, 0, I::Hat, 0.25f, 0.4f);
    AddDrums(p, 8, 6, I::Snare, 0.25f, -0.3f);
    return p;
}

// A world's piece: a chord per bar held by the pad, the bass on the root, an accompaniment figure, a tune
// and a beat. Each world sets these in its own mode, tempo and room.
struct World {
    const char* builder;
    int bpm;
    float reverb;
    Chord chords[8];
    int padShift;           // octave of the pad against the chord tones
    I figure;               // the accompaniment's instrument
    std::vector<int> steps; // chord tone index per step of the figure (-1: a rest), eighth notes, repeated
    float figureGain;
    std::vector<Line> tune;
    I tuneVoice;
    float tuneGain;
    // The beat, as (instrument, every, offset, gain) in beats.
    struct Hit {
        I instrument;
        double every, offset;
        float gain;
    };
    std::vector<Hit> beat;
};

Piece Render(const World& w) {
    Piece p;
    p.bpm = w.bpm;
    p.reverb = w.reverb;
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = w.chords[bar];
        for (int t = 0; t < 3; ++t)
            p.notes.push_back({bar * 4.0, 4.0, c.tones[t] + 12 * w.padShift, I::Pad, 0.45f, -0.4f + 0.4f * t});
        p.notes.push_back({bar * 4.0, 3.5, c.root, I::Bass, 0.75f, 0});
        for (size_t e = 0; e < 8; ++e) {
            const int step = w.steps[(bar * 8 + e) % w.steps.size()];
            if (step >= 0)
                p.notes.push_back({bar * 4.0 + e * 0.5, 0.45, c.tones[step % 3] + 12 * (step / 3), w.figure,
                                   w.figureGain, e % 2 ? 0.35f : -0.35f});
        }
    }
    AddMelody(p, w.tune, w.tuneVoice, w.tuneGain, 0.1f);
    for (const auto& h : w.beat) AddDrums(p, h.every, h.offset, h.instrument, h.gain, h.offset > 0 ? 0.2f : 0);
    return p;
}

const std::vector<World>& Worlds() {
    static const std::vector<World> worlds = {
        // The worked galleries: a miners' walking song in D dorian, picks keeping time.
        {"galleries", 84, 0.2f,
         {{38, {62, 65, 69}}, {36, {60, 64, 67}}, {38, {62, 65, 69}}, {43, {59, 62, 67}},
          {41, {60, 65, 69}}, {36, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {61, 64, 69}}},
         -1, I::Pluck, {0, 2, 1, 2, 0, 2, 1, 2}, 0.45f,
         {{74, 1}, {72, 0.5}, {74, 0.5}, {77, 1}, {74, 1}, {72, 2}, {67, 1}, {69, 1}, {74, 1.5}, {72, 0.5},
          {71, 1}, {67, 1}, {69, 4}, {77, 1}, {76, 0.5}, {74, 0.5}, {72, 1}, {74, 1}, {76, 2}, {72, 1}, {69, 1},
          {67, 1}, {69, 1}, {71, 1}, {72, 1}, {69, 4}},
         I::Lead, 0.6f,
         {{I::Kick, 2, 0, 0.55f}, {I::Snare, 4, 3, 0.2f}, {I::Hat, 1, 0.5, 0.4f}}},
        // The salt deeps: slow water in E minor, drips of bells in a wide wet hall, no drums.
        {"saltdeeps", 60, 0.5f,
         {{40, {59, 64, 67}}, {36, {60, 64, 67}}, {43, {59, 62, 67}}, {38, {57, 62, 66}},
          {40, {59, 64, 67}}, {45, {57, 60, 64}}, {36, {60, 64, 67}}, {35, {59, 63, 66}}},
         -1, I::Bell, {3, -1, -1, 5, -1, 4, -1, -1, -1, 3, -1, -1, 4, -1, -1, 5}, 0.3f,
         {{79, 3}, {76, 1}, {74, 2}, {71, 2}, {72, 3}, {71, 1}, {67, 4}, {71, 2}, {74, 2}, {76, 3}, {74, 1},
          {72, 2}, {71, 2}, {69, 2}, {66, 2}},
         I::Pad, 0.5f,
         {}},
        // The glowgrove: a hushed wonder in F lydian, plucked spores rising, a soft pulse.
        {"glowgrove", 72, 0.35f,
         {{41, {65, 69, 72}}, {43, {67, 71, 74}}, {41, {65, 69, 72}}, {43, {67, 71, 74}},
          {38, {62, 65, 69}}, {40, {64, 67, 71}}, {41, {65, 69, 72}}, {36, {64, 67, 72}}},
         0, I::Pluck, {0, 1, 2, 4, 5, 4, 2, 1}, 0.35f,
         {{84, 2}, {83, 1}, {79, 1}, {81, 4}, {83, 2}, {86, 1}, {83, 1}, {81, 4}, {77, 2}, {79, 1}, {81, 1},
          {83, 2}, {79, 2}, {77, 3}, {76, 1}, {72, 4}},
         I::Bell, 0.55f,
         {{I::Kick, 4, 0, 0.35f}, {I::Hat, 1, 0.5, 0.25f}}},
        // The drowned foundry: an iron work-beat in E phrygian, hammer on the off-beats, a driving bass.
        {"foundry", 104, 0.15f,
         {{40, {64, 67, 71}}, {41, {65, 69, 72}}, {40, {64, 67, 71}}, {38, {62, 65, 69}},
          {40, {64, 67, 71}}, {41, {65, 69, 72}}, {43, {62, 67, 71}}, {41, {65, 69, 72}}},
         -1, I::Bass, {0, 0, 3, 0, 0, 3, 0, 2}, 0.55f,
         {{76, 1}, {77, 1}, {76, 1}, {74, 1}, {72, 2}, {71, 2}, {76, 1}, {77, 1}, {79, 1}, {77, 1}, {76, 4},
          {72, 1}, {71, 1}, {69, 1}, {71, 1}, {72, 2}, {74, 2}, {76, 1}, {74, 1}, {72, 1}, {71, 1}, {64, 4}},
         I::Lead, 0.5f,
         {{I::Kick, 1, 0, 0.7f}, {I::Snare, 2, 1, 0.45f}, {I::Hat, 0.5, 0.5, 0.45f}}},
        // The ossuary: a slow dirge in A harmonic minor, a lone bell and dry clicks like knuckle bones.
        {"ossuary", 56, 0.45f,
         {{33, {57, 60, 64}}, {29, {57, 60, 65}}, {28, {56, 59, 64}}, {33, {57, 60, 64}},
          {38, {57, 62, 65}}, {29, {57, 60, 65}}, {28, {56, 59, 62}}, {28, {56, 59, 64}}},
         -1, I::Bell, {0, -1, -1, -1, 2, -1, 1, -1}, 0.25f,
         {{69, 3}, {68, 1}, {69, 2}, {71, 2}, {72, 3}, {71, 1}, {68, 4}, {65, 2}, {64, 2}, {65, 2}, {68, 2},
          {69, 3}, {71, 1}, {68, 4}},
         I::Bell, 0.55f,
         {{I::Hat, 2, 1.5, 0.35f}, {I::Hat, 4, 3.25, 0.3f}, {I::Kick, 8, 0, 0.4f}}},
        // The ember vault: a fire rite in C phrygian dominant, low drums rolling under a chant.
        {"embervault", 76, 0.3f,
         {{36, {60, 64, 67}}, {37, {61, 65, 68}}, {36, {60, 64, 67}}, {34, {58, 62, 65}},
          {36, {60, 64, 67}}, {37, {61, 65, 68}}, {41, {60, 65, 68}}, {36, {60, 64, 67}}},
         -1, I::Pluck, {0, -1, 0, 1, -1, 0, 2, 1}, 0.4f,
         {{72, 1}, {73, 1}, {76, 2}, {77, 1}, {76, 1}, {73, 2}, {72, 3}, {70, 1}, {68, 2}, {67, 2}, {72, 1}, {73, 1},
          {76, 1}, {79, 1}, {77, 2}, {76, 2}, {73, 1}, {72, 1}, {70, 1}, {68, 1}, {67, 4}},
         I::Lead, 0.5f,
         {{I::Kick, 2, 0, 0.7f}, {I::Kick, 4, 1.5, 0.5f}, {I::Kick, 4, 2.75, 0.45f}, {I::Snare, 4, 3, 0.3f}}},
        // The heartfire abyss: vast and starlit, whole-tone shimmer over a deep pedal, slow and bright.
        {"heartfire", 60, 0.55f,
         {{30, {66, 70, 74}}, {32, {68, 72, 76}}, {30, {66, 70, 74}}, {34, {70, 74, 78}},
          {30, {66, 70, 74}}, {28, {64, 68, 72}}, {32, {68, 72, 76}}, {30, {66, 70, 78}}},
         0, I::Bell, {0, 2, 4, 5, 4, 2, 1, 3}, 0.25f,
         {{90, 4}, {88, 2}, {86, 2}, {84, 4}, {86, 4}, {82, 2}, {84, 2}, {86, 4}, {88, 4}, {90, 2}, {94, 2}, {92, 8}},
         I::Pad, 0.55f,
         {{I::Kick, 8, 0, 0.5f}, {I::Hat, 2, 1, 0.2f}}},
    };
    return worlds;
}

constexpr const char* kWorldPrefix = "Music_";

}  // namespace

std::vector<std::string> MusicNames() {
    std::vector<std::string> names{"Dungeon.ogg", "Home.ogg", "Title.ogg"};
    for (const auto& w : Worlds()) names.push_back(kWorldPrefix + std::string(w.builder) + ".ogg");
    return names;
}

Sound MakeMusic(const std::string& name) {
    Piece piece;
    if (name == "Title.ogg") piece = Title();
    else if (name == "Home.ogg") piece = Home();
    else if (name == "Dungeon.ogg") piece = Dungeon();
    else {
        const auto& worlds = Worlds();
        const auto it = std::find_if(worlds.begin(), worlds.end(), [&](const World& w) {
            return name == kWorldPrefix + std::string(w.builder) + ".ogg";
        });
        if (it == worlds.end()) throw std::invalid_argument("no piece named " + name);
        // A world's piece is mono at half the rate: it plays under the floor's own sounds, and seven of
        // them ship, so a quarter of the bytes matters more than the width of the room and the top octave.
        const std::vector<float> stereo = RenderLoop(Render(*it));
        std::vector<float> mono(stereo.size() / 4);
        for (size_t i = 0; i < mono.size(); ++i)
            mono[i] = 0.25f * (stereo[4 * i] + stereo[4 * i + 1] + stereo[4 * i + 2] + stereo[4 * i + 3]);
        return Sound{"Music/" + name, std::move(mono), 1, true, kRate / 2};
    }
    return Sound{"Music/" + name, RenderLoop(piece), 2, true};
}

}  // namespace cqsound
