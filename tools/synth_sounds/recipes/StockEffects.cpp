#include "tools/synth_sounds/recipes/StockSoundRecipes.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "tools/synth_sounds/recipes/Synth.h"

namespace sounds::recipes {
namespace {

using namespace synth;

WavData Mono(std::vector<float> samples) {
    return WavData{1, kRate, std::move(samples)};
}

// One struck chime tone: a few partials, the higher ones dying sooner.
void Chime(std::vector<float>& out, double start, double hz, float level) {
    struct Partial {
        double ratio;
        float amplitude;
        double decay;
    };
    constexpr Partial partials[] = {
        {1.0, 1.0f, 0.45}, {2.0, 0.35f, 0.25}, {3.0, 0.12f, 0.15}, {4.16, 0.08f, 0.07}};
    const int first = Frames(start);
    for (const Partial& p : partials) {
        Phasor tone(hz * p.ratio);
        const int length = std::min(static_cast<int>(out.size()) - first, Frames(8 * p.decay));
        for (int i = 0; i < length; ++i) {
            out[first + i] += level * p.amplitude * AttackDecay(Seconds(i), 0.002, p.decay) * tone.Next();
        }
    }
}

void AddRoom(std::vector<float>& mono, float wet, float roomSize) {
    Reverb room(roomSize, 0.4f);
    for (float& sample : mono) {
        float left, right;
        room.Process(sample, left, right);
        sample += wet * 0.5f * (left + right);
    }
}

// A woody knock: a few damped resonances and a click, the sound of a block or the boom fetching up.
void Knock(std::vector<float>& out, double start, float level, double pitch) {
    struct Mode {
        double hz;
        float amplitude;
        double decay;
    };
    const Mode modes[] = {
        {420 * pitch, 1.0f, 0.04}, {1130 * pitch, 0.6f, 0.025}, {2350 * pitch, 0.35f, 0.012}};
    const int first = Frames(start);
    for (const Mode& mode : modes) {
        Phasor tone(mode.hz);
        const int length = std::min(static_cast<int>(out.size()) - first, Frames(10 * mode.decay));
        for (int i = 0; i < length; ++i) {
            out[first + i] +=
                level * mode.amplitude * AttackDecay(Seconds(i), 0.0004, mode.decay) * tone.Next();
        }
    }
    Noise click(static_cast<uint32_t>(start * 1000) + 3u);
    OnePole sharpen;
    sharpen.SetCutoff(2000);
    for (int i = 0; i < Frames(0.006) && first + i < static_cast<int>(out.size()); ++i) {
        out[first + i] +=
            0.5f * level * AttackDecay(Seconds(i), 0.0002, 0.0015) * sharpen.HighPass(click.White());
    }
}

}  // namespace

// A soft tick with a little pitch drop, for buttons.
WavData Beep() {
    const int length = Frames(0.09);
    std::vector<float> samples(length);
    Oscillator tone, octave;
    for (int i = 0; i < length; ++i) {
        const double t = Seconds(i);
        const double hz = 1150 + 150 * std::exp(-t / 0.015);
        samples[i] = AttackDecay(t, 0.002, 0.022) * (tone.Sine(hz) + 0.2f * octave.Sine(2 * hz));
    }
    FadeOutEnd(samples, 1, 0.01);
    Normalize(samples, 0.45f);
    return Mono(std::move(samples));
}

// G then C, a fourth up: the answer was right.
WavData Correct() {
    std::vector<float> samples(Frames(1.1));
    Chime(samples, 0.0, MidiToHz(79), 0.8f);
    Chime(samples, 0.13, MidiToHz(84), 1.0f);
    AddRoom(samples, 0.8f, 0.5f);
    FadeOutEnd(samples, 1, 0.15);
    Normalize(samples, 0.55f);
    return Mono(std::move(samples));
}

// Two low saws a little out of tune with each other, sagging in pitch, dulled by a low-pass.
WavData Wrong() {
    const int length = Frames(0.5);
    std::vector<float> samples(length);
    Oscillator a, b;
    Svf dull;
    dull.Set(900, 0.8);
    for (int i = 0; i < length; ++i) {
        const double t = Seconds(i);
        const double sag = 1.0 - 0.08 * t / 0.5;
        const float raw = a.Saw(110 * sag, 14) + b.Saw(116.5 * sag, 14);
        samples[i] = AttackHoldRelease(t, 0.02, 0.32, 0.15) * dull.Process(raw).low;
    }
    Normalize(samples, 0.5f);
    return Mono(std::move(samples));
}

// A ship's bell struck twice. A bell's partials are not a harmonic series (the hum an octave down, the
// minor third, the fifth, the nominal an octave up...), and each is split into two close tones whose
// beating gives the bell its shimmer.
WavData Bell() {
    struct Partial {
        double ratio;
        float amplitude;
        double decay;
    };
    constexpr Partial partials[] = {
        {0.5, 0.35f, 2.4}, {1.0, 1.0f, 1.8},   {1.19, 0.45f, 1.4}, {1.5, 0.25f, 1.0},  {2.0, 0.55f, 1.1},
        {2.51, 0.2f, 0.6}, {2.66, 0.18f, 0.5}, {3.01, 0.12f, 0.4}, {4.17, 0.08f, 0.2}, {5.43, 0.05f, 0.12}};
    const double strike = 700;
    std::vector<float> samples(Frames(3.8));
    for (const auto& [time, level] : {std::pair{0.0, 1.0f}, std::pair{0.42, 0.85f}}) {
        const int first = Frames(time);
        for (const Partial& p : partials) {
            const double hz = strike * p.ratio;
            Phasor low(hz - 0.35), high(hz + 0.35, 0.25);
            const int length = std::min(static_cast<int>(samples.size()) - first, Frames(7 * p.decay));
            for (int i = 0; i < length; ++i) {
                const float envelope = level * p.amplitude * AttackDecay(Seconds(i), 0.001, p.decay);
                samples[first + i] += 0.5f * envelope * (low.Next() + high.Next());
            }
        }
        // The clapper's tap.
        Noise tap(17u);
        Svf bright;
        bright.Set(3200, 1.5);
        for (int i = 0; i < Frames(0.02); ++i) {
            samples[first + i] +=
                0.3f * level * AttackDecay(Seconds(i), 0.0005, 0.004) * bright.Process(tap.White()).band;
        }
    }
    AddRoom(samples, 0.5f, 0.6f);
    FadeOutEnd(samples, 1, 0.5);
    Normalize(samples, 0.6f);
    return Mono(std::move(samples));
}

// A hull hitting something: a falling low thump, a dull burst of noise, a woody crack and some rattle.
WavData Crash() {
    const int length = Frames(0.9);
    std::vector<float> samples(length);
    Oscillator thump;
    Noise noise(5u), crackNoise(6u), rattleNoise(8u);
    Svf body, crack, rattle;
    body.Set(700, 0.7);
    crack.Set(1800, 2.0);
    rattle.Set(2600, 3.0);
    for (int i = 0; i < length; ++i) {
        const double t = Seconds(i);
        const double hz = 45 + 70 * std::exp(-t / 0.08);
        float sample = 0.9f * AttackDecay(t, 0.002, 0.13) * thump.Sine(hz);
        sample += 0.5f * AttackDecay(t, 0.001, 0.12) * body.Process(noise.White()).low;
        sample += 0.6f * AttackDecay(t, 0.0005, 0.035) * crack.Process(crackNoise.White()).band;
        // Loose gear settling: a few quick taps after the hit, dying away.
        float taps = 0;
        for (const auto& [at, level] : {std::pair{0.16, 0.5f}, std::pair{0.23, 0.3f}, std::pair{0.31, 0.35f},
                                        std::pair{0.36, 0.15f}, std::pair{0.47, 0.12f}}) {
            taps += level * AttackDecay(t - at, 0.0005, 0.008);
        }
        sample += 0.8f * taps * rattle.Process(rattleNoise.White()).band;
        samples[i] = sample;
    }
    AddRoom(samples, 0.25f, 0.4f);
    FadeOutEnd(samples, 1, 0.1);
    Normalize(samples, 0.7f);
    return Mono(std::move(samples));
}

// A boom: noise whose brightness falls away, a deep drop in pitch and a long rumble.
WavData Explode() {
    const int length = Frames(2.4);
    std::vector<float> samples(length);
    Noise blast(41u), rumble(43u);
    Svf blastFilter;
    OnePole rumbleFilter, rumbleSmooth;
    rumbleFilter.SetCutoff(110);
    rumbleSmooth.SetCutoff(60);
    Oscillator boom;
    for (int i = 0; i < length; ++i) {
        const double t = Seconds(i);
        if (i % 16 == 0) blastFilter.Set(150 + 3800 * std::exp(-t / 0.25), 0.7);
        float sample = 0.8f * AttackDecay(t, 0.004, 0.45) * blastFilter.Process(blast.White()).low;
        sample += 0.9f * AttackDecay(t, 0.003, 0.25) * boom.Sine(28 + 40 * std::exp(-t / 0.15));
        sample +=
            3.0f * AttackDecay(t, 0.05, 0.8) * rumbleSmooth.LowPass(rumbleFilter.LowPass(rumble.White()));
        // A gentle saturation keeps the first instant from spiking above the body of the blast.
        samples[i] = std::tanh(1.5f * sample);
    }
    AddRoom(samples, 0.3f, 0.7f);
    FadeOutEnd(samples, 1, 0.4);
    Normalize(samples, 0.7f);
    return Mono(std::move(samples));
}

// "Pew": a quick falling sweep with a short echo.
WavData Laser() {
    const int length = Frames(0.4);
    std::vector<float> samples(length);
    Oscillator sweep, edge;
    for (int i = 0; i < length; ++i) {
        const double t = Seconds(i);
        const double hz = 260 + 1500 * std::exp(-t / 0.06);
        samples[i] = AttackDecay(t, 0.003, 0.07) * (sweep.Sine(hz) + 0.3f * edge.Triangle(hz * 1.5));
    }
    const int echo = Frames(0.075);
    for (int i = length - 1; i >= echo; --i) samples[i] += 0.35f * samples[i - echo];
    FadeOutEnd(samples, 1, 0.05);
    Normalize(samples, 0.5f);
    return Mono(std::move(samples));
}

// The boom swinging across: a whoosh of air whose pitch rises and falls, then the boom and its sheet
// fetching up with a clack and a smaller rattle of the blocks.
WavData Gybe() {
    const int length = Frames(1.3);
    std::vector<float> samples(length);
    Noise air(61u);
    Svf band;
    for (int i = 0; i < length; ++i) {
        const double t = Seconds(i);
        const double swing = t < 0.62 ? std::sin(0.5 * kTau * t / 0.62) : 0.0;
        if (i % 16 == 0) band.Set(280 + 1100 * swing, 1.4);
        samples[i] = 1.8f * static_cast<float>(swing * swing) * band.Process(air.White()).band;
    }
    Knock(samples, 0.56, 0.9f, 1.0);
    Knock(samples, 0.63, 0.35f, 1.3);
    Knock(samples, 0.69, 0.2f, 1.15);
    AddRoom(samples, 0.2f, 0.4f);
    FadeOutEnd(samples, 1, 0.2);
    Normalize(samples, 0.6f);
    return Mono(std::move(samples));
}

// Water rushing past: a swell of noise darkening as it goes, with a few bubbles rising in pitch.
WavData WaterWoosh() {
    const int length = Frames(1.6);
    std::vector<float> samples(length);
    Noise water(71u);
    Svf filter;
    for (int i = 0; i < length; ++i) {
        const double t = Seconds(i);
        if (i % 16 == 0) filter.Set(450 + 2200 * std::exp(-t / 0.45), 0.8);
        samples[i] = AttackDecay(t, 0.25, 0.45) * filter.Process(water.White()).low;
    }
    Noise chance(73u);
    for (int bubble = 0; bubble < 14; ++bubble) {
        const double start = 0.2 + 0.9 * (0.5 + 0.5 * chance.White());
        const double hz = 600 + 700 * (0.5 + 0.5 * chance.White());
        Oscillator tone;
        const int first = Frames(start);
        for (int i = 0; i < Frames(0.05) && first + i < length; ++i) {
            const double t = Seconds(i);
            samples[first + i] += 0.12f * AttackDecay(t, 0.001, 0.012) * tone.Sine(hz * (1 + 4 * t));
        }
    }
    AddRoom(samples, 0.3f, 0.5f);
    FadeOutEnd(samples, 1, 0.3);
    Normalize(samples, 0.55f);
    return Mono(std::move(samples));
}

}  // namespace sounds::recipes
