/*
 * Supplies day and night presets, computes how much fog covers a given distance, and chooses the
 * light that acts as the sun. The presets replace the sky, both ambient colours and the fog colour
 * together, leaving fog mode and distances alone.
 */
#include "engine/render/RenderSettings.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"

namespace engine {

SkySettings SkySettings::Day() {
    return SkySettings{};
}

SkySettings SkySettings::Night() {
    SkySettings s;
    s.zenithColor = {0.015f, 0.025f, 0.07f, 1};
    s.horizonColor = {0.07f, 0.10f, 0.20f, 1};
    s.groundColor = {0.03f, 0.04f, 0.07f, 1};
    s.sunDiscColor = {0.85f, 0.88f, 0.95f, 1};
    s.sunDiscSize = 1.1f;
    s.sunGlow = 0.08f;
    s.stars = 1.0f;
    return s;
}

RenderSettings& RenderSettings::Get() {
    return Engine::Get().Module<RenderSettings>();
}

void RenderSettings::ApplyDay() {
    sky = SkySettings::Day();
    ambientLight = {0.52f, 0.58f, 0.66f, 1};
    ambientGroundColor = {0.30f, 0.32f, 0.34f, 1};
    // Fog takes the horizon colour so that distant surfaces fade into the sky behind them.
    fogColor = sky.horizonColor;
}

void RenderSettings::ApplyNight() {
    sky = SkySettings::Night();
    ambientLight = {0.10f, 0.13f, 0.22f, 1};
    ambientGroundColor = {0.04f, 0.05f, 0.08f, 1};
    fogColor = sky.horizonColor;
}

float RenderSettings::FogAmount(float distance) const {
    if (!fog) return 0.0f;
    // With density 0.002, 500 m gives 1 - exp(-1), about 0.63.
    if (fogMode == FogMode::Exponential) return 1.0f - std::exp(-fogDensity * std::max(distance, 0.0f));
    // An empty or reversed range becomes a hard edge at the end distance, which also avoids
    // dividing by zero.
    if (fogEndDistance <= fogStartDistance) return distance >= fogEndDistance ? 1.0f : 0.0f;
    // From 120 to 900, a distance of 510 gives 390 / 780 = 0.5.
    return Mathf::Clamp01((distance - fogStartDistance) / (fogEndDistance - fogStartDistance));
}

Light* RenderSettings::FindSun() const {
    if (Light* chosen = sun.get(); chosen && chosen->isActiveAndEnabled()) return chosen;
    Light* best = nullptr;
    for (Light* light : FindObjectsOfType<Light>()) {
        if (light->type != LightType::Directional) continue;
        // The strict comparison keeps the first light found when intensities are equal.
        if (!best || light->intensity > best->intensity) best = light;
    }
    return best;
}

}  // namespace engine
