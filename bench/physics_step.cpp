// One physics step of the engine (50 bodies, 20 trigger volumes, 200 behaviours with a FixedUpdate)
// against a bare Bullet world holding the same bodies and shapes, and the ratio of the two.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/InTurns.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

// Builds one layout twice, as engine game objects and as plain Bullet objects, lets both settle
// and times a single step of each. Both scenes take shapes and positions from Layout, but sizes,
// sleep settings and filters are written out separately, so a change to one scene has to be made
// in the other or the ratio stops comparing like with like. Two benchmarks time each side alone
// and a third steps them in turns. The reporter keeps that third one's counters, and main reads
// them after the run to print the ratio.
constexpr int kBodies = 50;
constexpr int kTriggers = 20;
constexpr int kBehaviours = 200;
// Seconds per step, used for settling as well as for timing. The bare world passes it with zero
// substeps, so both sides advance by the same length.
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 100;
// The engine gives every surface this grip (Bullet multiplies the two sides' values); so does the bare world.
const float kFriction = std::sqrt(0.6f);

// The order matters: Layout casts i % 3 to this type, so 0, 1 and 2 must stay valid values. A
// fourth shape would also need the modulus changed.
enum class Shape { Box, Ball, Capsule };

// The layout both worlds are built from: a quay, a grid of bodies resting on it (never sleeping, so
// every step has contacts to solve) and trigger volumes over a part of them.
struct Layout {
    struct Body {
        Shape shape;
        btVector3 position;
    };
    std::vector<Body> bodies;
    std::vector<btVector3> triggers;
    // Bodies fill rows of ten, 2 apart, relying on integer division for the row. Body 23 has 23 %
    // 3 = 2, a capsule, at x = 3 * 2 - 9 = -3 and z = 2 * 2 - 4 = 0. The quay's top is at y = 0,
    // so the height is half a box, a ball's radius, or the radius of a capsule lying on its side.
    Layout() {
        for (int i = 0; i < kBodies; ++i) {
            const Shape shape = static_cast<Shape>(i % 3);
            const float height = shape == Shape::Capsule ? 0.3f : 0.5f;
            bodies.push_back({shape, btVector3(static_cast<float>(i % 10) * 2.0f - 9, height,
                                               static_cast<float>(i / 10) * 2.0f - 4)});
        }
        // The same formula places the triggers over the first two rows, so trigger i shares x and
        // z with body i. At y = 1 and 2 high, they reach from the quay up to y = 2.
        for (int i = 0; i < kTriggers; ++i) {
            triggers.push_back(
                btVector3(static_cast<float>(i % 10) * 2.0f - 9, 1, static_cast<float>(i / 10) * 2.0f - 4));
        }
    }
};

// The body is a bare increment, so that a step pays for reaching the behaviours and hardly for
// what they do.
class Ticker : public engine::Behaviour {
public:
    int ticks = 0;
    void FixedUpdate() override { ++ticks; }
};

struct EngineScene {
    std::unique_ptr<engine::Engine> engine;
    EngineScene() {
        engine::Log::SetEcho(false);
        engine = std::make_unique<engine::Engine>();
        using namespace engine;
        Layout layout;
        auto& quay = GameObject::Create("Quay");
        quay.transform().SetPosition({0, -0.5f, 0});
        // Full edge lengths here, where the bare scene passes Bullet half extents: 60 by 1 by 60
        // becomes 30, 0.5, 30.
        quay.AddComponent<BoxCollider>().SetSize({60, 1, 60});
        int behaviours = 0;
        for (size_t i = 0; i < layout.bodies.size(); ++i) {
            const auto& b = layout.bodies[i];
            auto& object = GameObject::Create("Body" + std::to_string(i));
            object.transform().SetPosition({b.position.x(), b.position.y(), b.position.z()});
            switch (b.shape) {
                case Shape::Box:
                    object.AddComponent<BoxCollider>();
                    break;
                case Shape::Ball:
                    object.AddComponent<SphereCollider>();
                    break;
                case Shape::Capsule: {
                    auto& capsule = object.AddComponent<CapsuleCollider>();
                    capsule.SetRadius(0.3f);
                    // This is the whole length, round ends included. The bare capsule takes only
                    // the straight part: 1.2 - 2 * 0.3 = 0.6.
                    capsule.SetHeight(1.2f);
                    capsule.SetDirection(0);
                    break;
                }
            }
            auto& body = object.AddComponent<Rigidbody>();
            body.SetSleepThreshold(0);
            object.AddComponent<Ticker>();
            ++behaviours;
        }
        for (size_t i = 0; i < layout.triggers.size(); ++i) {
            const auto& p = layout.triggers[i];
            auto& object = GameObject::Create("Gate" + std::to_string(i));
            object.transform().SetPosition({p.x(), p.y(), p.z()});
            auto& box = object.AddComponent<BoxCollider>();
            box.SetSize({1.5f, 2, 1.5f});
            box.SetIsTrigger(true);
            object.AddComponent<Ticker>();
            ++behaviours;
        }
        // The 50 bodies and 20 triggers already carry one Ticker each, so this adds 130 empty
        // objects to reach 200.
        for (; behaviours < kBehaviours; ++behaviours) {
            GameObject::Create("Judge" + std::to_string(behaviours)).AddComponent<Ticker>();
        }
        // 100 steps of 0.02 make 2 simulated seconds, so the first contacts are over before timing
        // starts.
        for (int i = 0; i < kSettleSteps; ++i) engine->Step(kStep);
    }
};

// Member order is part of the design. The world points at the four members declared before it and
// so must come after them, and objects, declared last, are freed before the shapes they point to.
struct BareScene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    // Takes ownership of the shape and hands back the raw pointer, since Bullet objects refer to
    // their shape without owning it.
    btCollisionShape* Keep(btCollisionShape* shape) {
        shapes.emplace_back(shape);
        return shape;
    }

    BareScene() {
        Layout layout;
        world.setGravity(btVector3(0, -9.81f, 0));
        auto quay = std::make_unique<btCollisionObject>();
        quay->setCollisionShape(Keep(new btBoxShape(btVector3(30, 0.5f, 30))));
        quay->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        quay->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        quay->setFriction(kFriction);
        // The mask leaves out the static group, so the broadphase makes no pairs between the quay
        // and the triggers, whose mask leaves it out too. Bodies still meet both.
        world.addCollisionObject(quay.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(quay));
        for (const auto& b : layout.bodies) {
            btCollisionShape* shape = nullptr;
            switch (b.shape) {
                case Shape::Box:
                    // The engine scene leaves its box and ball at their default sizes, so these
                    // numbers have to follow those defaults.
                    shape = Keep(new btBoxShape(btVector3(0.5f, 0.5f, 0.5f)));
                    break;
                case Shape::Ball:
                    shape = Keep(new btSphereShape(0.5f));
                    break;
                case Shape::Capsule:
                    shape = Keep(new btCapsuleShapeX(0.3f, 0.6f));
                    break;
            }
            btVector3 inertia;
            shape->calculateLocalInertia(1, inertia);
            // A mass above zero makes the body dynamic. With no motion state, Bullet starts it
            // from m_startWorldTransform, which is why the position is set there.
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape, inertia);
            info.m_startWorldTransform.setOrigin(b.position);
            info.m_friction = kFriction;
            auto body = std::make_unique<btRigidBody>(info);
            // Bullet counts a body as idle when its speed is strictly below the threshold, which
            // can't happen at zero, so resting bodies keep being solved.
            body->setSleepingThresholds(0, 0);
            world.addRigidBody(body.get());
            objects.push_back(std::move(body));
        }
        for (const auto& p : layout.triggers) {
            auto trigger = std::make_unique<btCollisionObject>();
            trigger->setCollisionShape(Keep(new btBoxShape(btVector3(0.75f, 1, 0.75f))));
            trigger->setWorldTransform(btTransform(btQuaternion::getIdentity(), p));
            // Overlaps are still detected, but the solver applies no push, so bodies rest inside
            // the volume undisturbed.
            trigger->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(trigger.get(), btBroadphaseProxy::SensorTrigger,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            objects.push_back(std::move(trigger));
        }
        // Zero substeps makes Bullet take one step of exactly kStep instead of splitting time into
        // its own fixed steps.
        for (int i = 0; i < kSettleSteps; ++i) world.stepSimulation(kStep, 0);
    }

    // The world is destroyed after objects, and its destructor still visits whatever is
    // registered, so everything is taken out first. For a rigid body this call also does the rigid
    // body removal.
    ~BareScene() {
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }
};

// Building and settling happen outside the timed loop. The library may call the function several
// times while choosing an iteration count, and each call starts from a fresh scene.
void EngineStep(benchmark::State& state) {
    EngineScene scene;
    for (auto _ : state) scene.engine->Step(kStep);
}
BENCHMARK(EngineStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BareBulletStep(benchmark::State& state) {
    BareScene scene;
    for (auto _ : state) scene.world.stepSimulation(kStep, 0);
}
BENCHMARK(BareBulletStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Both worlds stepped in turns: this is the ratio the run prints.
void EngineVersusBareStep(benchmark::State& state) {
    EngineScene engineScene;
    BareScene bareScene;
    bench::TimeInTurns(
        state, "engine", [&] { engineScene.engine->Step(kStep); },
        [&] { bareScene.world.stepSimulation(kStep, 0); });
}
BENCHMARK(EngineVersusBareStep)->Unit(benchmark::kMicrosecond)->MinTime(4.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The name must match the benchmark function, and engine_us goes with the "engine" label given
    // to TimeInTurns. Without a positive ratio nothing is printed.
    if (const double ratio = reporter.Counter("EngineVersusBareStep", "ratio"); ratio > 0) {
        std::printf(
            "Overhead ratio (engine step / bare Bullet step): %.3f  (%.1f us / %.1f us, stepped in turns)\n",
            ratio, reporter.Counter("EngineVersusBareStep", "engine_us"),
            reporter.Counter("EngineVersusBareStep", "bare_us"));
    }
    benchmark::Shutdown();
    return 0;
}
