// The sea's height and slope as buoyancy reads them: the same waves the water shader draws.

#include <gtest/gtest.h>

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
