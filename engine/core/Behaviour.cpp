/*
 * Hands a behaviour's requests about running order and coroutines to the shared Lifecycle state,
 * and builds the delayed call on top of a coroutine.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/EngineInternal.h"

namespace engine {

void detail::SetFrameHooks(Behaviour& behaviour, std::uint8_t hooks) {
    behaviour._frameHooks = hooks;
}

void Behaviour::SetExecutionOrder(int order) {
    if (order == _executionOrder) return;
    _executionOrder = order;
    Lifecycle::Reorder(*this);
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine sequence) {
    return Lifecycle::State().coroutines.Start(*this, std::move(sequence));
}

void Behaviour::StopCoroutine(const CoroutineHandle& handle) {
    Lifecycle::State().coroutines.Stop(handle.state().lock());
}

void Behaviour::StopAllCoroutines() {
    Lifecycle::State().coroutines.StopAll(*this);
}

namespace {
// `action` is taken by value so the coroutine's frame owns it during the wait; a reference would
// dangle once Invoke had returned.
Coroutine CallAfter(std::function<void()> action, float seconds) {
    co_await WaitForSeconds{seconds};
    action();
}
}  // namespace

CoroutineHandle Behaviour::Invoke(std::function<void()> action, float seconds) {
    return StartCoroutine(CallAfter(std::move(action), seconds));
}

}  // namespace engine
