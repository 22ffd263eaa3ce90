/*
 * Assembles the player's powerboat in code and registers it as a template. The art is built at the
 * first spawn and kept; each spawn then gets a new object with its own body, engines and wakes
 * around the shared model. BuildPowerboatObject works in order of dependence: the body, engines
 * and wakes come first, because the controller and the steering are handed pointers to them.
 * Lengths and positions follow the model's length and beam where they can, so a changed hull moves
 * its wakes and engines along.
 */
#include "game/powerboat/PowerboatTemplate.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/art/HarbourShowcase.h"
#include "game/art/PartNames.h"
#include "game/art/Powerboat.h"
#include "game/powerboat/BoatEngine.h"
#include "game/powerboat/BoatEngineAudio.h"
#include "game/powerboat/BoatEngineParticles.h"
#include "game/powerboat/OutboardSteering.h"
#include "game/powerboat/PowerboatController.h"
#include "game/sailing/BoatPhysics.h"
#include "game/sailing/BoatWakeControl.h"
#include "game/sailing/PlayerBoat.h"

using engine::AnimationCurve;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// How the boat feels. Full ahead on both engines (output 1.5 each, 15 m/s² of thrust) against a drag of 1.5
// tops out near 10 m/s, about 19 knots; opposite throttles spin it at up to a radian a second.
constexpr float kMass = 1400;
constexpr float kDrag = 1.5f;
constexpr float kAngularDrag = 3.0f;
constexpr float kReverseDrag = 2.0f;
// Follows from thrust over drag: 15 / 1.5 = 10 m/s, or 19.4 knots. The wakes and PlayerBoat take
// it as their maximum, so change it together with kDrag.
constexpr float kTopSpeedKnots = 19;

// Kept between spawns: the model supplies length and beam, and the shared meshes and materials go
// into every boat.
struct PowerboatArt {
    art::PowerboatModel model;
    art::SharedModel shared;
    art::ArtMaterials materials;
};

// Searches the descendants depth first and returns the first part with that name, or null if there
// is none; the model object itself isn't tested. The result is handed on unchecked, so part names
// must match those in the model.
Transform* FindPart(GameObject& model, std::string_view name) {
    for (Transform* t : model.transform().children()) {
        if (t->gameObject().name == name) return t;
        if (Transform* found = FindPart(t->gameObject(), name)) return found;
    }
    return nullptr;
}

// Emission starts off, so a new boat lays no trail until something switches it on.
engine::TrailRenderer& Trail(GameObject& object, float seconds) {
    auto& trail = object.AddComponent<engine::TrailRenderer>();
    trail.time = seconds;
    trail.alignment = engine::LineAlignment::Flat;
    trail.emitting = false;
    trail.material = engine::Material::MakeTransparent(engine::Colors::White, false, "Wake");
    return trail;
}

// Sets up two trail shapes, one for slow and one for fast, both scaled by width. With a width of 2
// the slow trail widens from 0.4 to 1.0 over its life and the fast one from 1.6 to 3.2.
BoatWakeControl& Wake(GameObject& object, Transform* hull, float width, float length) {
    auto& wake = object.AddComponent<BoatWakeControl>();
    wake.min.sizeOverLifeTime = AnimationCurve::Linear(0, width * 0.2f, 1, width * 0.5f);
    wake.min.minControlDistance = 0.25f;
    wake.max.sizeOverLifeTime = AnimationCurve::Linear(0, width * 0.8f, 1, width * 1.6f);
    wake.max.minControlDistance = 0.8f;
    wake.SetMaxSpeed(kTopSpeedKnots);
    wake.hullTransform = hull;
    // White throughout; the opacity falls from 0.35 to 0.12 by 45% of the life and reaches 0 at
    // the end, so the wake has no hard edge.
    wake.colorOverLife = engine::Gradient({{engine::Colors::White, 0}, {engine::Colors::White, 1}},
                                          {{0.35f, 0}, {0.12f, 0.45f}, {0, 1}});
    wake.maxWakeLength = length;
    return wake;
}

// Makes one engine as a child of the boat, with its sound and exhaust reading the same BoatEngine.
// The returned component belongs to that child and lives as long as the boat.
BoatEngine& Engine(GameObject& boat, const char* name, Vector3 at) {
    GameObject& object = GameObject::Create(name, &boat.transform());
    object.transform().SetLocalPosition(at);
    auto& engineBehaviour = object.AddComponent<BoatEngine>();
    // Lever -1..1; full ahead gives 1.5, full astern 1. The lessons' goals use outputs up to 1.5.
    engineBehaviour._outputForThrottle = AnimationCurve::PiecewiseLinear({{-1, -1}, {0, 0}, {1, 1.5f}});
    engineBehaviour._acceleration = 1.2f;

    auto& audio = object.AddComponent<BoatEngineAudio>();
    audio.engine = &engineBehaviour;
    // An idle burble that fades as the roar comes in: two layers crossing over by output.
    BoatEngineAudio::EngineAudioData idle;
    idle.clip = engine::SoundLibrary::Load("engine_idle");
    idle.volumeForEngineValue = AnimationCurve::PiecewiseLinear({{0, 0.35f}, {0.4f, 0.3f}, {1, 0.05f}});
    BoatEngineAudio::EngineAudioData run;
    run.clip = engine::SoundLibrary::Load("engine_run");
    // The two layers are equally loud, at about 0.27, near an output of 0.48; at 1 the idle is
    // down to 0.05 and the run layer is at 0.54.
    run.volumeForEngineValue = AnimationCurve::PiecewiseLinear({{0, 0}, {0.15f, 0.1f}, {1.5f, 0.8f}});
    audio.engineAudioDataArray = {idle, run};

    GameObject& exhaust = GameObject::Create("Exhaust", &object.transform());
    exhaust.transform().SetLocalPosition({0, 0.05f, -0.5f});
    // The half turn points the exhaust astern, and the 20 degrees tilt it off the horizontal.
    exhaust.transform().SetLocalRotation(engine::Quat::Euler(-20, 180, 0));
    auto& effect = exhaust.AddComponent<engine::ParticleSystem>();
    effect.playOnAwake = false;
    effect.startLifetime = engine::MinMaxFloat(0.6f, 1.1f);
    effect.startSpeed = engine::MinMaxFloat(1.0f, 2.0f);
    effect.rateOverTime = 18;
    effect.shapeAngle = 15;
    effect.shapeRadius = 0.1f;
    // At 18 particles a second living at most 1.1 seconds about 20 are alive at once, so the cap
    // isn't reached at this rate.
    effect.maxParticles = 60;
    effect.sizeOverLifetimeEnabled = true;
    effect.colorOverLifetimeEnabled = true;
    effect.colorOverLifetime = engine::Gradient::FadeOut(engine::Color(1, 1, 1, 0.7f));
    effect.startColor = engine::MinMaxColor(engine::Color(0.92f, 0.95f, 1.0f, 0.6f));
    effect.material = engine::Material::MakeTransparent(engine::Colors::White, false, "Exhaust");
    auto& particles = exhaust.AddComponent<BoatEngineParticles>();
    particles.engine = &engineBehaviour;
    // Small puffs of spray and exhaust at the transom: the follow camera sits close behind it.
    particles.minParticleSize = 0.05f;
    particles.maxParticleSize = 0.3f;
    return engineBehaviour;
}

GameObject& BuildPowerboatObject(const PowerboatArt& boatArt) {
    GameObject& boat = GameObject::Create(PowerboatTemplateNames::Powerboat);
    boat.tag = "Player";
    const float length = boatArt.model.length;
    const float beam = boatArt.model.beam;
    GameObject& model = art::Instantiate(boatArt.shared, "Model", boatArt.materials, &boat.transform());
    Transform* hull = FindPart(model, art::parts::Hull);

    auto& body = boat.AddComponent<engine::Rigidbody>();
    body.SetMass(kMass);
    body.SetDrag(kDrag);
    body.SetAngularDrag(kAngularDrag);
    body.SetUseGravity(false);
    // The boat slides in the water plane and turns about its upright axis, nothing else. With
    // gravity off and the height frozen, it stays at the height where it was placed.
    body.SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                        engine::RigidbodyConstraints::FreezeRotationX |
                        engine::RigidbodyConstraints::FreezeRotationZ);
    boat.AddComponent<engine::BoxCollider>().SetSize({beam, 1.2f, length});
    auto& buoyancy = boat.AddComponent<BoatPhysics>();
    buoyancy.voxelsLimit = 2;
    buoyancy.density = 650;

    auto& handle = boat.AddComponent<PlayerBoat>();
    handle._boatName = PowerboatTemplateNames::Powerboat;
    handle._maxSpeed = kTopSpeedKnots;
    handle._rigidbody = &body;

    // The model's origin is amidships, so the stern is half a length behind it; the engines sit
    // there, 0.45 either side of the centreline.
    const float transom = -length * 0.5f;
    BoatEngine& left = Engine(boat, "LeftEngine", {-0.45f, 0.2f, transom});
    BoatEngine& right = Engine(boat, "RightEngine", {0.45f, 0.2f, transom});

    GameObject& sternWake = GameObject::Create("Wake", &boat.transform());
    sternWake.transform().SetLocalPosition({0, 0.03f, transom - 0.3f});
    Trail(sternWake, 4.0f);
    Wake(sternWake, hull, beam * 0.8f, length * 1.2f);
    // Index 0 is left and 1 is right; the controller is given them in that order below.
    BoatWakeControl* bow[2] = {nullptr, nullptr};
    for (int side = 0; side < 2; ++side) {
        GameObject& wakeObject =
            GameObject::Create(side == 0 ? "LeftBowWake" : "RightBowWake", &boat.transform());
        wakeObject.transform().SetLocalPosition(
            {(side == 0 ? -1.0f : 1.0f) * beam * 0.3f, 0.03f, length * 0.3f});
        Trail(wakeObject, 1.5f);
        bow[side] = &Wake(wakeObject, hull, beam * 0.25f, length * 0.6f);
    }

    auto& control = boat.AddComponent<PowerboatController>();
    control._playerBoat = &handle;
    control._leftEngine = &left;
    control._rightEngine = &right;
    control._leftBowWake = bow[0];
    control._rightBowWake = bow[1];
    // The same 0.3 of the length at which the bow wakes were created, so keep the two in step. For
    // a length of 8 the wakes sit at 2.4 going ahead and at -3.8, near the stern, going astern.
    control._forwardBowWakeZ = length * 0.3f;
    control._reverseBowWakeZ = transom + 0.2f;
    control.reverseDrag = kReverseDrag;
    control.crashAudio = engine::SoundLibrary::Load("crash");
    control.audioSource = &boat.AddComponent<engine::AudioSource>();

    auto& steering = boat.AddComponent<OutboardSteering>();
    steering.controller = &control;
    // These are parts of the drawn model, separate from the LeftEngine and RightEngine objects
    // that carry the BoatEngine components.
    steering.leftOutboard = FindPart(model, art::parts::EngineLeft);
    steering.rightOutboard = FindPart(model, art::parts::EngineRight);
    steering.wheel = FindPart(model, art::parts::Wheel);
    return boat;
}

}  // namespace

void RegisterPowerboatTemplate() {
    // A repeated call returns here and leaves the first registration, with its cached art, in
    // place.
    if (engine::Templates::Exists(PowerboatTemplateNames::Powerboat)) return;
    // Held through a shared pointer so that copies of the factory use one cache, and empty until
    // the first boat is wanted, so registering costs no model building.
    auto cache = std::make_shared<std::optional<PowerboatArt>>();
    engine::Templates::Register(PowerboatTemplateNames::Powerboat, [cache]() -> GameObject& {
        if (!cache->has_value()) {
            PowerboatArt made{art::BuildPowerboat(), {}, art::ArtMaterials::Make()};
            // Filled in after the struct is made, because it is derived from the model that the
            // struct already holds.
            made.shared = art::SharedModel::From(made.model.model);
            cache->emplace(std::move(made));
        }
        return BuildPowerboatObject(cache->value());
    });
}
