// The cost of resuming 1,000 timed sequences that each wait for the next frame, measured as whole
// frames of the engine with and without them.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

constexpr int kOwners = 10;
constexpr int kSequencesPerOwner = 100;
constexpr float kFrame = 1.0f / 60.0f;

// Its sequence never ends, so every measured frame has the same number of them waiting.
class Waiter : public engine::Behaviour {
public:
    long long resumes = 0;
    engine::Coroutine EveryFrame() {
        for (;;) {
            co_await engine::NextFrame{};
            ++resumes;
        }
    }
};

// Builds ten owners with the given number of sequences each; 0 leaves the same objects without
// any.
std::unique_ptr<engine::Engine> MakeEngine(int sequencesPerOwner) {
    engine::Log::SetEcho(false);
    auto engine = std::make_unique<engine::Engine>();
    for (int i = 0; i < kOwners; ++i) {
        auto& waiter = engine::GameObject::Create("Waiter" + std::to_string(i)).AddComponent<Waiter>();
        for (int s = 0; s < sequencesPerOwner; ++s) waiter.StartCoroutine(waiter.EveryFrame());
    }
    // Takes the first frame here, outside the timed loop, so the measurement starts after the new
    // objects have been stepped once.
    engine->Step(kFrame);
    return engine;
}

void FrameWithWaitingSequences(benchmark::State& state) {
    auto engine = MakeEngine(kSequencesPerOwner);
    for (auto _ : state) engine->Step(kFrame);
    state.counters["sequences"] = kOwners * kSequencesPerOwner;
    // The rate inverted gives seconds per resume: a 50 µs frame over 1,000 sequences shows as 50
    // ns. The rest of the frame's work is included in it.
    state.counters["per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kOwners * kSequencesPerOwner,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameWithWaitingSequences)->Unit(benchmark::kMicrosecond);

// The baseline: subtract its frame time from the one above to get the cost of the sequences alone.
void FrameWithoutSequences(benchmark::State& state) {
    auto engine = MakeEngine(0);
    for (auto _ : state) engine->Step(kFrame);
}
BENCHMARK(FrameWithoutSequences)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
