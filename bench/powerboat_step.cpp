// One physics step of the powerboat lesson scene (the boat circling in the mooring exercise: its controller,
// engines, buoyancy, the lesson's states, triggers and HUD all running) against a bare Bullet world
// holding the same bodies and shapes stepped alone, and the ratio of the two.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/support/InTurns.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Application.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/lessons/powerboat/MooringState.h"
#include "game/scenes/SceneList.h"

namespace {

// Drives the real lesson through its own menus until the boat is circling, then copies the
// colliders it finds into a plain Bullet world and compares the cost of a step in each. The copy
// is taken once from the live engine objects, so a LessonScene has to exist, with its boat already
// moving, before a BareScene is built. After that the two worlds run independently. One benchmark
// times each alone and a third steps them in turns, leaving counters that main turns into the
// printed ratio.
constexpr float kStep = 0.02f;

btVector3 Bt(engine::Vector3 v) {
    return {v.x, v.y, v.z};
}
// Bullet's constructor takes x, y, z and then w, so the real part goes last.
btQuaternion Bt(engine::Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}

// The lesson opened, the mooring exercise picked from the menu and the boat under way on both engines.
struct LessonScene {
    std::unique_ptr<engine::Engine> engine;
    // The lesson's persistent data goes to a temporary folder of its own, which the destructor
    // deletes with everything in it.
    std::filesystem::path data = std::filesystem::temp_directory_path() / "bowline_bench_powerboat";
    LessonScene() {
        engine::Log::SetEcho(false);
        std::filesystem::create_directories(data);
        engine = std::make_unique<engine::Engine>(1234u);
        engine::Application::SetPersistentDataPath(data.string());
        RegisterGameScenes();
        engine::SceneManager::LoadScene(SceneNames::Powerboat);
        // Five short frames pass after loading, and again after each click, before the next object
        // is looked up by its path.
        for (int i = 0; i < 5; ++i) engine->Step(1.0f / 60);
        // The order follows the cards: the intro leads to the menu, the menu to the mooring card,
        // and its button starts the exercise. A path that isn't found is skipped without a
        // message, so a renamed button shows up only in the exercise_running counter.
        for (const char* path :
             {"Canvas/SafeArea/Cards/IntroCard/ExercisesButton",
              "Canvas/SafeArea/Cards/MenuCard/MooringButton", "Canvas/SafeArea/Cards/MooringCard/GoButton"}) {
            if (engine::GameObject* button = engine::GameObject::FindAtPath(path))
                engine::UiSystem::Click(*button);
            for (int i = 0; i < 5; ++i) engine->Step(1.0f / 60);
        }
        // Equal throttle on both levers drives the boat ahead, and the turn comes from the wheel
        // set below.
        for (const char* lever : {"LeftThrottle", "RightThrottle"}) {
            engine::GameObject* object =
                engine::GameObject::FindAtPath(std::string("HUD/SafeArea/PowerboatControls/") + lever);
            if (object) object->GetComponent<engine::Slider>()->SetValue(0.3f);
        }
        // Circling at speed on the wheel: the exercise runs on (too fast to moor) for as long as it is timed.
        if (engine::GameObject* wheel =
                engine::GameObject::FindAtPath("HUD/SafeArea/PowerboatControls/Wheel"))
            wheel->GetComponent<engine::Slider>()->SetValue(0.6f);
        // 2 simulated seconds, so that timing and the copied velocity start from a boat already
        // under way.
        for (int i = 0; i < 100; ++i) engine->Step(kStep);
    }
    // The engine is reset by hand because members are destroyed only after this body, when the
    // folder would already be gone. The error_code overload reports a failed delete through its
    // argument instead of throwing out of a destructor.
    ~LessonScene() {
        engine.reset();
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }
};

// Every collider of the lesson scene as Bullet shapes at the same poses: the boat's body dynamic, the rest
// static or trigger volumes, as the engine has them.
struct BareScene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    // Tallies of what was copied, published as counters so a run shows whether the bare world
    // still resembles the lesson.
    int bodies = 0, statics = 0, triggers = 0;

    // The colliders come from a global search, not from the argument. The parameter is there to
    // make the caller build a lesson first, since without one there would be nothing to copy.
    explicit BareScene(const LessonScene& /*lesson*/) {
        world.setGravity(btVector3(0, -9.81f, 0));
        for (engine::Collider* collider : engine::FindObjectsOfType<engine::Collider>()) {
            btCollisionShape* shape = nullptr;
            engine::Vector3 center(0);
            if (auto* box = dynamic_cast<engine::BoxCollider*>(collider)) {
                // The engine keeps full edge lengths and Bullet wants half extents, so a size of 4
                // becomes 2.
                shape = new btBoxShape(Bt(box->size() * 0.5f));
                center = box->center();
            } else if (auto* ball = dynamic_cast<engine::SphereCollider*>(collider)) {
                shape = new btSphereShape(ball->radius());
                center = ball->center();
            } else if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(collider)) {
                // Bullet's height is only the straight part between the round ends. Height 2 with
                // radius 0.5 gives 1, while height 0.8 with radius 0.5 would give -0.2 and is
                // raised to 0, which leaves a sphere.
                shape = new btCapsuleShape(capsule->radius(),
                                           std::max(capsule->height() - 2 * capsule->radius(), 0.0f));
                center = capsule->center();
            } else {
                // Colliders of another type are left out of the world and of the tallies. Leaving
                // here also keeps a null shape from being stored or used below.
                continue;
            }
            shapes.emplace_back(shape);
            const engine::Transform& t = collider->transform();
            // Bullet shapes are centred on their object's origin, so the collider's offset has to
            // go into the pose. An offset of 1 up on an unturned, unscaled object at height 2 puts
            // the Bullet object at height 3.
            btTransform pose(Bt(t.rotation()), Bt(t.TransformPoint(center)));
            engine::Rigidbody* body = collider->gameObject().GetComponent<engine::Rigidbody>();
            // A kinematic body doesn't qualify and is added below as a static or a trigger,
            // according to its collider.
            if (body && !body->isKinematic()) {
                btVector3 inertia;
                shape->calculateLocalInertia(body->mass(), inertia);
                btRigidBody::btRigidBodyConstructionInfo info(body->mass(), nullptr, shape, inertia);
                info.m_startWorldTransform = pose;
                auto rigid = std::make_unique<btRigidBody>(info);
                rigid->setGravity(btVector3(0, 0, 0));
                // No buoyancy acts in this world, so the factors keep forces and impulses off the
                // vertical axis and let torque turn the boat only about it, in place of the water
                // holding it up and level.
                rigid->setLinearFactor(btVector3(1, 0, 1));
                rigid->setAngularFactor(btVector3(0, 1, 0));
                // The boat starts at the lesson's speed but has no engines here, so it coasts.
                rigid->setLinearVelocity(Bt(body->velocity()));
                // Zero thresholds keep it simulated even if it comes to rest, so the later steps
                // cost no less because the boat fell asleep.
                rigid->setSleepingThresholds(0, 0);
                world.addRigidBody(rigid.get());
                objects.push_back(std::move(rigid));
                ++bodies;
                continue;
            }
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shape);
            object->setWorldTransform(pose);
            // Triggers and statics both mask out the static group, so fixed scenery isn't paired
            // with itself or with the volumes. The boat, added with Bullet's default filter for
            // dynamic bodies, can still meet either.
            if (collider->isTrigger()) {
                object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
                world.addCollisionObject(object.get(), btBroadphaseProxy::SensorTrigger,
                                         btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
                ++triggers;
            } else {
                object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
                world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                         btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
                ++statics;
            }
            objects.push_back(std::move(object));
        }
        // A few untimed steps let the broadphase and contact caches fill before measuring.
        for (int i = 0; i < 10; ++i) world.stepSimulation(kStep, 0);
    }
    // Objects leave the world before their owners free them, because the world is destroyed later
    // and would otherwise visit freed memory.
    ~BareScene() {
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }
};

void PowerboatLessonStep(benchmark::State& state) {
    LessonScene scene;
    for (auto _ : state) scene.engine->Step(kStep);
    // What was measured: the boat under way in the mooring exercise.
    engine::GameObject* boat = engine::GameObject::FindAtPath("TrainingArea/Powerboat");
    engine::GameObject* exercise = engine::GameObject::FindAtPath("Lesson/Mooring");
    // Read after the timed loop, so it costs the measurement nothing and shows the state at the
    // end of the run. A speed of -1 means the boat wasn't found, which a real magnitude can't be.
    state.counters["boat_speed"] =
        boat ? engine::Vec::Magnitude(boat->GetComponent<engine::Rigidbody>()->velocity()) : -1.0f;
    state.counters["exercise_running"] =
        exercise && exercise->GetComponent<MooringState>()->isRunning() ? 1 : 0;
}
BENCHMARK(PowerboatLessonStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The lesson is built only as the source of the copy and isn't stepped again, so just the bare
// world's work is timed.
void PowerboatBareBulletStep(benchmark::State& state) {
    LessonScene lesson;
    BareScene scene(lesson);
    state.counters["bodies"] = scene.bodies;
    state.counters["statics"] = scene.statics;
    state.counters["triggers"] = scene.triggers;
    for (auto _ : state) scene.world.stepSimulation(kStep, 0);
}
BENCHMARK(PowerboatBareBulletStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Both stepped in turns: this is the ratio the run prints.
void PowerboatVersusBareStep(benchmark::State& state) {
    LessonScene lesson;
    BareScene bare(lesson);
    bench::TimeInTurns(
        state, "lesson", [&] { lesson.engine->Step(kStep); }, [&] { bare.world.stepSimulation(kStep, 0); });
}
BENCHMARK(PowerboatVersusBareStep)->Unit(benchmark::kMicrosecond)->MinTime(4.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::KeepingReporter reporter;
    // Passing the reporter in is what lets the counters be read back once the benchmarks have
    // finished.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // These strings repeat the benchmark function's name and the "lesson" label given to
    // TimeInTurns. Renaming either without the other would lose the printed line or its times.
    if (const double ratio = reporter.Counter("PowerboatVersusBareStep", "ratio"); ratio > 0) {
        std::printf("Powerboat lesson step / bare Bullet step: %.3f  (%.1f us / %.1f us, stepped in turns)\n",
                    ratio, reporter.Counter("PowerboatVersusBareStep", "lesson_us"),
                    reporter.Counter("PowerboatVersusBareStep", "bare_us"));
    }
    benchmark::Shutdown();
    return 0;
}
