#include "game/sailing/BoatTemplates.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/art/HarbourShowcase.h"
#include "game/art/Marks.h"
#include "game/art/PartNames.h"
#include "game/art/Sailboats.h"
#include "game/sailing/BoatPhysics.h"
#include "game/sailing/BoatWakeControl.h"
#include "game/sailing/CatamaranSailControl.h"
#include "game/sailing/NavBoatControl.h"
#include "game/sailing/PlayerBoat.h"
#include "game/sailing/SailAnimator.h"
#include "game/sailing/SailControl.h"
#include "game/sailing/Telltales.h"
#include "game/sailing/TrimSailControl.h"
#include "game/sailing/WindArrow.h"

using engine::AnimationCurve;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

namespace parts = art::parts;

// What makes each boat feel like itself: its weight, how it gathers and loses way, how it turns, heels and
// leaves a wake.
//
// The drive sets the hull's speed each physics step; the water then takes some back through the body's
// drag and the hull's sample points (each damps a tenth of its velocity a second, whatever the mass). The
// smallest step of the drive must cover what the water takes at the boat's top speed, or the boat never
// reaches its polar; it is set a little above that, so that any more drag shows at once.
struct BoatTuning {
    const char* name;
    float mass;         // kilograms; with the collider it sets how hard the rudder's torque turns the boat
    float drag;         // with the hull's own water damping, how fast the boat coasts to a stop
    float angularDrag;  // how quickly a turn dies away once the rudder is centred
    float turnSpeed;    // rudder torque per degree
    float colliderHeight;
    float heelAngle;  // degrees at the strongest heeling angle with a perfect trim
    float wakeWidth;  // metres at full speed, at the stern
    // Game speed per physics step: smallest and largest step, and the share of the gap to the target.
    float minAcceleration;
    float maxAcceleration;
    float accelerationFactor;
    int hullSamples;     // sample points of the hull on the water: each one damps the boat's way
    float inIronsAngle;  // degrees off the wind below which the sail draws nothing: the polar's no-go zone
};

// A light dinghy leaps to speed and stops within a few lengths.
constexpr BoatTuning kDaySailor{"DaySailor", 250,    0.3f,  10,    50, 0.8f, 18,
                                1.6f,        0.115f, 0.15f, 0.06f, 2,  29.5f};
// The catamaran is the quickest to speed and the fastest; its light hulls lose way soon after.
constexpr BoatTuning kCatamaran{"Catamaran", 320, 0.2f, 10, 85, 0.8f, 9, 2.4f, 0.165f, 0.22f, 0.06f, 2, 45};
// The 2.2 t keel boat gathers way over several seconds and carries it far: a learner docking it under sail
// must let fly early.
constexpr BoatTuning kCruiser{
    "CruisingMonohull", 2200, 0, 6, 700, 1.6f, 13, 3.2f, 0.025f, 0.04f, 0.03f, 1, 29.5f};

// Heel by the angle off the wind: none head to wind, most close-hauled, easing off as the boat bears
// away until a run barely heels at all.
AnimationCurve HeelCurve() {
    return AnimationCurve::PiecewiseLinear({{0, 0},
                                            {29, 0},
                                            {35, 0.85f},
                                            {45, 1.0f},
                                            {60, 0.95f},
                                            {90, 0.7f},
                                            {120, 0.45f},
                                            {150, 0.2f},
                                            {180, 0.1f}});
}

struct BoatArt {
    art::SailboatModel model;
    art::SharedModel shared;
    art::ArtMaterials materials;
};

using ArtBuilder = art::SailboatModel (*)();

// The model is built on the first copy and shared by every later one.
std::shared_ptr<const BoatArt> ArtFor(const std::shared_ptr<std::optional<BoatArt>>& cache,
                                      ArtBuilder build) {
    if (!cache->has_value()) {
        BoatArt made{build(), {}, art::ArtMaterials::Make()};
        made.shared = art::SharedModel::From(made.model.model);
        cache->emplace(std::move(made));
    }
    return std::shared_ptr<const BoatArt>(cache, &cache->value());
}

Transform* Part(GameObject& model, std::string_view name) {
    for (Transform* t : model.transform().children()) {
        if (t->gameObject().name == name) return t;
        if (Transform* found = Part(t->gameObject(), name)) return found;
    }
    return nullptr;
}

SailAnimator* AddSailAnimator(Transform* sail, const char* parameter) {
    if (!sail) return nullptr;
    auto& animator = sail->gameObject().AddComponent<SailAnimator>();
    animator.parameter = parameter;
    return &animator;
}

// A wheel spins about its hub, the boat's fore-and-aft axis, while the helm turns rudder nodes about their
// own up axis: the wheel hangs below a node whose up axis is the hub's.
Transform* MountWheel(Transform& wheel) {
    Transform* parent = wheel.parent();
    const engine::Quaternion hub = engine::Quat::FromToRotation(engine::Vec::up, engine::Vec::forward);
    GameObject& mount = GameObject::Create("wheelMount", parent);
    mount.transform().SetLocalPosition(wheel.localPosition());
    mount.transform().SetLocalRotation(hub);
    GameObject& spin = GameObject::Create("wheelSpin", &mount.transform());
    wheel.SetParent(&spin.transform(), false);
    wheel.SetLocalPosition(Vector3(0));
    wheel.SetLocalRotation(engine::Quat::Inverse(hub));
    return &spin.transform();
}

void AddWake(GameObject& boat, Transform* hull, float length, float maxKnots, float width) {
    GameObject& wakeObject = GameObject::Create("Wake", &boat.transform());
    wakeObject.transform().SetLocalPosition({0, 0.03f, -length * 0.45f});
    auto& trail = wakeObject.AddComponent<engine::TrailRenderer>();
    trail.time = 4.0f;
    trail.alignment = engine::LineAlignment::Flat;
    trail.emitting = false;
    trail.material = engine::Material::MakeTransparent(engine::Colors::White, false, "Wake");
    auto& wake = wakeObject.AddComponent<BoatWakeControl>();
    // A thin, short-lived streak at a crawl; at full speed a wake as wide as the boat that spreads as it
    // ages.
    wake.min.sizeOverLifeTime = AnimationCurve::Linear(0, width * 0.2f, 1, width * 0.45f);
    wake.min.minControlDistance = 0.25f;
    wake.max.sizeOverLifeTime = AnimationCurve::Linear(0, width * 0.7f, 1, width * 1.3f);
    wake.max.minControlDistance = 0.8f;
    wake.SetMaxSpeed(maxKnots);
    wake.hullTransform = hull;
    wake.colorOverLife = engine::Gradient({{engine::Colors::White, 0}, {engine::Colors::White, 1}},
                                          {{0.3f, 0}, {0.1f, 0.45f}, {0, 1}});
    // Under a boat length of foam astern: the follow camera sits two lengths behind and sees the water
    // from about one length behind the stern.
    wake.maxWakeLength = 0.8f * length;
}

float TopSpeedKnots(const BoatPolars& polars) {
    float top = 0;
    for (const auto& p : polars.PolarValues()) top = std::max(top, p.y);
    return top;
}

template <class Polars, class Sail>
GameObject& BuildBoat(const BoatTuning& tuning, const BoatArt& boatArt) {
    GameObject& boat = GameObject::Create(tuning.name);
    boat.tag = "Player";
    const art::SailboatModel& spec = boatArt.model;

    GameObject& model = art::Instantiate(boatArt.shared, "Model", boatArt.materials, &boat.transform());
    Transform* hull = Part(model, parts::Hull);
    Transform* boom = Part(model, parts::Boom);
    Transform* jib = Part(model, parts::Jib);

    auto& body = boat.AddComponent<engine::Rigidbody>();
    body.SetMass(tuning.mass);
    body.SetDrag(tuning.drag);
    body.SetAngularDrag(tuning.angularDrag);
    // The boat sits on the water, upright: heel is shown on the model, and only a sinking frees it.
    body.SetUseGravity(false);
    body.SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                        engine::RigidbodyConstraints::FreezeRotationX |
                        engine::RigidbodyConstraints::FreezeRotationZ);
    auto& collider = boat.AddComponent<engine::BoxCollider>();
    collider.SetSize({spec.beam, tuning.colliderHeight, spec.length});

    // Sample points level with the waterline (bow and stern, or one amidships for the keel boat): the
    // centred box floats with its middle on the water.
    auto& buoyancy = boat.AddComponent<BoatPhysics>();
    if (tuning.hullSamples <= 1) buoyancy.slicesPerAxis = 1;
    buoyancy.voxelsLimit = std::max(tuning.hullSamples, 2);
    buoyancy.density = 707;

    auto& polars = boat.AddComponent<Polars>();

    auto& control = boat.AddComponent<NavBoatControl>();
    control.boatPolars = &polars;
    control.SetTurnSpeed(tuning.turnSpeed);
    control.SetMinAcceleration(tuning.minAcceleration);
    control.SetMaxAcceleration(tuning.maxAcceleration);
    control.SetAccelerationFactor(tuning.accelerationFactor);
    for (const std::string& rudder : spec.rudders) {
        if (Transform* t = Part(model, rudder)) control.rudders.emplace_back(t);
    }
    if (!spec.wheel.empty()) {
        if (Transform* wheel = Part(model, spec.wheel)) control.rudders.emplace_back(MountWheel(*wheel));
    }
    control.crashAudio = engine::SoundLibrary::Load("crash");
    boat.AddComponent<engine::AudioSource>();

    auto& sail = boat.AddComponent<Sail>();
    sail.navBoatControl = &control;
    sail.boatModel = hull ? &hull->gameObject() : &model;
    sail.mastPivot = boom;
    sail.jibPivot = jib;
    sail.sailAnimator = AddSailAnimator(Part(model, parts::Mainsail), "sailtrim");
    sail.jibAnimator = AddSailAnimator(jib, "jibTrim");
    sail.windAngleHeelCurve = HeelCurve();
    sail.SetHeelAngle(tuning.heelAngle);
    sail.inIronsAngle = tuning.inIronsAngle;
    if constexpr (std::is_same_v<Sail, CatamaranSailControl>) {
        sail.portHullPivot = Part(model, parts::PortHullPivot);
        sail.starboardHullPivot = Part(model, parts::StarboardHullPivot);
        sail.boatModel = &model;
    }

    // The learner reads the trim off the telltales and the wind off the masthead vane.
    boat.AddComponent<Telltales>();

    const float topKnots = TopSpeedKnots(polars);
    AddWake(boat, hull, spec.length, topKnots, tuning.wakeWidth);

    auto& handle = boat.AddComponent<PlayerBoat>();
    handle._boatName = tuning.name;
    handle._maxSpeed = KnotsToGameSpeed(topKnots);
    handle._rigidbody = &body;
    engine::Ref<NavBoatControl> controlRef = &control;
    handle.onClearBoatWake = [controlRef] {
        if (controlRef) controlRef->ClearBoatWake();
    };
    return boat;
}

template <class Polars, class Sail>
void RegisterBoat(const BoatTuning& tuning, ArtBuilder build, const char* templateName = nullptr) {
    if (!templateName) templateName = tuning.name;
    if (engine::Templates::Exists(templateName)) return;
    auto cache = std::make_shared<std::optional<BoatArt>>();
    engine::Templates::Register(templateName, [cache, build, &tuning]() -> GameObject& {
        return BuildBoat<Polars, Sail>(tuning, *ArtFor(cache, build));
    });
}

void RegisterWindArrow() {
    if (engine::Templates::Exists(BoatTemplateNames::WindArrow)) return;
    auto mesh = std::make_shared<engine::Mesh>(art::BuildWindArrow(), "WindArrow");
    auto material = engine::Material::MakeTransparent(engine::Color(1, 1, 1, 0.55f), false, "WindArrow");
    engine::Templates::Register(BoatTemplateNames::WindArrow, [mesh, material]() -> GameObject& {
        GameObject& arrow = GameObject::Create(BoatTemplateNames::WindArrow);
        GameObject& look = GameObject::Create("Arrow", &arrow.transform());
        look.transform().SetLocalScale({1.2f, 1, 2.5f});
        look.AddComponent<engine::MeshFilter>().SetMesh(mesh);
        look.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
        arrow.AddComponent<WindArrow>();
        return arrow;
    });
}

}  // namespace

void RegisterBoatTemplates() {
    RegisterBoat<DaySailorPolars, SailControl>(kDaySailor, art::BuildDaySailor);
    RegisterBoat<CatamaranPolars, CatamaranSailControl>(kCatamaran, art::BuildCatamaran);
    RegisterBoat<CruisingMonohullPolars, SailControl>(kCruiser, art::BuildCruisingYacht);
    RegisterBoat<DaySailorPolars, TrimSailControl>(kDaySailor, art::BuildDaySailor,
                                                   BoatTemplateNames::TrimDaySailor);
    RegisterWindArrow();
}
