// The outboards' loops: the running loop is pitched above the idle one, so that crossfading them by the
// engine's output raises the note as the throttle opens.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/synth_sounds/recipes/StockSounds.h"

namespace {

// The firing rate: the loudness in millisecond blocks, and the lag (8 to 60 ms) at which it best matches
// itself, as a rate in hertz.
float FiringRate(const engine::WavData& sound) {
    const std::size_t block = static_cast<std::size_t>(sound.sampleRate / 1000);
    std::vector<float> loud;
    for (std::size_t i = 0; i + block <= sound.samples.size(); i += block) {
        float sum = 0;
        for (std::size_t k = 0; k < block; ++k) sum += std::fabs(sound.samples[i + k]);
        loud.push_back(sum / static_cast<float>(block));
    }
    float mean = 0;
    for (float v : loud) mean += v;
    mean /= static_cast<float>(loud.size());
    int bestLag = 8;
    double best = -1e30;
    for (int lag = 8; lag <= 60; ++lag) {
        double sum = 0;
        for (std::size_t i = 0; i + static_cast<std::size_t>(lag) < loud.size(); ++i)
            sum += (loud[i] - mean) * (loud[i + static_cast<std::size_t>(lag)] - mean);
        if (sum > best) {
            best = sum;
            bestLag = lag;
        }
    }
    return 1000.0f / static_cast<float>(bestLag);
}

TEST(EngineSoundRecipes, TheRunningLoopSoundsHigherThanTheIdle) {
    const auto idle = sounds::SynthesizeStockSound("engine_idle");
    const auto run = sounds::SynthesizeStockSound("engine_run");
    ASSERT_TRUE(idle);
    ASSERT_TRUE(run);
    EXPECT_GT(FiringRate(*run), FiringRate(*idle) * 1.5f)
        << FiringRate(*run) << " Hz against " << FiringRate(*idle);
}

}  // namespace
