// A small synthesiser for the game's sounds: effects are layers of swept tones and filtered noise, music is
// notes of a few instruments rendered around a circle, so that the end of a piece runs into its start.
#pragma once

#include <cstdint>
#include <vector>

namespace cqsound {

constexpr int kRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// One voice of an effect. Frequencies and cut-offs sweep exponentially from the first value to the
// `...End` value (0: no sweep) over the layer's length.
struct Layer {
    Wave wave = Wave::Sine;
    float start = 0;    // seconds from the start of the effect
    float length = 0.2f;
    float freq = 440;
    float freqEnd = 0;
    float gain = 0.5f;
    float attack = 0.004f;
    float decay = 0;    // time constant of an exponential fall; 0: held until the release
    float release = 0.02f;
    float vibratoHz = 0;
    float vibratoDepth = 0;  // fraction of the frequency
    float lowpass = 0;       // Hz; 0: off
    float lowpassEnd = 0;
    float highpass = 0;
};

// Mono samples at one loudness for every effect (peaks at most `peak`), faded to zero at both ends.
std::vector<float> RenderEffect(const std::vector<Layer>& layers, float peak = 0.75f);

enum class Instrument { Pad, Bell, Pluck, Bass, Lead, Kick, Hat, Snare };

struct Note {
    double beat;   // where it starts
    double beats;  // how long it is held
    int midi;      // pitch (drums ignore it)
    Instrument instrument;
    float gain = 1;
    float pan = 0;  // -1 left .. 1 right
};

struct Piece {
    int bpm = 90;
    int beats = 32;
    float reverb = 0.25f;  // wet share of the room
    std::vector<Note> notes;
};

// Stereo samples, interleaved, exactly `beats` long. Notes that ring past the end and the room's echo
// wrap around to the start, so the piece loops without a seam.
std::vector<float> RenderLoop(const Piece& piece, float peak = 0.7f);

// The number of samples of one beat at the piece's tempo.
int SamplesPerBeat(int bpm);

}  // namespace cqsound
