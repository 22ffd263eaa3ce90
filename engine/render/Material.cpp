/*
 * Builds the ready-made materials. Each factory picks a shader and a blend mode and goes through
 * Make, which leaves the other fields at the struct's defaults. Every call returns a new material,
 * so renderers share one only by passing the same pointer around.
 */
#include "engine/render/Material.h"

namespace engine {

namespace {
std::shared_ptr<Material> Make(std::string name, Color color, ShaderKind shader, BlendMode blend) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    m->shader = shader;
    m->blendMode = blend;
    return m;
}
}  // namespace

std::shared_ptr<Material> Material::MakeLit(Color color, std::string name) {
    return Make(std::move(name), color, ShaderKind::Lit, BlendMode::Opaque);
}

std::shared_ptr<Material> Material::MakeUnlit(Color color, std::string name) {
    return Make(std::move(name), color, ShaderKind::Unlit, BlendMode::Opaque);
}

std::shared_ptr<Material> Material::MakeTransparent(Color color, bool lit, std::string name) {
    // `lit` changes the shader alone; both results are alpha blended.
    return Make(std::move(name), color, lit ? ShaderKind::Lit : ShaderKind::Unlit, BlendMode::Transparent);
}

std::shared_ptr<Material> Material::MakeAdditive(Color color, std::string name) {
    return Make(std::move(name), color, ShaderKind::Unlit, BlendMode::Additive);
}

std::shared_ptr<Material> Material::MakeWater(std::string name) {
    auto m = Make(std::move(name), Colors::White, ShaderKind::Water, BlendMode::Opaque);
    // Water starts far glossier than the default of 0.15.
    m->smoothness = 0.9f;
    return m;
}

}  // namespace engine
