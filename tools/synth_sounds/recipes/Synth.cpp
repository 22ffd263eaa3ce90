/*
 * Implements the larger synthesis blocks: oscillators, a filter, envelopes, a plucked string, a
 * reverb and operations on finished buffers. The generators and filters work one sample at a time
 * and carry state between calls, so each voice needs its own object and must be run in order. The
 * envelopes are pure functions of time, and the buffer functions work in place on interleaved
 * samples once a sound is rendered.
 */
#include "tools/synth_sounds/recipes/Synth.h"

#include <algorithm>

namespace sounds::synth {

float Oscillator::Triangle(double hz) {
    // The first three odd harmonics with alternating signs, scaled so the peak is about 1.
    const double x = kTau * Step(hz);
    // At a quarter turn the terms add up to 1 + 1/9 + 1/25 = 1.151, which the factor brings to
    // about 0.93.
    return static_cast<float>(0.8106 * (std::sin(x) - std::sin(3 * x) / 9.0 + std::sin(5 * x) / 25.0));
}

float Oscillator::Saw(double hz, int harmonics) {
    const double x = kTau * Step(hz);
    // Partials above half the sample rate would fold back as false tones, so the count is capped
    // there. The inner max avoids dividing by zero, and at least the fundamental is always summed.
    const int below = std::max(1, std::min(harmonics, static_cast<int>(kRate / 2 / std::max(hz, 1.0))));
    double sum = 0;
    for (int k = 1; k <= below; ++k) sum += std::sin(k * x) / k;
    return static_cast<float>(sum * 0.55);
}

void Svf::Set(double hz, double q) {
    // The tangent below shoots up towards infinity at half the sample rate, hence the limit at
    // 0.45 of it. Only coefficients change here, never the filter's memory, so the cutoff can move
    // while sound is running.
    const double limited = std::clamp(hz, 10.0, kRate * 0.45);
    _g = static_cast<float>(std::tan(kTau * 0.5 * limited / kRate));
    _k = static_cast<float>(1.0 / std::max(q, 0.05));
    _a1 = 1.0f / (1.0f + _g * (_g + _k));
    _a2 = _g * _a1;
    _a3 = _g * _a2;
}

Svf::Out Svf::Process(float x) {
    const float v3 = x - _ic2;
    // Both outputs have to be computed from the old state before either integrator is updated. The
    // three results satisfy low + _k * band + high = x.
    const float v1 = _a1 * _ic1 + _a2 * v3;
    const float v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
    _ic1 = 2 * v1 - _ic1;
    _ic2 = 2 * v2 - _ic2;
    return {v2, v1, x - _k * v1 - v2};
}

float AttackDecay(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) {
        // A squared sine starts and lands with zero slope and passes 0.5 at half the attack. An
        // attack of 0 never gets here, so there is no division by zero.
        const double rise = std::sin(0.25 * kTau * t / attack);
        return static_cast<float>(rise * rise);
    }
    return static_cast<float>(std::exp(-(t - attack) / decay));
}

float AttackHoldRelease(double t, double attack, double holdEnd, double release) {
    if (t < 0) return 0;
    // The rise is tested before the hold, so holdEnd should not lie before attack; otherwise the
    // level jumps when the rise ends. With a release of 0 the sound stops at holdEnd without
    // dividing.
    if (t < attack) {
        const double rise = std::sin(0.25 * kTau * t / attack);
        return static_cast<float>(rise * rise);
    }
    if (t < holdEnd) return 1;
    if (t < holdEnd + release)
        return static_cast<float>(0.5 + 0.5 * std::cos(0.5 * kTau * (t - holdEnd) / release));
    return 0;
}

PluckedString::PluckedString(double hz, float brightness, float sustain, uint32_t seed) : _sustain(sustain) {
    // The averaging in Next() delays by half a sample, so the line is that much shorter than one period.
    const auto length = static_cast<std::size_t>(std::max(2.0, std::round(kRate / hz - 0.5)));
    _line.resize(length);
    Noise noise(seed);
    OnePole soften;
    soften.SetCutoff(200.0 + 8000.0 * brightness);
    for (float& sample : _line) sample = soften.LowPass(noise.White());
    // Remove the burst's offset so the string rings around zero.
    float mean = 0;
    // Averaging neighbours leaves a constant offset untouched, so it would fade only through
    // _sustain and outlast the tone.
    for (float sample : _line) mean += sample;
    mean /= static_cast<float>(_line.size());
    for (float& sample : _line) sample -= mean;
}

float PluckedString::Next() {
    const float out = _line[_at];
    // Each pass averages neighbouring samples, which wears down high partials fastest, and scales
    // by _sustain: 0.9965 alone leaves about 70% after 100 passes.
    _line[_at] = _sustain * 0.5f * (out + _previous);
    _previous = out;
    if (++_at == _line.size()) _at = 0;
    return out;
}

Reverb::Reverb(float roomSize, float damping) : _feedback(0.7f + 0.28f * roomSize), _damping(damping) {
    // Delay lengths tuned for 44.1 kHz rooms, scaled to our rate; the right side is slightly longer for
    // width.
    constexpr int combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    constexpr int passes[] = {556, 441, 341, 225};
    constexpr int spread = 23;
    const double scale = kRate / 44100.0;
    for (int side = 0; side < 2; ++side) {
        for (int length : combs) {
            _combs[side].push_back(
                Comb{std::vector<float>(static_cast<std::size_t>((length + side * spread) * scale), 0.0f)});
        }
        for (int length : passes) {
            _passes[side].push_back(AllPass{
                std::vector<float>(static_cast<std::size_t>((length + side * spread) * scale), 0.0f)});
        }
    }
}

float Reverb::Run(Comb& comb, float in, float feedback, float damping) {
    const float out = comb.line[comb.at];
    // The low-passed store, not the raw output, is fed back, so each echo is duller than the last.
    // Damping 0 leaves echoes unfiltered.
    comb.store = out * (1 - damping) + comb.store * damping;
    comb.line[comb.at] = in + comb.store * feedback;
    if (++comb.at == comb.line.size()) comb.at = 0;
    return out;
}

float Reverb::Run(AllPass& pass, float in) {
    const float delayed = pass.line[pass.at];
    pass.line[pass.at] = in + delayed * 0.5f;
    if (++pass.at == pass.line.size()) pass.at = 0;
    return delayed - in;
}

void Reverb::Process(float in, float& left, float& right) {
    // Eight combs are summed, and at a feedback of 0.93 each can build a steady input up about 14
    // times, so the input is scaled well down first.
    const float send = in * 0.02f;
    float out[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
        for (Comb& comb : _combs[side]) out[side] += Run(comb, send, _feedback, _damping);
        for (AllPass& pass : _passes[side]) out[side] = Run(pass, out[side]);
    }
    left = out[0];
    right = out[1];
}

float Peak(std::span<const float> samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

void Normalize(std::span<float> samples, float peak) {
    const float loudest = Peak(samples);
    // Silent or empty input has a peak of 0 and is left alone, avoiding a division by zero.
    if (loudest <= 0) return;
    const float scale = peak / loudest;
    for (float& s : samples) s *= scale;
}

void FadeOutEnd(std::span<float> samples, int channels, double seconds) {
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    const std::size_t fade = std::min(frames, static_cast<std::size_t>(Frames(seconds)));
    for (std::size_t i = 0; i < fade; ++i) {
        // Counting runs backwards from the last frame, which gets gain 0. A fade of four frames
        // gives 0, 0.25, 0.5, 0.75 from the end inwards.
        const float gain = static_cast<float>(i) / static_cast<float>(fade);
        const std::size_t frame = frames - 1 - i;
        for (int c = 0; c < channels; ++c)
            samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] *= gain;
    }
}

void FoldTail(std::vector<float>& samples, int channels, int loopFrames) {
    const std::size_t loop = static_cast<std::size_t>(loopFrames) * static_cast<std::size_t>(channels);
    if (loop == 0) return;
    // The modulo also wraps tails longer than one loop, and since loop is a multiple of the
    // channel count, left stays on left. A buffer shorter than the loop is padded with silence by
    // the resize.
    for (std::size_t i = loop; i < samples.size(); ++i) samples[i % loop] += samples[i];
    samples.resize(loop);
}

void CrossfadeLoop(std::vector<float>& samples, int channels, int loopFrames, int fadeFrames) {
    const auto ch = static_cast<std::size_t>(channels);
    const std::size_t loop = static_cast<std::size_t>(loopFrames);
    const std::size_t available = samples.size() / ch;
    // The fade can only use frames that exist past the loop; the comparison keeps the unsigned
    // subtraction from wrapping.
    const std::size_t fade =
        std::min(static_cast<std::size_t>(fadeFrames), available > loop ? available - loop : 0);
    for (std::size_t i = 0; i < fade; ++i) {
        const double w = 0.25 * kTau * static_cast<double>(i) / static_cast<double>(fade);
        const auto in = static_cast<float>(std::sin(w)), out = static_cast<float>(std::cos(w));
        for (std::size_t c = 0; c < ch; ++c) {
            float& head = samples[i * ch + c];
            // At i = 0 the head is replaced entirely by the frame that followed the loop's last
            // one, so the jump back continues the original signal.
            head = head * in + samples[(loop + i) * ch + c] * out;
        }
    }
    samples.resize(std::min(samples.size(), loop * ch));
}

}  // namespace sounds::synth
