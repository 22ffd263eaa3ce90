#include "engine/render/Shaders.h"

namespace engine::shaders {

namespace {

// Normals have their own matrix because u_model would tilt them under uneven scale. They are left
// unnormalised, since interpolation changes their length anyway and the fragment stage normalises
// in each pixel.
const char* const kStandardVertex = R"glsl(#version 300 es
precision highp float;
precision highp int;

layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;

uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProjection;

out vec3 v_worldPosition;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;

void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_worldPosition = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_color = a_color;
    v_uv = a_uv;
    gl_Position = u_viewProjection * world;
}
)glsl";

// In Lighting, a surface edge-on to the sun (facing 0) still gets 0.15 of it, and the sun's term
// reaches 0 at a facing of about -0.18. A lamp fades with the square of reach, so at half its
// range it gives 0.25 of its colour. The highlight is multiplied by u_smoothness, so 0 means none,
// and step drops it on sides turned from the sun. Normals of back faces are flipped, so a thin
// sheet is lit on whichever side is seen.
const char* const kStandardFragment = R"glsl(#version 300 es
precision highp float;
precision highp int;
#pragma frame

uniform vec4 u_color;
uniform vec3 u_emission;
uniform int u_lit;
uniform int u_useVertexColor;
uniform int u_softDisc;     // particles: a round spot faded at its rim
uniform int u_additive;     // additive light fades to nothing in fog rather than to the fog's colour
uniform float u_smoothness;

in vec3 v_worldPosition;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;

out vec4 fragColor;

vec3 Lighting(vec3 albedo, vec3 normal, vec3 toCamera) {
    vec3 light = Ambient(normal);
    float facing = dot(normal, u_sunDirection);
    // Slightly wrapped light keeps the shaded side of a low-poly hull from going flat.
    light += u_sunColor * clamp(facing * 0.85 + 0.15, 0.0, 1.0);
    for (int i = 0; i < kLamps; ++i) {
        if (i >= u_pointLightCount) break;
        vec3 toLight = u_pointLightPosition[i].xyz - v_worldPosition;
        float d = length(toLight);
        float reach = clamp(1.0 - d / u_pointLightPosition[i].w, 0.0, 1.0);
        light += u_pointLightColor[i] * reach * reach * max(dot(normal, toLight / max(d, 1e-4)), 0.0);
    }
    vec3 halfway = normalize(u_sunDirection + toCamera);
    float shininess = mix(8.0, 96.0, u_smoothness);
    // x^n as e^(n (x - 1)): the same where a highlight shows (x near 1), one exponential instead of pow's two
    // steps.
    float highlight = exp2(shininess * 1.442695 * (max(dot(normal, halfway), 0.0) - 1.0)) * u_smoothness *
                      step(0.0, facing);
    return albedo * light + u_sunColor * highlight * 0.5;
}

void main() {
    vec4 base = u_color;
    if (u_useVertexColor == 1) base *= v_color;
#ifdef SEE_THROUGH
    // Spots and additive light are only ever blended: the opaque program leaves them out, since a software
    // rasteriser would work out both sides of each choice in every pixel.
    if (u_softDisc == 1) {
        float r = length(v_uv * 2.0 - 1.0);
        base.a *= 1.0 - smoothstep(0.45, 1.0, r);
    }
    if (base.a <= 0.002) discard;
#endif

    vec3 toCamera = u_cameraPosition - v_worldPosition;
    float distance = length(toCamera);
    vec3 rgb = base.rgb;
    if (u_lit == 1) {
        vec3 normal = normalize(v_normal);
        if (!gl_FrontFacing) normal = -normal;
        rgb = Lighting(base.rgb, normal, toCamera / max(distance, 1e-4));
    }
    rgb += u_emission;
#ifdef SEE_THROUGH
    float fog = FogAmount(distance);
    rgb = u_additive == 1 ? rgb * (1.0 - fog) : mix(rgb, u_fogColor, fog);
#else
    rgb = ApplyFog(rgb, distance);
#endif
    fragColor = vec4(rgb, base.a);
}
)glsl";

}  // namespace

Source Standard(Lamps lamps) {
    if (lamps == Lamps::Lit)
        return {"standard with lamps", kStandardVertex, kStandardFragment, "#define LAMPS\n"};
    return {"standard", kStandardVertex, kStandardFragment};
}

// Only these programs react to u_softDisc and u_additive; without SEE_THROUGH the fragment stage
// never reads them.
Source SeeThrough(Lamps lamps) {
    if (lamps == Lamps::Lit) {
        // Each define needs its own line, closing newline included, as PrepareStage inserts the
        // text unchanged.
        return {"see-through with lamps", kStandardVertex, kStandardFragment,
                "#define SEE_THROUGH\n#define LAMPS\n"};
    }
    return {"see-through", kStandardVertex, kStandardFragment, "#define SEE_THROUGH\n"};
}

}  // namespace engine::shaders
