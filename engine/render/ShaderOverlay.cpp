/*
 * Draws the interface's 2D list by mapping layout pixels to clip space and flipping y: in a 1920
 * by 1080 layout, (960, 0) lands at the middle of the top edge, whatever the target's size.
 */
#include "engine/render/Shaders.h"

namespace engine::shaders {

namespace {

// Positions arrive in the interface's pixels, origin top-left, y down.
const char* const kOverlayVertex = R"glsl(#version 300 es
precision highp float;

layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;

uniform vec2 u_layoutSize;

out vec2 v_uv;
out vec4 v_color;

void main() {
    v_uv = a_uv;
    v_color = a_color;
    vec2 ndc = a_position / u_layoutSize * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)glsl";

// Font coverage is read from the red channel and scales only alpha, while an image multiplies all
// four channels.
const char* const kOverlayFragment = R"glsl(#version 300 es
precision highp float;
precision highp int;

uniform int u_mode;  // 0 colour only, 1 font atlas coverage, 2 image
uniform sampler2D u_texture;

in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;

void main() {
    vec4 color = v_color;
    if (u_mode == 1) {
        color.a *= texture(u_texture, v_uv).r;
    } else if (u_mode == 2) {
        color *= texture(u_texture, v_uv);
    }
    fragColor = color;
}
)glsl";

}  // namespace

Source Overlay() {
    return {"overlay", kOverlayVertex, kOverlayFragment};
}

}  // namespace engine::shaders
