/*
 * Runs timed sequences: each one gets a shared state in the scheduler's list, runs at once up to
 * its first wait, and leaves that wait in its promise. The frame pass and the physics pass then
 * walk the list and resume the sequences whose wait is over. The scheduler owns a coroutine frame
 * once it is released to it, while the handles given out hold only weak references. Stopping a
 * sequence also stops the child it is waiting for.
 */
#include "engine/core/Coroutine.h"

#include <algorithm>

#include "engine/core/EngineInternal.h"
#include "engine/core/Log.h"

namespace engine {

// Swallowing the exception lets the coroutine reach its final suspend, so Resume sees it as done
// and a waiting parent goes on as after a normal end.
void Coroutine::promise_type::unhandled_exception() {
    Log::Error("A timed sequence stopped on an unexpected exception");
}

// Only a frame that was never released is still held here, such as one that Start refused.
Coroutine::~Coroutine() {
    if (_handle) _handle.destroy();
}

bool CoroutineHandle::running() const {
    auto s = _state.lock();
    return s && !s->finished;
}

namespace detail {
double GameTimeNow() {
    return Engine::Get().time().time;
}
double RealTimeNow() {
    return Engine::Get().time().unscaledTime;
}
long long FrameNow() {
    return Engine::Get().time().frameCount;
}
long long FixedStepNow() {
    return Engine::Get().time().fixedStepCount;
}

bool StartChild(Coroutine::Handle parent, Coroutine child) {
    CoroutineState* parentState = parent.promise().state;
    auto& scheduler = Engine::Get().state().coroutines;
    auto childState = scheduler.StartState(*parentState->owner, child.Release());
    if (childState->finished) return false;  // ran to its end at once: the parent goes on
    // The child stands behind its parent in the list, so the parent notices its end one frame pass
    // later.
    parent.promise().wait = {Coroutine::WaitKind::Child, 0, FrameNow(), {}, childState};
    return true;
}
}  // namespace detail

CoroutineScheduler::~CoroutineScheduler() {
    for (auto& s : _states) {
        if (s->handle) s->handle.destroy();
        s->handle = {};
        s->finished = true;
    }
}

CoroutineHandle CoroutineScheduler::Start(Behaviour& owner, Coroutine sequence) {
    if (!owner.gameObject().activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" + owner.gameObject().name +
                     "' is inactive!");
        return {};
    }
    return CoroutineHandle(StartState(owner, sequence.Release()));
}

std::shared_ptr<CoroutineState> CoroutineScheduler::StartState(Behaviour& owner, Coroutine::Handle handle) {
    auto state = std::make_shared<CoroutineState>();
    state->handle = handle;
    state->owner = &owner;
    state->ownerAlive = owner.lifeToken();
    handle.promise().state = state.get();
    // Listed before its first run, so that a StopAll called from inside the sequence finds it.
    _states.push_back(state);
    Resume(state);
    return state;
}

void CoroutineScheduler::Resume(const std::shared_ptr<CoroutineState>& state) {
    state->running = true;
    state->handle.promise().wait = {};
    state->handle.resume();
    state->running = false;
    // A sequence that stopped itself and then suspended at a wait is not done, yet its frame must
    // go now.
    if (state->handle.done() || state->finished) Finish(*state);
}

void CoroutineScheduler::Finish(CoroutineState& state) {
    state.finished = true;
    if (state.running) return;  // stopped from inside itself: the frame goes once it suspends
    if (state.handle) {
        // The promise lives inside the frame, so the child has to be read before the frame is
        // destroyed.
        auto childState = state.handle.promise().wait.child.lock();
        Coroutine::Handle h = state.handle;
        state.handle = {};
        h.destroy();
        if (childState && !childState->finished) Stop(childState);
    }
}

void CoroutineScheduler::Stop(const std::shared_ptr<CoroutineState>& state) {
    if (!state || state->finished) return;
    Finish(*state);
}

void CoroutineScheduler::StopAll(const Behaviour& owner) {
    const size_t count = _states.size();
    for (size_t i = 0; i < count; ++i) {
        auto state = _states[i];
        if (state->owner == &owner && !state->finished) Finish(*state);
    }
}

bool CoroutineScheduler::Ready(const CoroutineState& state, bool fixedPass) const {
    const auto& wait = state.handle.promise().wait;
    using K = Coroutine::WaitKind;
    // The physics pass only wakes sequences waiting for it; the cheap kind test comes before the walk up the
    // hierarchy, since most sequences wait for frames.
    if (fixedPass && wait.kind != K::FixedUpdate) return false;
    if (!state.owner->gameObject().activeInHierarchy()) return false;
    // For this kind afterFrame holds a physics step count: a wait begun at step 7 resumes at step
    // 8.
    if (fixedPass) return detail::FixedStepNow() > wait.afterFrame;
    bool laterFrame = detail::FrameNow() > wait.afterFrame;
    switch (wait.kind) {
        case K::None:
            return false;
        case K::FixedUpdate:
            return false;
        case K::NextFrame:
            return laterFrame;
        case K::GameTime:
            // A 0.5 s wait begun at time 2.0 in frame 100 ends in the first later frame whose time
            // reaches 2.5; the margin absorbs rounding in the summed clock.
            return laterFrame && detail::GameTimeNow() >= wait.until - 1e-6;
        case K::RealTime:
            return laterFrame && detail::RealTimeNow() >= wait.until - 1e-6;
        case K::Until:
            return laterFrame && wait.condition && wait.condition();
        case K::Child: {
            auto child = wait.child.lock();
            return !child || child->finished;
        }
    }
    return false;
}

void CoroutineScheduler::Pass(bool fixedPass) {
    // Sequences started during the pass wait for the next one.
    const size_t count = _states.size();
    for (size_t i = 0; i < count; ++i) {
        auto state = _states[i];
        if (state->finished) continue;
        // Tested before Ready, which dereferences the owner.
        if (state->ownerAlive.expired()) {
            Finish(*state);
            continue;
        }
        if (Ready(*state, fixedPass)) Resume(state);
    }
    // Erasing waits until the loop is over, because it shifts the indices.
    std::erase_if(_states,
                  [](const std::shared_ptr<CoroutineState>& s) { return s->finished && !s->running; });
}

void CoroutineScheduler::ResumeFrame() {
    Pass(false);
}
void CoroutineScheduler::ResumeFixed() {
    Pass(true);
}

}  // namespace engine
