#include "engine/render/Shaders.h"

namespace engine::shaders {

namespace {

// One triangle over the whole viewport.
const char* const kVertex = R"glsl(#version 300 es
precision highp float;

out vec2 v_uv;

void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)glsl";

// Where the brightness jumps across a pixel, blend along the edge rather than across it. Four filtered
// taps between the pixel's diagonal neighbours find the edge; flat pixels, most of the picture, stop there.
const char* const kFragment = R"glsl(#version 300 es
precision highp float;

uniform sampler2D u_frame;
uniform vec2 u_texel;  // one pixel in texture coordinates

in vec2 v_uv;
out vec4 fragColor;

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main() {
    vec3 centre = texture(u_frame, v_uv).rgb;
    float nw = Luma(texture(u_frame, v_uv + vec2(-0.5, -0.5) * u_texel).rgb);
    float ne = Luma(texture(u_frame, v_uv + vec2(0.5, -0.5) * u_texel).rgb);
    float sw = Luma(texture(u_frame, v_uv + vec2(-0.5, 0.5) * u_texel).rgb);
    float se = Luma(texture(u_frame, v_uv + vec2(0.5, 0.5) * u_texel).rgb);
    float m = Luma(centre);
    float lo = min(m, min(min(nw, ne), min(sw, se)));
    float hi = max(m, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.06, hi * 0.15)) {
        fragColor = vec4(centre, 1.0);
        return;
    }
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-4.0), vec2(4.0)) * u_texel;
    vec3 inner = 0.5 * (texture(u_frame, v_uv - dir * (1.0 / 6.0)).rgb + texture(u_frame, v_uv + dir * (1.0 / 6.0)).rgb);
    vec3 outer = inner * 0.5 + 0.25 * (texture(u_frame, v_uv - dir * 0.5).rgb + texture(u_frame, v_uv + dir * 0.5).rgb);
    float l = Luma(outer);
    fragColor = vec4(l < lo || l > hi ? inner : outer, 1.0);
}
)glsl";

}  // namespace

Source EdgeSmoothing() {
    return {"edge smoothing", kVertex, kFragment};
}

}  // namespace engine::shaders
