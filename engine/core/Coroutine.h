#pragma once

// Timed sequences: C++20 coroutines started on a behaviour. A sequence runs at once up to its first wait,
// then the engine resumes it when the wait is over:
//
//     engine::Coroutine GameplayState::Countdown() {
//         co_await engine::WaitForSeconds{winTime};   // game time: stands still while paused
//         ...
//     }
//     winningSequence = StartCoroutine(Countdown());
//
// All of a behaviour's sequences stop when its object is deactivated or destroyed. Write sequences as member
// functions (or take arguments by value): a capturing lambda would die before its sequence does.

#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

class Behaviour;
struct CoroutineState;

class Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, NextFrame, FixedUpdate, GameTime, RealTime, Until, Child };
    struct Wait {
        WaitKind kind = WaitKind::None;
        double until = 0;
        long long afterFrame = 0;  // resume only in a later frame (or physics step) than this
        std::function<bool()> condition;
        std::weak_ptr<CoroutineState> child;
    };

    struct promise_type {
        Wait wait;
        CoroutineState* state = nullptr;
        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Coroutine(Coroutine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Coroutine& operator=(Coroutine&&) = delete;
    ~Coroutine();

    // Hands the frame over to the scheduler.
    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }

    // `co_await Other()` inside a sequence runs Other on the same behaviour and waits for it to end.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    explicit Coroutine(Handle h) : _handle(h) {}
    Handle _handle;
};

// A handle on a running sequence: reads true while it runs, false once it ended or was stopped.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(std::weak_ptr<CoroutineState> state) : _state(std::move(state)) {}
    bool running() const;
    explicit operator bool() const { return running(); }
    void reset() { _state.reset(); }
    const std::weak_ptr<CoroutineState>& state() const { return _state; }

private:
    std::weak_ptr<CoroutineState> _state;
};

namespace detail {
double GameTimeNow();
double RealTimeNow();
long long FrameNow();
long long FixedStepNow();
bool StartChild(Coroutine::Handle parent, Coroutine child);
}  // namespace detail

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        h.promise().wait = {
            Coroutine::WaitKind::GameTime, detail::GameTimeNow() + seconds, detail::FrameNow(), {}, {}};
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        h.promise().wait = {
            Coroutine::WaitKind::RealTime, detail::RealTimeNow() + seconds, detail::FrameNow(), {}, {}};
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        h.promise().wait = {Coroutine::WaitKind::NextFrame, 0, detail::FrameNow(), {}, {}};
    }
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        h.promise().wait = {Coroutine::WaitKind::FixedUpdate, 0, detail::FixedStepNow(), {}, {}};
    }
    void await_resume() const noexcept {}
};

// Resumes in the first frame in which the condition holds (checked once a frame, from the next frame on).
// Name a capturing condition before the co_await (`auto ready = [..] {..}; co_await WaitUntil{ready};`):
// GCC 12 destroys temporaries made inside a co_await's operand twice, and a closure owning a string or a
// shared pointer would be freed twice.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> until) : condition(std::move(until)) {}
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    // The condition moves into the sequence's wait, leaving this awaiter empty: GCC 12 may destroy the
    // awaiter temporary of a co_await twice, which is harmless only for an empty one.
    void await_suspend(Coroutine::Handle h) {
        h.promise().wait = {Coroutine::WaitKind::Until, 0, detail::FrameNow(), std::move(condition), {}};
    }
    void await_resume() const noexcept {}
};

struct Coroutine::ChildAwaiter {
    Coroutine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Coroutine::Handle parent) { return detail::StartChild(parent, std::move(child)); }
    void await_resume() const noexcept {}
};

inline Coroutine::ChildAwaiter Coroutine::operator co_await() && {
    return ChildAwaiter{std::move(*this)};
}

}  // namespace engine
