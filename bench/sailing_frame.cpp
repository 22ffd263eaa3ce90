// One whole game frame of the free-sailing scene, 0.02 s long so that it holds exactly one physics step:
// the whole harbour, the learner's boat under way with its sail, buoyancy and wake, the sailing heads-up
// display, the wind manager with its pooled arrows and the follow camera, sailed round a diamond in the
// open bay by a scripted helmsman (no drawing). Measured against a bare Bullet world holding the same
// bodies and collider shapes the scene holds; then the engine's physics module alone (collider
// bookkeeping, forces, the Bullet step, write-back, contacts) within those same frames, against the same
// bare world; and a one-minute headless sail reported as simulated seconds per real second.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/InTurns.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/sailing/Heading.h"
#include "game/sailing/NavBoatControl.h"
#include "game/sailing/RudderSlider.h"
#include "game/scenes/SceneList.h"
#include "game/ui/hud/CommonUI.h"

namespace {

using engine::Vector3;
using engine::detail::PhysicsAccess;

constexpr float kStep = 0.02f;     // one frame holding exactly one physics step
constexpr int kSettleSteps = 150;  // three seconds: the boat is up to speed
constexpr const char* kStartButton = "HUD/Instructions/Panel/StartButton";

// Rounds a diamond in the open bay, clear of the marks and the islands: a beat north-east, a broad reach
// south-east, a jibe, a broad reach south-west and a beat north-west, then a tack, one lap a minute or so.
// It trims the sheet to the wind and holds the rudder like a finger on the slider, proportional to the turn
// still to make toward the next corner.
class Helmsman : public engine::Behaviour {
public:
    static constexpr float kReached = 15;
    static constexpr std::array<Vector3, 4> kCorners{
        {{0, 0, -70}, {60, 0, -130}, {0, 0, -190}, {-60, 0, -130}}};
    engine::Ref<NavBoatControl> boat;
    engine::Ref<engine::Slider> rudder;
    engine::Ref<engine::Slider> boom;
    size_t corner = 0;
    void Update() override {
        if (!boat || !rudder || !boom) return;
        const Vector3 at = boat->transform().position();
        Vector3 to = kCorners[corner] - at;
        if (std::hypot(to.x, to.z) < kReached) {
            corner = (corner + 1) % kCorners.size();
            to = kCorners[corner] - at;
        }
        const float course = std::atan2(to.x, to.z) * engine::Mathf::Rad2Deg;
        const float turn = engine::Mathf::DeltaAngle(boat->transform().eulerAngles().y, course);
        boom->SetValue(heading::OffWind(boat->transform()) * 0.33f);
        if (auto* hold = rudder->gameObject().GetComponent<RudderSlider>()) hold->pointerDown = true;
        rudder->SetValue(engine::Mathf::Clamp(turn, -35.0f, 35.0f));
    }
};

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "sailing_frame: %s\n", why.c_str());
    std::exit(1);
}

// The free-sailing scene as the learner sails it: loaded by name, started from the instructions and under
// way for three seconds.
struct SailingScene {
    std::unique_ptr<engine::Engine> engine;
    std::filesystem::path data = std::filesystem::temp_directory_path() / "bowline-bench-sailing";
    NavBoatControl* boat = nullptr;

    SailingScene() {
        engine::Log::SetEcho(false);
        engine = std::make_unique<engine::Engine>(7u);
        std::filesystem::create_directories(data);
        engine::Application::SetPersistentDataPath(data.string());
        engine::Application::SetHeadless(true);
        RegisterGameScenes();
        engine::SceneManager::LoadScene(SceneNames::FreeSail);
        engine->Step(kStep);
        engine->Step(kStep);
        engine::GameObject* start = engine::GameObject::FindAtPath(kStartButton);
        if (!start || !engine::UiSystem::Click(*start)) Fail(std::string("no ") + kStartButton + " to click");
        boat = NavBoatControl::instance();
        CommonUI* hud = CommonUI::instance();
        if (!boat || !hud || !hud->rudderSlider() || !hud->boomSlider()) Fail("the scene has no boat or HUD");
        auto& helmsman = engine::GameObject::Create("Helmsman").AddComponent<Helmsman>();
        helmsman.boat = boat;
        helmsman.rudder = hud->rudderSlider();
        helmsman.boom = hud->boomSlider();
        for (int i = 0; i < kSettleSteps; ++i) engine->Step(kStep);
    }
    ~SailingScene() {
        engine.reset();
        std::filesystem::remove_all(data);
    }
};

// The scene's bodies, static colliders and trigger volumes copied into a Bullet world of their own: the
// same shapes (shared with the scene), poses, masses and locked axes, and the scene's own pair filter over
// the scene's own tags, so that Bullet looks at the same pairs; the scene must outlive this. Each step the
// learner's boat is driven the way its controller drives it: along its heading at its sailing speed, turning
// at a steady rate, so it circles in the water it sails in. With `moveScenery`, scenery the scene moves (the
// harbour's floating things bob on the swell) is moved here too, to where the scene has put it, as any
// program would have to move it in Bullet; without, the bare world's scenery stands still (the older
// measure, which leaves Bullet's share of that motion to the engine's side).
struct BareScene {
    static constexpr float kTurnRate = 0.1f;  // radians per second: a circle a minute
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    engine::detail::PairFilter filter;
    std::vector<std::shared_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCompoundShape>> compounds;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::pair<const btCollisionObject*, btCollisionObject*>> scenery;  // the scene's, the copy
    btRigidBody* boat = nullptr;
    float boatSpeed = 0;
    int dynamicBodies = 0, kinematicBodies = 0, statics = 0, triggers = 0;

    bool moveScenery = false;

    BareScene(const SailingScene& scene, bool withMovingScenery) : moveScenery(withMovingScenery) {
        world.setGravity(btVector3(0, 0, 0));
        world.setForceUpdateAllAabbs(false);
        world.getPairCache()->setOverlapFilterCallback(&filter);
        for (engine::Rigidbody* body : engine::FindObjectsOfType<engine::Rigidbody>()) AddBody(*body, scene);
        for (engine::Collider* collider : engine::FindObjectsOfType<engine::Collider>())
            AddCollider(*collider);
        if (!boat) Fail("the learner's boat has no body in the physics world");
        for (int i = 0; i < kSettleSteps; ++i) Step();
    }

    void AddBody(engine::Rigidbody& body, const SailingScene& scene) {
        engine::detail::BodyState& state = PhysicsAccess::State(body);
        if (!state.inWorld) return;
        const btRigidBody& from = *state.body;
        const float invMass = from.getInvMass();
        btRigidBody::btRigidBodyConstructionInfo info(invMass > 0 ? 1 / invMass : 0, nullptr, ShapeOf(state),
                                                      from.getLocalInertia());
        info.m_startWorldTransform = from.getWorldTransform();
        info.m_friction = from.getFriction();
        info.m_restitution = from.getRestitution();
        auto copy = std::make_unique<btRigidBody>(info);
        copy->setCollisionFlags(from.getCollisionFlags());
        copy->setLinearFactor(from.getLinearFactor());
        copy->setAngularFactor(from.getAngularFactor());
        copy->setSleepingThresholds(from.getLinearSleepingThreshold(), from.getAngularSleepingThreshold());
        copy->setLinearVelocity(from.getLinearVelocity());
        copy->setUserPointer(from.getUserPointer());
        world.addRigidBody(copy.get());
        copy->forceActivationState(from.getActivationState());
        if (body.isKinematic()) {
            ++kinematicBodies;
        } else {
            ++dynamicBodies;
        }
        if (&body == scene.boat->rigidbody()) {
            boat = copy.get();
            boatSpeed = from.getLinearVelocity().length();
        }
        objects.push_back(std::move(copy));
    }

    // The body's own shape: its one collider's, or a compound of its colliders' shapes placed as in the
    // scene. The shapes are held here too, since the scene builds a body's shapes anew when it changes
    // (a sinking boat's mass does).
    btCollisionShape* ShapeOf(const engine::detail::BodyState& state) {
        for (engine::Collider* part : state.parts) shapes.push_back(PhysicsAccess::State(*part).shape);
        if (state.direct || !state.compound)
            return const_cast<btCollisionShape*>(state.body->getCollisionShape());
        auto compound = std::make_unique<btCompoundShape>(true, state.compound->getNumChildShapes());
        for (int i = 0; i < state.compound->getNumChildShapes(); ++i) {
            compound->addChildShape(state.compound->getChildTransform(i), state.compound->getChildShape(i));
        }
        compounds.push_back(std::move(compound));
        return compounds.back().get();
    }

    // Scenery and trigger volumes; colliders that are part of a body came with it.
    void AddCollider(engine::Collider& collider) {
        const engine::detail::ColliderState& state = PhysicsAccess::State(collider);
        if (!state.bound || !state.object) return;
        const btCollisionObject& from = *state.object;
        shapes.push_back(state.shape);
        auto copy = std::make_unique<btCollisionObject>();
        copy->setCollisionShape(state.shape.get());
        copy->setWorldTransform(from.getWorldTransform());
        copy->setCollisionFlags(from.getCollisionFlags());
        copy->setFriction(from.getFriction());
        copy->setUserPointer(from.getUserPointer());
        world.addCollisionObject(copy.get());
        copy->forceActivationState(from.getActivationState());
        scenery.emplace_back(&from, copy.get());
        if (collider.isTrigger()) {
            ++triggers;
        } else {
            ++statics;
        }
        objects.push_back(std::move(copy));
    }

    void Step() {
        for (auto& [from, copy] : scenery) {
            if (!moveScenery || from->getWorldTransform() == copy->getWorldTransform()) continue;
            copy->setWorldTransform(from->getWorldTransform());
            world.updateSingleAabb(copy);
        }
        const btVector3 forward = boat->getWorldTransform().getBasis().getColumn(2);
        boat->setLinearVelocity(forward * boatSpeed);
        boat->setAngularVelocity(btVector3(0, kTurnRate, 0));
        world.stepSimulation(kStep, 0);
    }
    ~BareScene() {
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }
};

void SailingFrame(benchmark::State& state) {
    SailingScene scene;
    for (auto _ : state) scene.engine->Step(kStep);
    state.counters["sinkings"] = scene.boat->numerOfTimesSank;
}
BENCHMARK(SailingFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BareBulletStep(benchmark::State& state) {
    SailingScene scene;
    BareScene bare(scene, false);
    for (auto _ : state) bare.Step();
    state.counters["dynamic"] = bare.dynamicBodies;
    state.counters["kinematic"] = bare.kinematicBodies;
    state.counters["statics"] = bare.statics;
    state.counters["triggers"] = bare.triggers;
}
BENCHMARK(BareBulletStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Both worlds stepped in turns, so that a busy machine slows both alike.
void SailingFrameVersusBareStep(benchmark::State& state) {
    SailingScene sailing;
    BareScene bare(sailing, state.range(0) != 0);
    bench::TimeInTurns(
        state, "sailing", [&] { sailing.engine->Step(kStep); }, [&] { bare.Step(); });
}
// Argument 1: the bare world's scenery moves as the scene's does; 0: it stands still.
BENCHMARK(SailingFrameVersusBareStep)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(4.0);

// The same frames in turns with the bare world, but counting only the engine's physics module: the time
// the engine's own phase clock puts on the physics-steps phase's module.
void PhysicsModuleVersusBareStep(benchmark::State& state) {
    SailingScene sailing;
    BareScene bare(sailing, state.range(0) != 0);
    using Clock = std::chrono::steady_clock;
    Clock::duration bareTotal{};
    sailing.engine->SetProfiling(true);
    const auto phase = static_cast<size_t>(engine::FramePhase::PhysicsSteps);
    for (auto _ : state) {
        sailing.engine->Step(kStep);
        const auto start = Clock::now();
        bare.Step();
        bareTotal += Clock::now() - start;
    }
    const double steps = static_cast<double>(state.iterations());
    const double moduleUs = sailing.engine->phaseTimes().modules[phase] * 1e6 / steps;
    const double bareUs = std::chrono::duration<double, std::micro>(bareTotal).count() / steps;
    const double frameBehavioursUs = sailing.engine->phaseTimes().behaviours[phase] * 1e6 / steps;
    state.counters["module_us"] = moduleUs;
    state.counters["bare_us"] = bareUs;
    state.counters["fixed_behaviours_us"] = frameBehavioursUs;
    state.counters["ratio"] = moduleUs / bareUs;
}
BENCHMARK(PhysicsModuleVersusBareStep)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(4.0);

// A minute of sailing at the headless runner's frame of 1/60 s.
void OneMinuteSail(benchmark::State& state) {
    double simulatedPerReal = 0;
    int tacks = 0, jibes = 0, sinkings = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SailingScene scene;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        scene.engine->Run(60.0f);
        const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulatedPerReal = 60.0 / real;
        tacks = scene.boat->tackCount();
        jibes = scene.boat->jibeCount();
        sinkings = scene.boat->numerOfTimesSank;
    }
    state.counters["simulated_s_per_real_s"] = simulatedPerReal;
    state.counters["tacks"] = tacks;
    state.counters["jibes"] = jibes;
    state.counters["sinkings"] = sinkings;
}
BENCHMARK(OneMinuteSail)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const double ratio = reporter.Counter("SailingFrameVersusBareStep/1", "ratio"); ratio > 0) {
        std::printf(
            "Free-sailing frame / bare Bullet step (scenery moved alike): %.1f  (%.1f us / %.1f us, stepped "
            "in turns)\n",
            ratio, reporter.Counter("SailingFrameVersusBareStep/1", "sailing_us"),
            reporter.Counter("SailingFrameVersusBareStep/1", "bare_us"));
    }
    if (const double ratio = reporter.Counter("PhysicsModuleVersusBareStep/1", "ratio"); ratio > 0) {
        std::printf(
            "Physics module / bare Bullet step (scenery moved alike): %.2f  (%.1f us / %.1f us, stepped in "
            "turns)\n",
            ratio, reporter.Counter("PhysicsModuleVersusBareStep/1", "module_us"),
            reporter.Counter("PhysicsModuleVersusBareStep/1", "bare_us"));
    }
    if (const double speedUp = reporter.Counter("OneMinuteSail", "simulated_s_per_real_s"); speedUp > 0)
        std::printf("Headless sail: %.1f simulated seconds per real second\n", speedUp);
    benchmark::Shutdown();
    return 0;
}
