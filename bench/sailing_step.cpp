// The sailing scene stepped: the day sailor on the harbour's waves with its sail, buoyancy and wake, the
// sailing heads-up display, the wind manager with its pooled arrows and a few marks, sailed by a scripted
// helmsman. Measured against a bare Bullet world holding the same bodies; and a one-minute headless sail
// reported as simulated seconds per real second.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Slider.h"
#include "game/sailing/BoatTemplates.h"
#include "game/sailing/Heading.h"
#include "game/sailing/NavBoatControl.h"
#include "game/sailing/RudderSlider.h"
#include "game/sailing/SailingTrial.h"
#include "game/ui/hud/SailingHud.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 100;
constexpr int kMarks = 6;
const float kFriction = std::sqrt(0.6f);

constexpr float kMarkRadius = 60;

// Where the trial scene puts its marks.
engine::Vector3 MarkPosition(int i) {
    const float angle = static_cast<float>(i) * 2.0f * engine::Mathf::PI / kMarks;
    return {std::sin(angle) * kMarkRadius, 0, std::cos(angle) * kMarkRadius};
}

// Sails a course of headings, twelve seconds on each: a beam reach, a beat, a tack onto starboard, a reach,
// a broad reach, a jibe onto port. It trims the sheet to the wind and holds the rudder like a finger on the
// slider, proportional to the turn still to make.
class Helmsman : public engine::Behaviour {
public:
    static constexpr float kLeg = 12;
    engine::Ref<NavBoatControl> boat;
    engine::Ref<engine::Slider> rudder;
    engine::Ref<engine::Slider> boom;
    void Update() override {
        if (!boat || !rudder || !boom) return;
        static constexpr float kCourse[] = {90, 45, 315, 270, 200, 150};
        const int leg = static_cast<int>(engine::Time::time() / kLeg) % 6;
        const float turn = engine::Mathf::DeltaAngle(boat->transform().eulerAngles().y, kCourse[leg]);
        boom->SetValue(heading::OffWind(boat->transform()) * 0.33f);
        if (auto* hold = rudder->gameObject().GetComponent<RudderSlider>()) hold->pointerDown = true;
        rudder->SetValue(engine::Mathf::Clamp(turn, -35.0f, 35.0f));
    }
};

struct SailingScene {
    std::unique_ptr<engine::Engine> engine;
    NavBoatControl* boat = nullptr;

    SailingScene() {
        engine::Log::SetEcho(false);
        engine = std::make_unique<engine::Engine>();
        const auto data = std::filesystem::temp_directory_path() / "bowline-bench-sailing";
        std::filesystem::create_directories(data);
        engine::Application::SetPersistentDataPath(data.string());
        engine::Application::SetHeadless(true);
        SailingHud hud;
        SailingTrialOptions options;
        options.heading = 90;
        options.marks = kMarks;
        options.markRadius = kMarkRadius;
        SailingTrial trial = BuildSailingTrial(options, &hud);
        boat = trial.boat;
        auto& helmsman = engine::GameObject::Create("Helmsman").AddComponent<Helmsman>();
        helmsman.boat = boat;
        helmsman.rudder = hud.rudderSlider;
        helmsman.boom = hud.boomSlider;
        for (int i = 0; i < kSettleSteps; ++i) engine->Step(kStep);
    }
};

// The same bodies in Bullet alone: the boat's box kept upright and at the waterline, moving at sailing speed,
// and the marks as static capsules.
struct BareScene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btRigidBody* boat = nullptr;

    BareScene() {
        world.setGravity(btVector3(0, 0, 0));
        shapes.emplace_back(new btBoxShape(btVector3(0.85f, 0.4f, 2.25f)));
        btVector3 inertia;
        shapes.back()->calculateLocalInertia(250, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(250, nullptr, shapes.back().get(), inertia);
        info.m_friction = kFriction;
        auto body = std::make_unique<btRigidBody>(info);
        body->setLinearFactor(btVector3(1, 0, 1));
        body->setAngularFactor(btVector3(0, 1, 0));
        body->setSleepingThresholds(0, 0);
        body->setLinearVelocity(btVector3(10, 0, 0));
        boat = body.get();
        world.addRigidBody(body.get());
        objects.push_back(std::move(body));
        shapes.emplace_back(new btCapsuleShape(0.6f, 1.8f));
        for (int i = 0; i < kMarks; ++i) {
            auto mark = std::make_unique<btCollisionObject>();
            mark->setCollisionShape(shapes.back().get());
            const engine::Vector3 p = MarkPosition(i);
            mark->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            mark->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            world.addCollisionObject(mark.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            objects.push_back(std::move(mark));
        }
        for (int i = 0; i < kSettleSteps; ++i) Step();
    }
    void Step() {
        boat->setLinearVelocity(btVector3(10, 0, 0));
        world.stepSimulation(kStep, 0);
    }
    ~BareScene() {
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }
};

void SailingStep(benchmark::State& state) {
    SailingScene scene;
    for (auto _ : state) scene.engine->Step(kStep);
}
BENCHMARK(SailingStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BareBulletStep(benchmark::State& state) {
    BareScene scene;
    for (auto _ : state) scene.Step();
}
BENCHMARK(BareBulletStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Both worlds stepped in turns, each step timed on its own, so that a busy machine slows both alike.
void SailingVersusBareStep(benchmark::State& state) {
    SailingScene sailing;
    BareScene bare;
    using Clock = std::chrono::steady_clock;
    Clock::duration sailingTotal{}, bareTotal{};
    for (auto _ : state) {
        const auto start = Clock::now();
        sailing.engine->Step(kStep);
        const auto middle = Clock::now();
        bare.Step();
        const auto end = Clock::now();
        sailingTotal += middle - start;
        bareTotal += end - middle;
    }
    const double steps = static_cast<double>(state.iterations());
    const double sailingUs = std::chrono::duration<double, std::micro>(sailingTotal).count() / steps;
    const double bareUs = std::chrono::duration<double, std::micro>(bareTotal).count() / steps;
    state.counters["sailing_us"] = sailingUs;
    state.counters["bare_us"] = bareUs;
    state.counters["ratio"] = sailingUs / bareUs;
}
BENCHMARK(SailingVersusBareStep)->Unit(benchmark::kMicrosecond)->MinTime(4.0);

// A minute of sailing at the headless runner's frame of 1/60 s.
void OneMinuteSail(benchmark::State& state) {
    double simulatedPerReal = 0;
    int tacks = 0, jibes = 0;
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
    }
    state.counters["simulated_s_per_real_s"] = simulatedPerReal;
    state.counters["tacks"] = tacks;
    state.counters["jibes"] = jibes;
}
BENCHMARK(OneMinuteSail)->Unit(benchmark::kMillisecond)->Iterations(3);

class SailingReporter : public benchmark::ConsoleReporter {
public:
    double ratio = 0, sailingUs = 0, bareUs = 0, speedUp = 0;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            if (run.benchmark_name().rfind("SailingVersusBareStep", 0) == 0) {
                ratio = run.counters.at("ratio");
                sailingUs = run.counters.at("sailing_us");
                bareUs = run.counters.at("bare_us");
            }
            if (run.benchmark_name().rfind("OneMinuteSail", 0) == 0)
                speedUp = run.counters.at("simulated_s_per_real_s");
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SailingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.ratio > 0) {
        std::printf(
            "Overhead ratio (sailing step / bare Bullet step): %.1f  (%.1f us / %.1f us, stepped in turns)\n",
            reporter.ratio, reporter.sailingUs, reporter.bareUs);
    }
    if (reporter.speedUp > 0)
        std::printf("Headless sail: %.1f simulated seconds per real second\n", reporter.speedUp);
    benchmark::Shutdown();
    return 0;
}
