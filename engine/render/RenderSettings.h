#pragma once

// The scene's light and air: the sun, ambient light, distance fog and the sky. One set per running engine;
// a scene builder sets it up (RenderSettings::Get().ApplyDay()), and it stays until the next one changes it.

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Light;

// A gradient sky with a sun disc; the night variant shows stars and a pale moon where the sun light points.
struct SkySettings {
    Color zenithColor{0.22f, 0.45f, 0.82f, 1};
    Color horizonColor{0.72f, 0.84f, 0.95f, 1};
    Color groundColor{0.27f, 0.38f, 0.48f, 1};  // below the horizon, where no sea hides it
    Color sunDiscColor{1.0f, 0.96f, 0.85f, 1};
    float sunDiscSize = 1.6f;  // angular radius in degrees
    float sunGlow = 0.35f;     // warm haze around the sun
    float stars = 0.0f;        // 0 none .. 1 a clear night

    static SkySettings Day();
    static SkySettings Night();
};

enum class FogMode { Linear, Exponential };

class RenderSettings : public EngineModule {
public:
    // The running engine's settings.
    static RenderSettings& Get();

    // The directional light taken as the sun; when none is set, the brightest enabled directional light.
    Ref<Light> sun;
    // Ambient light from the sky above and the ground below; surfaces blend the two by how they face.
    Color ambientLight{0.52f, 0.58f, 0.66f, 1};
    Color ambientGroundColor{0.30f, 0.32f, 0.34f, 1};

    bool fog = true;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.72f, 0.82f, 0.92f, 1};
    float fogStartDistance = 120.0f;
    float fogEndDistance = 900.0f;
    float fogDensity = 0.002f;  // exponential fog

    SkySettings sky = SkySettings::Day();

    // Sky, ambient light and fog that belong together; the sun's own colour and angle stay the scene's.
    void ApplyDay();
    void ApplyNight();

    // How much of a colour at `distance` metres the fog replaces: 0 (none) .. 1.
    float FogAmount(float distance) const;
    // The sun light to use this frame: `sun`, or the brightest enabled directional light; none at all when
    // the scene has no such light.
    Light* FindSun() const;
};

}  // namespace engine
