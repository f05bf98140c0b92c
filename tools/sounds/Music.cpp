// The three pieces, each eight bars of four beats that loop: a bright march-like theme for the title, a
// warm plucked tune for the home, a slow dark one with bells in an echoing hall for the dungeon.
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

}  // namespace

std::vector<std::string> MusicNames() { return {"Dungeon.ogg", "Home.ogg", "Title.ogg"}; }

Sound MakeMusic(const std::string& name) {
    Piece piece;
    if (name == "Title.ogg") piece = Title();
    else if (name == "Home.ogg") piece = Home();
    else if (name == "Dungeon.ogg") piece = Dungeon();
    else throw std::invalid_argument("no piece named " + name);
    return Sound{"Music/" + name, RenderLoop(piece), 2, true};
}

}  // namespace cqsound
