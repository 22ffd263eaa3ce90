#include "engine/core/Behaviour.h"

#include "engine/core/EngineInternal.h"

namespace engine {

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
Coroutine CallAfter(std::function<void()> action, float seconds) {
    co_await WaitForSeconds{seconds};
    action();
}
}  // namespace

CoroutineHandle Behaviour::Invoke(std::function<void()> action, float seconds) {
    return StartCoroutine(CallAfter(std::move(action), seconds));
}

}  // namespace engine
