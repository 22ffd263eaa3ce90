#include "tools/synth_sounds/recipes/StockSoundRecipes.h"

#include <cmath>
#include <vector>

#include "tools/synth_sounds/recipes/Synth.h"

namespace sounds::recipes {
namespace {

using namespace synth;

// Waves that rise slowly and fall back: a smooth bump once per `period`, sharpest at its crest.
double Swell(double t, double period, double phase) {
    const double s = 0.5 - 0.5 * std::cos(kTau * (t / period + phase));
    return s * s;
}

}  // namespace

WavData OceanBreeze() {
    // Every swell repeats a whole number of times in the loop, so the loop's end meets its start.
    const double loop = 24.0, fade = 3.0;
    const int frames = Frames(loop + fade);
    std::vector<float> samples(2 * static_cast<std::size_t>(frames));
    for (int side = 0; side < 2; ++side) {
        Noise wash(101u + side), breeze(211u + side), rumble(307u + side);
        Svf washFilter, breezeFilter;
        OnePole rumbleFilter, brown;
        rumbleFilter.SetCutoff(140);
        brown.SetCutoff(30);
        breezeFilter.Set(650, 0.7);
        const double offset = side * 0.06;  // the right ear hears each wave a moment later
        for (int i = 0; i < frames; ++i) {
            const double t = Seconds(i);
            const double waves = 0.65 * Swell(t, 8.0, offset) + 0.35 * Swell(t, 6.0, 0.3 + offset);
            if (i % 16 == 0) washFilter.Set(300 + 1500 * waves, 0.6);
            const float washSample =
                washFilter.Process(wash.White()).low * static_cast<float>(0.15 + 0.85 * waves);
            const double gust = 0.6 + 0.4 * Swell(t, 12.0, 0.6 + offset);
            const float breezeSample =
                0.25f * static_cast<float>(gust) * breezeFilter.Process(breeze.White()).band;
            const float rumbleSample = 2.5f * rumbleFilter.LowPass(brown.LowPass(rumble.White()));
            samples[2 * static_cast<std::size_t>(i) + static_cast<std::size_t>(side)] =
                washSample + breezeSample + rumbleSample;
        }
    }
    CrossfadeLoop(samples, 2, Frames(loop), Frames(fade));
    Normalize(samples, 0.5f);
    return WavData{2, kRate, std::move(samples)};
}

}  // namespace sounds::recipes
