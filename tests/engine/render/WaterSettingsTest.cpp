// The sea's height and slope as buoyancy reads them: the same waves the water shader draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/WaterSettings.h"
#include "support/EngineTest.h"

namespace {

using engine::Vector3;
using engine::WaterSettings;
using engine::WaterWave;

class WaterSettingsTest : public testing_support::EngineTest {
protected:
    WaterSettings& sea() { return WaterSettings::Get(); }
};

TEST_F(WaterSettingsTest, StillWaterIsFlatAtSeaLevel) {
    sea().seaLevel = 0.4f;
    EXPECT_FLOAT_EQ(sea().HeightAt(12, -7, 3), 0.4f);
    EXPECT_EQ(sea().NormalAt({3, 0, 4}, 1), Vector3(0, 1, 0));
}

TEST_F(WaterSettingsTest, RoundSwellIsASineTravellingAlongItsDirection) {
    WaterWave swell{{0, 1}, 0.5f, 20.0f, 2.0f, 0.0f};
    sea().waves = {swell};
    const float k = 2 * engine::Mathf::PI / 20.0f;
    for (float z : {0.0f, 3.0f, 11.0f}) {
        for (float t : {0.0f, 1.5f}) {
            EXPECT_NEAR(sea().HeightAt(5, z, t), 0.5f * std::sin(k * (z - 2.0f * t)), 1e-5f) << z << " " << t;
        }
    }
    // The crest moves on by speed × time.
    EXPECT_NEAR(sea().HeightAt(0, 5 + 2 * 4.0f, 4.0f), sea().HeightAt(0, 5, 0), 1e-4f);
}

TEST_F(WaterSettingsTest, SteepWavesHeightIsFoundBackThroughTheSidewaysMovement) {
    sea().waves = WaterSettings::HarbourWaves();
    for (Vector3 rest : {Vector3(0, 0, 0), Vector3(13.2f, 0, -4.1f), Vector3(-30, 0, 22)}) {
        for (float t : {0.0f, 2.7f}) {
            Vector3 moved = sea().Displace(rest, t);
            EXPECT_NEAR(sea().HeightAt(moved.x, moved.z, t), moved.y, 1e-3f);
        }
    }
    EXPECT_GT(sea().MaxAmplitude(), 0.3f);
}

// The search a floating body makes, from where its last one ended, finds the height the search from the
// place itself finds: over the harbour's waves, across the bay, from the start of a run to hours in.
TEST_F(WaterSettingsTest, SearchFromTheLastAnswerFindsTheSameHeight) {
    sea().waves = WaterSettings::HarbourWaves();
    struct Drift {
        const char* what;
        engine::Vector2 start;
        engine::Vector2 velocity;  // metres per second over the water
        float startTime;
    };
    const Drift drifts[] = {
        {"moored at the quay", {2, -3}, {0, 0}, 0},
        {"beating out of the bay", {-40, 60}, {2.5f, -4}, 5},
        {"running fast far out", {180, -220}, {-7, 1}, 40},
        {"an hour into the lesson", {-95, -130}, {1, 3}, 3600},
        {"a day in", {12, 250}, {-3, -3}, 86400},
    };
    constexpr float kStep = 0.02f;
    for (const Drift& drift : drifts) {
        engine::Vector2 rest = drift.start;  // as a body's first search: from the place itself
        engine::Vector2 last = drift.start;
        float worst = 0;
        for (int step = 0; step < 500; ++step) {
            const float t = drift.startTime + kStep * static_cast<float>(step);
            // A sample point that rocks as well as drifts, so consecutive points are not on a line.
            const engine::Vector2 at = drift.start + drift.velocity * (kStep * static_cast<float>(step)) +
                                       engine::Vector2(0.4f * std::sin(3.0f * t), 0.3f * std::cos(2.0f * t));
            rest += at - last;
            last = at;
            const float warm = sea().HeightAt(at.x, at.y, t, rest);
            const float cold = sea().HeightAt(at.x, at.y, t);
            worst = std::max(worst, std::abs(warm - cold));
            // And the rest point it reports is one whose wave lands there.
            const Vector3 landed = sea().Displace({rest.x, 0, rest.y}, t);
            ASSERT_NEAR(landed.x, at.x, 2e-4f) << drift.what << " step " << step;
            ASSERT_NEAR(landed.z, at.y, 2e-4f) << drift.what << " step " << step;
            ASSERT_NEAR(landed.y, warm, 1e-5f) << drift.what << " step " << step;
        }
        EXPECT_LT(worst, 2e-4f) << drift.what;  // a fifth of a millimetre
    }
}

TEST_F(WaterSettingsTest, ASearchFromFarOffStillFindsTheHeight) {
    sea().waves = WaterSettings::HarbourWaves();
    for (engine::Vector2 from :
         {engine::Vector2(0, 0), engine::Vector2(30, -30), engine::Vector2(1e4f, 1e4f)}) {
        engine::Vector2 rest = from;
        EXPECT_NEAR(sea().HeightAt(7, -11, 12.5f, rest), sea().HeightAt(7, -11, 12.5f), 2e-4f);
    }
}

// Heights hours into a run, where the travelled phase is large, stay those of the waves' own formula.
TEST_F(WaterSettingsTest, LateInARunTheSwellIsStillItsSine) {
    WaterWave swell{{0, 1}, 0.5f, 20.0f, 2.0f, 0.0f};
    sea().waves = {swell};
    const float k = 2 * engine::Mathf::PI / 20.0f;
    for (float t : {3600.0f, 86400.0f}) {
        for (float z : {0.0f, 7.0f, 130.0f}) {
            const double exact = 0.5 * std::sin(static_cast<double>(k) * (z - 2.0 * t));
            EXPECT_NEAR(sea().HeightAt(5, z, t), exact, 1e-4) << z << " " << t;
        }
    }
}

TEST_F(WaterSettingsTest, NormalLeansDownTheSlope) {
    sea().waves = {WaterWave{{1, 0}, 0.5f, 10.0f, 1.0f, 0.0f}};
    // Where the surface rises toward +X (phase 0, just before the crest), the normal leans back toward -X.
    Vector3 n = sea().NormalAt({0, 0, 0}, 0);
    EXPECT_LT(n.x, -0.1f);
    EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
    // Numerical slope agrees with the normal's lean.
    float slope = (sea().HeightAt(0.01f, 0, 0) - sea().HeightAt(-0.01f, 0, 0)) / 0.02f;
    EXPECT_NEAR(-n.x / n.y, slope, 1e-2f);
}

TEST_F(WaterSettingsTest, WavesPastTheShadersLimitAreLeftOutWithOneWarning) {
    sea().waves.assign(WaterSettings::kMaxWaves + 2, WaterWave{});
    EXPECT_EQ(sea().ShaderWaveCount(), WaterSettings::kMaxWaves);
    EXPECT_EQ(sea().ShaderWaveCount(), WaterSettings::kMaxWaves);
    EXPECT_EQ(engine::Log::Count("The water shows the first 8 of 10 waves"), 1);
}

}  // namespace
