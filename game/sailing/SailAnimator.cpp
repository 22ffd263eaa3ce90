/*
 * Drives a sail mesh from one animated number. Awake fills in a renderer and a controller where
 * none were set. Each LateUpdate then damps `_shown` toward the parameter, turns it into four
 * weights and writes them to the mesh's blend shapes. `_shown` and `_velocity` carry the motion
 * from frame to frame.
 */
#include "game/sailing/SailAnimator.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/SailMesh.h"

namespace {
std::shared_ptr<const engine::AnimatorController> SailController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->Parameter("sailtrim", engine::AnimatorParameterType::Float);
    controller->Parameter("jibTrim", engine::AnimatorParameterType::Float);
    controller->State(engine::AnimatorState("Trim"));
    controller->defaultState = "Trim";
    return controller;
}
}  // namespace

void SailAnimator::Awake() {
    if (!sail) sail = GetComponent<engine::MeshRenderer>();
    if (!controller) controller = SailController();
}

void SailAnimator::LateUpdate() {
    const float target = GetFloat(parameter);
    const float dt = engine::Time::deltaTime();
    // A frame with no elapsed time leaves the shown value and its velocity as they were.
    if (dt > 0) _shown = engine::Mathf::SmoothDamp(_shown, target, _velocity, dampTime, dt);
    engine::MeshRenderer* renderer = sail.get();
    if (!renderer || !renderer->mesh()) return;
    const art::SailShapeWeights w = art::SailTrimToWeights(_shown, engine::Time::time(), flapsPerSecond);
    const engine::Mesh& mesh = *renderer->mesh();
    auto set = [&](std::string_view shape, float value) {
        const int index = mesh.GetBlendShapeIndex(shape);
        // A shape the mesh lacks has a negative index and is passed over, and a weight already in
        // place is not written again.
        if (index >= 0 && renderer->GetBlendShapeWeight(index) != value)
            renderer->SetBlendShapeWeight(index, value);
    };
    set(art::kFillStarboard, w.fillStarboard);
    set(art::kFillPort, w.fillPort);
    set(art::kLuff, w.luff);
    set(art::kLuffPhase, w.luffPhase);
}

void SailAnimator::Inspect(engine::Inspector& inspector) const {
    engine::Animator::Inspect(inspector);
    inspector.Field("parameter", parameter);
    inspector.Field(parameter, GetFloat(parameter));
    inspector.Field("shownValue", _shown);
}
