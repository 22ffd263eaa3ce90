/*
 * Builds two ghost boats and the object that runs the race with them. Each ghost is a root object
 * carrying its components, with two see-through boxes, hull and mast, as children. The GhostRun
 * stands on an object of its own, is given the course name and both ghosts, and is handed back to
 * the caller.
 */
#include "game/scenes/GhostRace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/sailing/GhostBoatAnimator.h"
#include "game/services/GhostRun.h"
#include "game/services/TestLerp.h"

namespace {

engine::GameObject& BuildGhostBoat(const char* name, engine::Color tint) {
    engine::GameObject& ghost = engine::GameObject::Create(name);
    ghost.AddComponent<TestLerp>();
    auto& rig = ghost.AddComponent<GhostBoatAnimator>();
    // Hull and mast share this one material, so a tint covers the whole boat.
    const auto look = engine::Material::MakeTransparent(tint, true, name);
    engine::GameObject& hull = engine::GameObject::Create("Hull", &ghost.transform());
    hull.transform().SetLocalPosition({0, 0.3f, 0});
    hull.AddComponent<engine::MeshFilter>().SetMesh(engine::Primitives::Cube({1.6f, 0.6f, 4.5f}));
    hull.AddComponent<engine::MeshRenderer>().SetSharedMaterial(look);
    engine::GameObject& mast = engine::GameObject::Create("Mast", &ghost.transform());
    // The mast spans 0.5 to 5.5 in height and the hull 0 to 0.6, so the mast's foot is sunk 0.1
    // into the hull.
    mast.transform().SetLocalPosition({0, 3.0f, 0.4f});
    mast.AddComponent<engine::MeshFilter>().SetMesh(engine::Primitives::Cube({0.12f, 5.0f, 0.12f}));
    mast.AddComponent<engine::MeshRenderer>().SetSharedMaterial(look);
    rig.mast = &mast;
    return ghost;
}

}  // namespace

GhostRun& BuildGhostRace(const std::string& courseName) {
    engine::GameObject& fastest = BuildGhostBoat("Ghost", {0.85f, 0.92f, 1.0f, 0.4f});
    // The learner's own best is tinted warmer, so the two ghosts can be told apart.
    engine::GameObject& own = BuildGhostBoat("OwnGhost", {1.0f, 0.9f, 0.7f, 0.4f});
    engine::GameObject& runObject = engine::GameObject::Create("GhostRun");
    GhostRun& run = runObject.AddComponent<GhostRun>();
    run.courseName = courseName;
    run.ghost = &fastest;
    run.ownGhost = &own;
    return run;
}
