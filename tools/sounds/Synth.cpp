/*
 * Computes sound as float samples at kRate, by two separate paths. RenderEffect runs each layer
 * through oscillator, filters and envelope, sums the layers into one mono buffer and then sets its
 * level. RenderLoop renders each note by itself, mixes it into left and right buffers indexed
 * modulo the loop length, adds echo on the same circle and scales the result. Both draw noise from
 * generators with fixed seeds that step per layer or note, so the order of the lists affects the
 * samples.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace cqsound {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEffectLoudness = 0.16;

// Deterministic white noise, the same on every machine.
class Noise {
public:
    // A zero state would stay zero through every shift and xor, so seed 0 becomes 1.
    explicit Noise(std::uint32_t seed) : _state(seed ? seed : 1) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        // Dividing by 2^31 and subtracting 1 maps the 32-bit state to -1..1.
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t _state;
};

// Equal steps of progress give equal ratios: from 400 to 100, the halfway value is 200.
float Sweep(float from, float to, double progress) {
    if (to <= 0 || to == from) return from;
    return static_cast<float>(from * std::pow(to / from, progress));
}

// The phase counts cycles, not radians, and only its fraction matters. Noise ignores it and
// advances the generator instead.
float Shape(Wave wave, double phase, Noise& noise) {
    double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine: return static_cast<float>(std::sin(2 * kPi * p));
    case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Wave::Square: return p < 0.5 ? 0.7f : -0.7f;
    case Wave::Saw: return static_cast<float>(2 * p - 1) * 0.8f;
    case Wave::Noise: return noise.Next();
    }
    return 0;
}

// The share of the gap to its input that a low-pass closes per sample: a cutoff of 2500 gives
// about 0.30.
float OnePoleCoefficient(float cutoff) { return static_cast<float>(1 - std::exp(-2 * kPi * cutoff / kRate)); }

double MidiFrequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// One note of an instrument as mono samples, its ring included.
std::vector<float> RenderNote(const Note& note, double seconds, std::uint32_t seed) {
    Noise noise(seed);
    const double f = MidiFrequency(note.midi);
    // A linear rise over the attack times an exponential fall, which is down to about 0.37 at t =
    // decay; a decay of 0 holds the level.
    auto envelope = [](double t, double attack, double decay) {
        double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        return a * (decay > 0 ? std::exp(-t / decay) : 1.0);
    };
    std::vector<float> out;
    // Calls sample once per output sample in time order; the instruments rely on this, as their
    // lambdas carry filter, phase or delay-line state from call to call.
    auto render = [&](double total, auto sample) {
        size_t n = static_cast<size_t>(total * kRate);
        out.resize(n);
        for (size_t i = 0; i < n; ++i) out[i] = sample(static_cast<double>(i) / kRate);
        // A short fade at the very end so that no note stops on a step.
        size_t fade = std::min<size_t>(n, kRate / 200);
        // Counts back from the end, so the last sample becomes exactly 0 and the fade spans 220
        // samples, about 5 ms.
        for (size_t i = 0; i < fade; ++i) out[n - 1 - i] *= static_cast<float>(i) / fade;
    };
    switch (note.instrument) {
    case Instrument::Pad: {
        const double release = 0.8;
        float low = 0;
        const float k = OnePoleCoefficient(1400);
        render(seconds + release, [&](double t) {
            double level = std::min(1.0, t / 0.45) * (t > seconds ? std::exp(-(t - seconds) / 0.3) : 1.0);
            // The two triangles are 0.8% apart in pitch, so they beat slowly against each other:
            // about 1.8 times a second at 220 Hz.
            float v = Shape(Wave::Triangle, f * 0.996 * t, noise) + Shape(Wave::Triangle, f * 1.004 * t, noise) +
                      0.3f * Shape(Wave::Saw, f * t, noise);
            low += k * (v - low);
            return static_cast<float>(0.22 * level) * low;
        });
        break;
    }
    case Instrument::Bell:
        // The held time only sets the length here. The higher partials have shorter decays, so the
        // tone grows purer as it rings.
        render(seconds + 1.6, [&](double t) {
            double v = std::sin(2 * kPi * f * t) * envelope(t, 0.003, 1.1) +
                       0.35 * std::sin(2 * kPi * 2 * f * t) * envelope(t, 0.002, 0.45) +
                       0.12 * std::sin(2 * kPi * 3.01 * f * t) * envelope(t, 0.002, 0.2);
            return static_cast<float>(0.32 * v);
        });
        break;
    case Instrument::Lead: {
        const double release = 0.25;
        render(seconds + release, [&](double t) {
            double vib = 1 + 0.006 * std::sin(2 * kPi * 5.2 * t) * std::min(1.0, t / 0.4);
            double level = std::min(1.0, t / 0.04) * (t > seconds ? std::exp(-(t - seconds) / 0.08) : 1.0) *
                           (0.75 + 0.25 * std::exp(-t / 0.3));
            double v = std::sin(2 * kPi * f * vib * t) + 0.25 * Shape(Wave::Triangle, 2 * f * vib * t, noise);
            return static_cast<float>(0.26 * level * v);
        });
        break;
    }
    case Instrument::Pluck: {
        // Karplus-Strong: a burst of noise circulating in a delay line the length of one period.
        size_t period = std::max<size_t>(2, static_cast<size_t>(kRate / f + 0.5));
        std::vector<float> line(period);
        // Softened noise and a few milliseconds of attack: a mellow string, and no click at its onset.
        float soft = 0;
        for (auto& s : line) s = soft = 0.5f * (soft + noise.Next());
        size_t at = 0;
        render(seconds + 1.2, [&](double t) {
            size_t next = (at + 1) % period;
            float v = line[at];
            // Averaging neighbours wears down high frequencies first, and 0.4985 instead of 0.5
            // makes the low ones die away too.
            line[at] = 0.4985f * (line[at] + line[next]);
            at = next;
            return static_cast<float>(0.45 * std::min(1.0, t / 0.004)) * v;
        });
        break;
    }
    case Instrument::Bass:
        render(seconds + 0.3, [&](double t) {
            double level = envelope(t, 0.012, 0.9) * (t > seconds ? std::exp(-(t - seconds) / 0.06) : 1.0);
            double v = std::sin(2 * kPi * f * t) + 0.2 * Shape(Wave::Triangle, 2 * f * t, noise);
            return static_cast<float>(0.38 * level * v);
        });
        break;
    case Instrument::Kick: {
        double phase = 0;
        render(0.35, [&](double t) {
            // The pitch drops from 120 Hz towards 45, so the phase is summed sample by sample; the
            // length is fixed whatever the note's beats.
            double freq = 45 + 75 * std::exp(-t / 0.04);
            phase += freq / kRate;
            return static_cast<float>(0.6 * std::sin(2 * kPi * phase) * envelope(t, 0.002, 0.11));
        });
        break;
    }
    case Instrument::Hat: {
        float last = 0;
        render(0.08, [&](double t) {
            float n = noise.Next();
            // The difference of successive noise samples cancels slow movement and leaves the high
            // end.
            float high = n - last;
            last = n;
            return static_cast<float>(0.12 * high * envelope(t, 0.001, 0.018));
        });
        break;
    }
    case Instrument::Snare: {
        float low = 0;
        const float k = OnePoleCoefficient(2500);
        render(0.25, [&](double t) {
            low += k * (noise.Next() - low);
            double body = std::sin(2 * kPi * 185 * t) * envelope(t, 0.001, 0.04);
            return static_cast<float>((0.35 * low + 0.25 * body) * envelope(t, 0.002, 0.09));
        });
        break;
    }
    }
    return out;
}

// A feedback echo around the circle of the loop: y = x + g * y(n - delay), solved by going round until
// the remaining echo is below hearing.
void CircularEcho(std::vector<float>& channel, size_t delay, float feedback, float wet) {
    const size_t n = channel.size();
    std::vector<float> y(channel);
    float low = 0;
    const float k = OnePoleCoefficient(2500);
    // low is not reset between rounds, so the filter also runs on from the loop's end into its
    // start.
    for (int round = 0; round < 12; ++round)
        for (size_t i = 0; i < n; ++i) {
            // Adding n before subtracting keeps the unsigned index from going below zero: with n =
            // 10, delay = 13 and i = 2 it reads y[9].
            float back = y[(i + n - delay % n) % n];
            low += k * (back - low);
            y[i] = channel[i] + feedback * low;
        }
    for (size_t i = 0; i < n; ++i) channel[i] = channel[i] + wet * (y[i] - channel[i]);
}

// Scales up as well as down until the largest magnitude equals peak; silence is left as it is.
void Normalise(std::vector<float>& samples, float peak) {
    float top = 0;
    for (float s : samples) top = std::max(top, std::fabs(s));
    if (top > 0)
        for (float& s : samples) s *= peak / top;
}

}  // namespace

// Rounded to a whole number, so that a loop is an exact count of samples: 90 bpm gives 29400.
int SamplesPerBeat(int bpm) { return static_cast<int>(std::lround(60.0 * kRate / bpm)); }

std::vector<float> RenderEffect(const std::vector<Layer>& layers, float peak) {
    double total = 0;
    for (const auto& l : layers) total = std::max(total, static_cast<double>(l.start + l.length + l.release));
    // The extra sample keeps the buffer from being empty even without layers, which the division
    // by its size below needs.
    std::vector<float> out(static_cast<size_t>(total * kRate) + 1, 0.0f);
    std::uint32_t seed = 0x9e3779b9;
    for (const auto& l : layers) {
        Noise noise(seed += 0x6d2b79f5);
        const size_t begin = static_cast<size_t>(l.start * kRate);
        const double span = l.length + l.release;
        const size_t count = static_cast<size_t>(span * kRate);
        double phase = 0;
        float low = 0, lastIn = 0, high = 0;
        for (size_t i = 0; i < count && begin + i < out.size(); ++i) {
            double t = static_cast<double>(i) / kRate;
            // Stops at 1, so the release holds the end frequency and cutoff.
            double progress = std::min(1.0, t / l.length);
            double f = Sweep(l.freq, l.freqEnd, progress);
            if (l.vibratoHz > 0) f *= 1 + l.vibratoDepth * std::sin(2 * kPi * l.vibratoHz * t);
            // Summing the phase keeps the wave continuous while the frequency moves; f * t would
            // jump with every change of f.
            phase += f / kRate;
            float v = Shape(l.wave, phase, noise);
            if (l.lowpass > 0) {
                low += OnePoleCoefficient(Sweep(l.lowpass, l.lowpassEnd, progress)) * (v - low);
                v = low;
            }
            if (l.highpass > 0) {
                float a = 1 - OnePoleCoefficient(l.highpass);
                // Passes changes of the input and lets a constant level leak away, the faster the
                // higher the cutoff.
                high = a * (high + v - lastIn);
                lastIn = v;
                v = high;
            }
            double level = l.attack > 0 ? std::min(1.0, t / l.attack) : 1.0;
            if (l.decay > 0) level *= std::exp(-t / l.decay);
            // Falls linearly to 0 on top of the decay: with length 0.2 and release 0.02, t = 0.21
            // gives one half. The floor avoids dividing by a zero release.
            if (t > l.length) level *= std::max(0.0, 1 - (t - l.length) / std::max(1e-4f, l.release));
            out[begin + i] += static_cast<float>(l.gain * level) * v;
        }
    }
    // Effects are levelled by their loudness (a square wave sounds far louder than a ping of the same
    // peak), never above the peak.
    double sum = 0;
    float top = 0;
    for (float v : out) {
        sum += static_cast<double>(v) * v;
        top = std::max(top, std::fabs(v));
    }
    const double rms = std::sqrt(sum / static_cast<double>(out.size()));
    if (top > 0 && rms > 0) {
        // The smaller gain wins. With peak 0.75, a square at top and rms 0.7 gets 0.23 from its
        // loudness; a ping with top 0.5 and rms 0.02 gets 1.5 from its peak.
        const float gain = static_cast<float>(std::min(static_cast<double>(peak / top), kEffectLoudness / rms));
        for (float& v : out) v *= gain;
    }
    // Half the size at most, so the two fades cannot overlap.
    size_t fade = std::min<size_t>(out.size() / 2, kRate / 500);
    for (size_t i = 0; i < fade; ++i) {
        float g = static_cast<float>(i) / fade;
        out[i] *= g;
        out[out.size() - 1 - i] *= g;
    }
    return out;
}

std::vector<float> RenderLoop(const Piece& piece, float peak) {
    const size_t spb = static_cast<size_t>(SamplesPerBeat(piece.bpm));
    const size_t n = spb * static_cast<size_t>(piece.beats);
    std::vector<float> left(n, 0.0f), right(n, 0.0f);
    std::uint32_t seed = 12345;
    for (const auto& note : piece.notes) {
        double seconds = note.beats * 60.0 / piece.bpm;
        std::vector<float> v = RenderNote(note, seconds, seed += 7919);
        const size_t begin = static_cast<size_t>(note.beat * static_cast<double>(spb) + 0.5);
        // Constant-power panning: the squares of l and r add up to the gain squared, so a centred
        // note gets about 0.71 of its gain on each side.
        const float l = note.gain * std::sqrt(0.5f * (1 - note.pan));
        const float r = note.gain * std::sqrt(0.5f * (1 + note.pan));
        for (size_t i = 0; i < v.size(); ++i) {
            // A ring longer than the whole loop simply laps over itself.
            size_t at = (begin + i) % n;
            left[at] += l * v[i];
            right[at] += r * v[i];
        }
    }
    // Runs after all notes are mixed, so wrapped rings are echoed too. The second pair works on
    // the first pair's output, and unequal delays make the two sides differ.
    if (piece.reverb > 0) {
        CircularEcho(left, static_cast<size_t>(0.137 * kRate), 0.45f, piece.reverb);
        CircularEcho(right, static_cast<size_t>(0.171 * kRate), 0.45f, piece.reverb);
        CircularEcho(left, static_cast<size_t>(0.293 * kRate), 0.3f, piece.reverb * 0.6f);
        CircularEcho(right, static_cast<size_t>(0.251 * kRate), 0.3f, piece.reverb * 0.6f);
    }
    std::vector<float> out(2 * n);
    for (size_t i = 0; i < n; ++i) {
        out[2 * i] = left[i];
        out[2 * i + 1] = right[i];
    }
    // One factor for both channels keeps the stereo balance.
    Normalise(out, peak);
    return out;
}

}  // namespace cqsound
