#pragma once

// How a surface looks: its colour (multiplying the vertex colours of the low-poly models), glow, blending
// and whether the sun lights it. Materials are shared by the renderers that use them; a renderer's
// material() makes it a copy of its own first, so one buoy's lantern can light up alone.

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class BlendMode {
    Opaque,       // writes depth, no blending
    Transparent,  // alpha blended, drawn back to front after the opaque world
    Additive,     // light that adds up (sparks, fireworks, glows)
};

enum class ShaderKind {
    Lit,    // sun, ambient and lanterns
    Unlit,  // colour as it is (markers, lines, the interface in the world)
    Water,  // the sea: waves from WaterSettings, depth tint, sky reflection, glint and foam
};

struct Material {
    std::string name;
    Color color = Colors::White;     // alpha is the opacity for Transparent and Additive
    Color emission = Colors::Black;  // added after lighting; rgb only
    ShaderKind shader = ShaderKind::Lit;
    BlendMode blendMode = BlendMode::Opaque;
    bool useVertexColors = true;
    bool doubleSided = false;  // sails and flags are seen from both sides
    float smoothness = 0.15f;  // 0 matte .. 1 glossy highlight
    // Among transparent things, a higher queue draws later (on top) whatever the distance.
    int sortingOrder = 0;

    bool lit() const { return shader == ShaderKind::Lit; }
    bool transparent() const { return blendMode != BlendMode::Opaque; }

    static std::shared_ptr<Material> MakeLit(Color color = Colors::White, std::string name = "Lit");
    static std::shared_ptr<Material> MakeUnlit(Color color = Colors::White, std::string name = "Unlit");
    static std::shared_ptr<Material> MakeTransparent(Color color, bool lit = false,
                                                     std::string name = "Transparent");
    static std::shared_ptr<Material> MakeAdditive(Color color = Colors::White, std::string name = "Additive");
    static std::shared_ptr<Material> MakeWater(std::string name = "Water");
};

}  // namespace engine
