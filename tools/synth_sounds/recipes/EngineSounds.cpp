#include <cmath>
#include <vector>

#include "tools/synth_sounds/recipes/StockSoundRecipes.h"
#include "tools/synth_sounds/recipes/Synth.h"

namespace sounds::recipes {
namespace {

using namespace synth;

// An outboard as a train of firing pulses through the cowling (a low resonance) with a little exhaust hiss.
// The firing rate is a whole number of pulses in the loop, so the loop meets its start; a slow wobble of the
// rate (also whole cycles) keeps it from sounding like a buzzer. The game crossfades an idle loop and a
// running loop by the engine's output, so the pitch climbs as the throttle opens.
std::vector<float> Outboard(double loopSeconds, int pulses, double wobble, double resonance, double hiss,
                            uint32_t seed) {
    const int frames = Frames(loopSeconds);
    std::vector<float> samples(static_cast<std::size_t>(frames));
    Noise noise(seed);
    Svf body;
    body.Set(resonance, 1.4);
    OnePole exhaust;
    exhaust.SetCutoff(1800);
    const double rate = pulses / loopSeconds;
    double phase = 0;
    // Two passes: the first lets the filters settle so the loop's start matches its end.
    for (int pass = 0; pass < 2; ++pass) {
        phase = 0;
        for (int i = 0; i < frames; ++i) {
            const double t = Seconds(i);
            const double wobbleShare = 1.0 + wobble * std::sin(kTau * 2.0 * t / loopSeconds);
            phase += rate * wobbleShare / kRate;
            const double within = phase - std::floor(phase);
            // A sharp knock at the start of each firing that dies away before the next.
            const float knock =
                static_cast<float>(std::exp(-within * 9.0) * (within < 0.02 ? within / 0.02 : 1.0));
            const float rough = 0.35f * noise.White();
            const float tone = body.Process(knock + 0.2f * rough * knock).band;
            const float air = static_cast<float>(hiss) * exhaust.LowPass(noise.White());
            if (pass == 1) samples[static_cast<std::size_t>(i)] = tone + air;
        }
    }
    Normalize(samples, 0.6f);
    return samples;
}

}  // namespace

WavData EngineIdle() {
    return WavData{1, kRate, Outboard(2.0, 48, 0.03, 180, 0.05, 811u)};
}

WavData EngineRun() {
    return WavData{1, kRate, Outboard(2.0, 190, 0.015, 420, 0.25, 877u)};
}

}  // namespace sounds::recipes
