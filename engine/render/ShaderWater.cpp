/*
 * Draws the sea as a mesh moved by a sum of up to eight waves. The vertex stage also works out
 * what varies slowly (lit body colour, fog share, crest measure), and the fragment stage adds
 * ripples, the sky's reflection, the sun's glint, lamp streaks and foam. Each wave's phase is
 * taken at the vertex's resting world position, not the moved one, so the order of the waves does
 * not change the sum. Fog is worked out per vertex but mixed in last, so that reflections and foam
 * fade with the water.
 */
#include "engine/render/Shaders.h"

namespace engine::shaders {

namespace {

// The waves here are the same sum that WaterSettings::Displace and NormalAt compute for buoyancy.
const char* const kVertex = R"glsl(#version 300 es
precision highp float;
precision highp int;

const int kMaxWaves = 8;

layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;

uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProjection;
uniform float u_time;
uniform int u_waveCount;
uniform vec4 u_waveShape[kMaxWaves];   // direction x, direction z, amplitude, wave number
uniform vec4 u_waveMotion[kMaxWaves];  // angular speed, sideways reach, steepness share, shading share
uniform float u_maxAmplitude;
uniform int u_useVertexColor;
// The same values the fragment stage has: what varies slowly over the surface is worked out per vertex.
uniform vec3 u_cameraPosition;
uniform vec3 u_sunDirection;  // toward the sun
uniform vec3 u_sunColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform vec4 u_fog;  // mode (0 off, 1 linear, 2 exponential), start, end, density
uniform vec3 u_shallowColor;
uniform vec3 u_deepColor;
uniform vec4 u_waterLook;  // foam amount, reflection strength, glint strength, tint distance

out vec3 v_worldPosition;
out vec3 v_normal;
out vec3 v_body;    // the water's own colour here, lit: shallow over sand, deep out in the bay and far off
out float v_fog;    // share of the fog colour
out float v_crest;  // 0 in the troughs and still water .. 1 on the highest crests

float VertexFog(float distance) {
    if (u_fog.x < 0.5) return 0.0;
    if (u_fog.x < 1.5) return clamp((distance - u_fog.y) / max(u_fog.z - u_fog.y, 1e-3), 0.0, 1.0);
    return 1.0 - exp(-u_fog.w * max(distance, 0.0));
}

void main() {
    vec3 rest = (u_model * vec4(a_position, 1.0)).xyz;
    vec3 p = rest;
    vec3 normal = vec3(0.0, 1.0, 0.0);
    float sharp = 0.0;
    for (int i = 0; i < kMaxWaves; ++i) {
        if (i >= u_waveCount) break;
        vec4 shape = u_waveShape[i];
        vec4 motion = u_waveMotion[i];
        float phase = shape.w * dot(shape.xy, rest.xz) - motion.x * u_time;
        float s = sin(phase);
        float c = cos(phase);
        p.xz += shape.xy * (motion.y * c);
        p.y += shape.z * s;
        // The surface sits where the waves put it; the shortest waves only tilt and foam it in part.
        normal.xz -= shape.xy * (shape.w * shape.z * c * motion.w);
        normal.y -= motion.z * s * motion.w;
        sharp += motion.z * s * motion.w;
    }
    if (u_waveCount == 0) normal = u_normalMatrix * a_normal;
    // Foam gathers where the surface is both high and bunched up by the sharp crests.
    float height = u_maxAmplitude > 0.0 ? (p.y - rest.y) / u_maxAmplitude : 0.0;
    float crest = clamp(0.5 * height + sharp, 0.0, 1.0);
    v_crest = crest;
    v_worldPosition = p;
    v_normal = normal;
    float depth = u_useVertexColor == 1 ? a_color.a : 1.0;
    float distance = length(u_cameraPosition - p);
    if (u_waterLook.w > 0.0) depth = max(depth, smoothstep(0.0, u_waterLook.w, distance));
    vec3 body = mix(u_shallowColor, u_deepColor, clamp(depth, 0.0, 1.0));
    // Lit here rather than in every pixel: the ripples tilt the surface too little to change how much sky
    // and sun its body catches.
    vec3 up = normalize(normal);
    vec3 view = (u_cameraPosition - p) / max(distance, 1e-4);
    float sunUp = max(u_sunDirection.y, 0.0);
    body *= mix(u_ambientGround, u_ambientSky, up.y * 0.5 + 0.5) * 0.9 + u_sunColor * (0.35 + 0.35 * sunUp);
    // Light scattered up through the face of a wave: crests facing the sun glow greener.
    body += u_shallowColor * u_sunColor * 0.25 * crest * max(dot(view, -u_sunDirection) * 0.5 + 0.5, 0.0);
    v_body = body;
    v_fog = VertexFog(distance);
    gl_Position = u_viewProjection * vec4(p, 1.0);
}
)glsl";

// Fresnel runs from 0.02 looking straight down to 1 at a grazing view, before the reflection
// strength scales it. The reflected ray's y is made positive, so a tilted ripple never asks for
// sky below the horizon. For the glint, toSun 0.99 gives a sheen of about 0.40 and a sparkle (its
// fourth power) of about 0.027; at the 0.9 cut-off the sheen is below 0.0001, so no edge shows.
// For foam, 0.175 is half of 0.35, the most that noise up to 1 can add: with foam amount 0.3 the
// threshold is 0.7 and noise is worked out from crest 0.525 up.
const char* const kFragment = R"glsl(#version 300 es
precision highp float;
precision highp int;
#pragma frame

uniform vec3 u_shallowColor;
uniform vec3 u_foamColor;
uniform vec4 u_waterLook;  // foam amount, reflection strength, glint strength, tint distance

in vec3 v_worldPosition;
in vec3 v_normal;
in vec3 v_body;
in float v_fog;
in float v_crest;

out vec4 fragColor;

// x to the 90th by squaring, far cheaper per pixel than pow's logarithm and exponential.
float Pow90(float x) {
    float x2 = x * x;
    float x8 = x2 * x2;
    x8 *= x8;
    float x16 = x8 * x8;
    float x64 = x16 * x16;
    x64 *= x64;
    return x64 * x16 * x8 * x2;
}
float Pow160(float x) {
    float x32 = x * x;
    x32 *= x32;
    x32 *= x32;
    x32 *= x32;
    x32 *= x32;
    float x128 = x32 * x32;
    x128 *= x128;
    return x128 * x32;
}

// sin(x) within a thousandth, from a parabola on the turn's fraction: a software rasteriser pays many times
// more for the exact one.
float FastSin(float x) {
    float t = fract(x * 0.15915494 + 0.5) * 2.0 - 1.0;
    float y = 4.0 * t * (1.0 - abs(t));
    return y * (0.775 + 0.225 * abs(y));
}

void main() {
    vec3 toCamera = u_cameraPosition - v_worldPosition;
    float distance = length(toCamera);
    vec3 view = toCamera / max(distance, 1e-4);

    // Fine ripples that the mesh is too coarse for; they fade with distance so far water stays calm.
    vec2 xz = v_worldPosition.xz;
    vec3 normal = normalize(v_normal);
    if (distance < 120.0) {
        float near = 1.0 - smoothstep(15.0, 120.0, distance);
        vec2 ripple = vec2(FastSin(dot(xz, vec2(1.9, 1.1)) + u_time * 2.1) + FastSin(dot(xz, vec2(-0.7, 2.6)) + u_time * 1.7),
                           FastSin(dot(xz, vec2(2.3, -1.4)) - u_time * 1.9) + FastSin(dot(xz, vec2(-1.6, -1.8)) + u_time * 2.4));
        normal = normalize(normal + vec3(ripple.x, 0.0, ripple.y) * 0.035 * near);
    }

    vec3 body = v_body;

    float facing = 1.0 - clamp(dot(normal, view), 0.0, 1.0);
    float facing2 = facing * facing;
    float fresnel = 0.02 + 0.98 * facing2 * facing2 * facing;
    vec3 reflected = reflect(-view, normal);
    reflected.y = abs(reflected.y);
    vec3 color = mix(body, SkyAbove(reflected), clamp(fresnel * u_waterLook.y, 0.0, 1.0));

    // The sun's glint: a soft sparkle with a faint sheen round it, not hard white discs, and nothing to
    // speak of beyond a few degrees from the sun.
    float toSun = dot(reflected, u_sunDirection);
    if (toSun > 0.9) {
        float sheen = Pow90(toSun);
        float sparkle = sheen * sheen;
        sparkle *= sparkle;
        color += u_sunColor * u_waterLook.z * (sparkle * 0.9 + sheen * 0.22);
    }

    // Lanterns shine in the water as streaks that reach well beyond the light they throw.
    for (int i = 0; i < kLamps; ++i) {
        if (i >= u_pointLightCount) break;
        vec3 toLamp = u_pointLightPosition[i].xyz - v_worldPosition;
        float d = length(toLamp);
        float reach = clamp(1.0 - d / (u_pointLightPosition[i].w * 6.0), 0.0, 1.0);
        if (reach <= 0.0) continue;
        float shine = Pow160(max(dot(reflected, toLamp / max(d, 1e-4)), 0.0));
        color += u_pointLightColor[i] * shine * reach * 3.0;
    }

    // Foam only where a crest comes near the threshold; the noise that breaks it up is not needed elsewhere.
    float threshold = 1.0 - u_waterLook.x;
    if (u_waterLook.x > 0.001 && v_crest + 0.175 > threshold) {
        float breakup = ValueNoise(xz * 0.9 + vec2(u_time * 0.3, 0.0)) * 0.6 + ValueNoise(xz * 3.1) * 0.4;
        float foam = smoothstep(threshold, 1.0, v_crest + (breakup - 0.5) * 0.35);
        color = mix(color, u_foamColor * (Ambient(vec3(0, 1, 0)) + u_sunColor * 0.8), foam * 0.85);
    }

    fragColor = vec4(mix(color, u_fogColor, v_fog), 1.0);
}
)glsl";

}  // namespace

Source Water(Lamps lamps) {
    // Streaks reach six times a lamp's range: with range 10 and a distance of 30, reach is 1 -
    // 30/60 = 0.5, where the standard program's lamp light has already ended at 10. Picking this
    // variant only when a lamp's own range touches the water would therefore lose streaks that
    // should show.
    if (lamps == Lamps::Lit) return {"water with lamps", kVertex, kFragment, "#define LAMPS\n"};
    // The defines stay at the struct's empty default, so PrepareStage inserts nothing. The foam
    // test on u_waterLook.x holds here as well: above 0.001 the threshold stays under 1, which
    // keeps the two edges of the foam's smoothstep apart.
    return {"water", kVertex, kFragment};
}

}  // namespace engine::shaders
