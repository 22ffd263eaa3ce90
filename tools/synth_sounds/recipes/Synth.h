#pragma once

// Small building blocks for making sounds in code: oscillators, noise, filters, envelopes, a plucked string,
// a room reverb and buffer helpers. Everything runs at AudioClip::kSampleRate and is deterministic, so the
// same recipe always makes the same sound.

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace sounds::synth {

using engine::AudioClip;

inline constexpr int kRate = AudioClip::kSampleRate;
inline constexpr double kTau = 6.283185307179586;

inline int Frames(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}
inline double Seconds(int frame) {
    return static_cast<double>(frame) / kRate;
}
// Equal-tempered pitch: 69 is A4 at 440 Hz, 60 is middle C.
inline double MidiToHz(double note) {
    return 440.0 * std::exp2((note - 69.0) / 12.0);
}
inline float DecibelsToGain(float db) {
    return std::pow(10.0f, db / 20.0f);
}

// White noise in -1..1 from a fixed seed.
class Noise {
public:
    explicit Noise(uint32_t seed = 0x9E3779B9u) : _state(seed ? seed : 1u) {}
    float White() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(static_cast<int32_t>(_state)) / 2147483648.0f;
    }

private:
    uint32_t _state;
};

// A phase that runs at a given frequency; Sine() and friends read it and advance it by one sample.
class Oscillator {
public:
    explicit Oscillator(double startPhase = 0) : _phase(startPhase) {}
    float Sine(double hz) { return static_cast<float>(std::sin(kTau * Step(hz))); }
    // Band-limited enough for soft sounds: a triangle rounded by its first harmonics.
    float Triangle(double hz);
    // A saw built from `harmonics` partials, free of aliasing below the Nyquist frequency.
    float Saw(double hz, int harmonics);
    double phase() const { return _phase; }

private:
    double Step(double hz) {
        const double current = _phase;
        _phase += hz / kRate;
        _phase -= std::floor(_phase);
        return current;
    }
    double _phase;
};

// A steady sine made by rotating a phasor: exact for a fixed frequency and far cheaper than std::sin.
class Phasor {
public:
    explicit Phasor(double hz, double startPhase = 0)
        : _c(std::cos(kTau * startPhase)),
          _s(std::sin(kTau * startPhase)),
          _cr(std::cos(kTau * hz / kRate)),
          _sr(std::sin(kTau * hz / kRate)) {}
    float Next() {
        const double out = _s;
        const double c = _c * _cr - _s * _sr;
        _s = _c * _sr + _s * _cr;
        _c = c;
        return static_cast<float>(out);
    }

private:
    double _c, _s, _cr, _sr;
};

// One-pole smoothing filter: low-pass and the matching high-pass.
class OnePole {
public:
    void SetCutoff(double hz) { _a = static_cast<float>(1.0 - std::exp(-kTau * hz / kRate)); }
    float LowPass(float x) { return _z += _a * (x - _z); }
    float HighPass(float x) { return x - LowPass(x); }

private:
    float _a = 1;
    float _z = 0;
};

// State-variable filter (the trapezoidal form, stable while its cutoff sweeps every sample).
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    void Set(double hz, double q);
    Out Process(float x);

private:
    float _g = 0, _k = 1, _a1 = 1, _a2 = 0, _a3 = 0;
    float _ic1 = 0, _ic2 = 0;
};

// Envelopes as functions of time in seconds since the note began.
// Rises over `attack` (smoothly), then decays exponentially with time constant `decay`.
float AttackDecay(double t, double attack, double decay);
// Rises over `attack`, holds 1 until `release` starts at `holdEnd`, then falls to 0 over `release`.
float AttackHoldRelease(double t, double attack, double holdEnd, double release);

// A plucked string (Karplus-Strong): a noise burst circulating in a tuned, slowly damped delay line.
class PluckedString {
public:
    PluckedString(double hz, float brightness, float sustain, uint32_t seed);
    float Next();

private:
    std::vector<float> _line;
    std::size_t _at = 0;
    float _sustain;
    float _previous = 0;
};

// A small stereo room (parallel combs into series all-passes, the classic Schroeder layout). Feed it a mono
// send; it returns the wet left and right.
class Reverb {
public:
    explicit Reverb(float roomSize = 0.8f, float damping = 0.3f);
    void Process(float in, float& left, float& right);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t at = 0;
    };
    static float Run(Comb& comb, float in, float feedback, float damping);
    static float Run(AllPass& pass, float in);
    std::vector<Comb> _combs[2];
    std::vector<AllPass> _passes[2];
    float _feedback, _damping;
};

// ---- buffers ----

float Peak(std::span<const float> samples);
// Scales so that the loudest sample is `peak` (silence stays silence).
void Normalize(std::span<float> samples, float peak);
// Fades the last `seconds` to silence so a sound never ends on a click.
void FadeOutEnd(std::span<float> samples, int channels, double seconds);
// Makes a seamless loop of `loopFrames` frames: whatever rings on past the loop's end (reverb, long notes)
// is added back onto its beginning, then the buffer is cut to the loop.
void FoldTail(std::vector<float>& samples, int channels, int loopFrames);
// Makes a seamless loop of `loopFrames` frames from a longer noise-like buffer by cross-fading the
// `fadeFrames` past the loop's end into its beginning with equal power.
void CrossfadeLoop(std::vector<float>& samples, int channels, int loopFrames, int fadeFrames);

}  // namespace sounds::synth
