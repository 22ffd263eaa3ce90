#include "game/sailing/SailAnimator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/SailMesh.h"

void SailAnimator::SetFloat(std::string_view name, float value) {
    if (std::isnan(value)) value = 0;
    auto it = _floats.find(name);
    if (it == _floats.end()) {
        _floats.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

float SailAnimator::GetFloat(std::string_view name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

void SailAnimator::Awake() {
    if (!sail) sail = GetComponent<engine::MeshRenderer>();
}

void SailAnimator::LateUpdate() {
    const float target = GetFloat(parameter);
    const float dt = engine::Time::deltaTime();
    if (dt > 0) _shown = engine::Mathf::SmoothDamp(_shown, target, _velocity, dampTime, dt);
    engine::MeshRenderer* renderer = sail.get();
    if (!renderer || !renderer->mesh()) return;
    const art::SailShapeWeights w = art::SailTrimToWeights(_shown, engine::Time::time(), flapsPerSecond);
    const engine::Mesh& mesh = *renderer->mesh();
    auto set = [&](std::string_view shape, float value) {
        const int index = mesh.GetBlendShapeIndex(shape);
        if (index >= 0 && renderer->GetBlendShapeWeight(index) != value) renderer->SetBlendShapeWeight(index, value);
    };
    set(art::kFillStarboard, w.fillStarboard);
    set(art::kFillPort, w.fillPort);
    set(art::kLuff, w.luff);
    set(art::kLuffPhase, w.luffPhase);
}

void SailAnimator::Inspect(engine::Inspector& inspector) const {
    inspector.Field("parameter", parameter);
    inspector.Field(parameter, GetFloat(parameter));
    inspector.Field("shownValue", _shown);
}
