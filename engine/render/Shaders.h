#pragma once

// The renderer's GLSL ES 3.00 programs, each in its own source file as raw string literals. Every stage
// starts with "#version 300 es"; on desktop OpenGL the program builder rewrites that line.

namespace engine::shaders {

struct Source {
    const char* name;
    const char* vertex;
    const char* fragment;
    // Lines put after each stage's version line ("#define STARS\n"): one text, several programs.
    const char* defines = "";
};

// Uniforms and functions of the frame shared by the fragment stages that light, fog and reflect the sky:
// inserted after each such stage's precision lines, where the stage says "#pragma frame".
extern const char* const kFrameCommon;

// Whether a program adds the light of the scene's point lights (lanterns). Each lit program comes in both
// forms: a software rasteriser pays for the lamps' loop in every pixel even when there are none to light.
enum class Lamps { None, Lit };

Source Standard(Lamps lamps = Lamps::None);  // opaque meshes: lit or unlit, vertex colours
// The same for what is blended (glass, lines, trails, particles): fully clear pixels are dropped. Opaque
// meshes go without, since a program that may drop pixels keeps a rasteriser from skipping hidden ones.
Source SeeThrough(Lamps lamps = Lamps::None);
Source Water(Lamps lamps = Lamps::None);  // the sea
Source Sky();                             // the gradient sky behind everything
Source StarrySky();      // the same with the night's stars (a software rasteriser pays for a skipped branch)
Source Overlay();        // the interface's 2D draw list
Source EdgeSmoothing();  // a finished picture with its hard edges softened (frames without multisampling)

}  // namespace engine::shaders
