/*
 * Holds the GLSL that scene shaders share for fog, ambient light, sky colour and noise.
 * SetFrameUniforms fills its uniforms once per camera, so everything drawn in one view agrees on
 * the sun, the fog and the sky. The text has no version line, precision or main of its own, so it
 * must be placed inside a full shader after those first lines, with LAMPS defined ahead of it when
 * lamps are wanted.
 */
#include "engine/render/Shaders.h"

namespace engine::shaders {

// Linear fog from 20 to 120 is 0.5 at distance 70; exponential fog of density 0.01 is 0.63 at 100.
// Ambient gives the ground colour for a normal pointing down, the sky colour for one pointing up
// and an even mix at the horizon. SunGlow squares the 6th power three times, through 12 and 24, to
// reach 48.
const char* const kFrameCommon = R"glsl(
uniform vec3 u_cameraPosition;
uniform vec3 u_sunDirection;  // toward the sun
uniform vec3 u_sunColor;      // colour times intensity; black when the scene has no sun
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform vec4 u_fog;           // mode (0 off, 1 linear, 2 exponential), start, end, density
uniform vec3 u_fogColor;
uniform vec3 u_skyZenith;
uniform vec3 u_skyHorizon;
uniform vec3 u_skyGround;
uniform vec3 u_sunDiscColor;
uniform vec3 u_sunDisc;       // cosine of the disc's radius, glow, 1 when there is a sun
uniform float u_stars;
uniform float u_time;

const int kMaxPointLights = 4;
// Only the programs built for lit lanterns walk the lamps. A software rasteriser unrolls the walk and pays
// for every lamp in every pixel even when the count says none, so daylight frames use programs without it.
#ifdef LAMPS
const int kLamps = kMaxPointLights;
#else
const int kLamps = 0;
#endif
uniform int u_pointLightCount;
uniform vec4 u_pointLightPosition[kMaxPointLights];  // xyz, range
uniform vec3 u_pointLightColor[kMaxPointLights];

float FogAmount(float distance) {
    if (u_fog.x < 0.5) return 0.0;
    if (u_fog.x < 1.5) return clamp((distance - u_fog.y) / max(u_fog.z - u_fog.y, 1e-3), 0.0, 1.0);
    return 1.0 - exp(-u_fog.w * max(distance, 0.0));
}

vec3 ApplyFog(vec3 color, float distance) { return mix(color, u_fogColor, FogAmount(distance)); }

vec3 Ambient(vec3 normal) { return mix(u_ambientGround, u_ambientSky, normal.y * 0.5 + 0.5); }

// The glow round the sun along a direction, its powers by squaring: far cheaper than pow for a software
// rasteriser.
vec3 SunGlow(vec3 dir) {
    float toSun = max(dot(dir, u_sunDirection), 0.0);
    float toSun2 = toSun * toSun;
    float toSun6 = toSun2 * toSun2 * toSun2;
    float toSun48 = toSun6 * toSun6;
    toSun48 *= toSun48;
    toSun48 *= toSun48;
    return u_sunDiscColor * (u_sunDisc.y * u_sunDisc.z) * (0.55 * toSun6 + 0.45 * toSun48);
}

// The sky's colour along a direction at or above the horizon, without the disc and stars: what water and
// gloss reflect.
vec3 SkyAbove(vec3 dir) {
    return mix(u_skyHorizon, u_skyZenith, sqrt(clamp(dir.y, 0.0, 1.0))) + SunGlow(dir);
}

// The same along any direction: below the horizon it fades to the ground colour as depth^(3/8), by square
// roots.
vec3 SkyGradient(vec3 dir) {
    float h = clamp(dir.y, -1.0, 1.0);
    float root = sqrt(abs(h));
    float fourth = sqrt(root);
    vec3 color = h >= 0.0 ? mix(u_skyHorizon, u_skyZenith, root)
                          : mix(u_skyHorizon, u_skyGround, fourth * sqrt(fourth));
    return color + SunGlow(dir);
}

float Hash12(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}

float ValueNoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash12(i), Hash12(i + vec2(1, 0)), u.x), mix(Hash12(i + vec2(0, 1)), Hash12(i + vec2(1, 1)), u.x),
               u.y);
}
)glsl";

}  // namespace engine::shaders
