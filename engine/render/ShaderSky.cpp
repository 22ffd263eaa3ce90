#include "engine/render/Shaders.h"

namespace engine::shaders {

namespace {

// One triangle over the whole viewport; each pixel looks up the sky along its line of sight. The far
// plane's points unprojected keep one w, so the line of sight is linear across the screen and the corners'
// directions interpolate to every pixel's.
const char* const kSkyVertex = R"glsl(#version 300 es
precision highp float;

uniform mat4 u_inverseViewRotationProjection;

out vec3 v_direction;

void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec2 ndc = corner * 2.0 - 1.0;
    vec4 far = u_inverseViewRotationProjection * vec4(ndc, 1.0, 1.0);
    v_direction = far.xyz / far.w;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)glsl";

const char* const kSkyFragment = R"glsl(#version 300 es
precision highp float;
precision highp int;
#pragma frame

in vec3 v_direction;
out vec4 fragColor;

void main() {
    vec3 dir = normalize(v_direction);
    vec3 color = SkyGradient(dir);

    float toSun = dot(dir, u_sunDirection);
    float disc = smoothstep(u_sunDisc.x - 0.00004, u_sunDisc.x + 0.00004, toSun) * u_sunDisc.z;
    color = mix(color, u_sunDiscColor * 1.4, disc);

#ifdef STARS
    if (u_stars > 0.0 && dir.y > 0.0) {
        vec3 cell = floor(dir * 260.0);
        vec3 local = fract(dir * 260.0) - 0.5;
        float h = Hash12(cell.xy + cell.z * 17.31);
        // One cell in seventy holds a star; the others need no more hashing.
        if (h >= 0.985) {
            vec3 offset = vec3(Hash12(cell.yz), Hash12(cell.zx), Hash12(cell.xy + 3.7)) - 0.5;
            float spot = 1.0 - smoothstep(0.05, 0.22, length(local - offset * 0.5));
            float star = spot * (0.4 + 0.6 * (h - 0.985) / 0.015);
            float twinkle = 0.75 + 0.25 * sin(u_time * 3.0 + h * 60.0);
            color += vec3(star * twinkle * u_stars * smoothstep(0.0, 0.2, dir.y)) * (1.0 - disc);
        }
    }
#endif
    fragColor = vec4(color, 1.0);
}
)glsl";

}  // namespace

Source Sky() {
    return {"sky", kSkyVertex, kSkyFragment};
}

Source StarrySky() {
    return {"starry sky", kSkyVertex, kSkyFragment, "#define STARS\n"};
}

}  // namespace engine::shaders
