#pragma once

// The renderer's GLSL ES 3.00 programs, each in its own source file as raw string literals. Every stage
// starts with "#version 300 es"; on desktop OpenGL the program builder rewrites that line.

namespace engine::shaders {

struct Source {
    const char* name;
    const char* vertex;
    const char* fragment;
};

// Uniforms and functions of the frame shared by the fragment stages that light, fog and reflect the sky:
// inserted after each such stage's precision lines, where the stage says "#pragma frame".
extern const char* const kFrameCommon;

Source Standard();  // meshes, lines, trails and particles: lit or unlit, vertex colours, soft discs
Source Water();     // the sea
Source Sky();       // the gradient sky behind everything
Source Overlay();   // the interface's 2D draw list

}  // namespace engine::shaders
