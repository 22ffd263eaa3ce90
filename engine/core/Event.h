#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Keeps a handler subscribed for as long as it lives (or until Unsubscribe). Hold one as a member so that a
// destroyed behaviour is never called.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : _unsubscribe(std::move(unsubscribe)) {}
    Subscription(Subscription&& other) noexcept : _unsubscribe(std::move(other._unsubscribe)) {
        other._unsubscribe = nullptr;
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            _unsubscribe = std::move(other._unsubscribe);
            other._unsubscribe = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Unsubscribe(); }

    void Unsubscribe() {
        if (_unsubscribe) {
            auto f = std::move(_unsubscribe);
            _unsubscribe = nullptr;
            f();
        }
    }
    bool active() const { return static_cast<bool>(_unsubscribe); }

private:
    std::function<void()> _unsubscribe;
};

// A multicast event, usually a static member ("NavBoatControl::OnBoatCrash"). Handlers may subscribe or
// unsubscribe while it is being raised: a raise calls the handlers present when it began, except those
// unsubscribed meanwhile.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
        _state->slots.push_back(slot);
        std::weak_ptr<State> state = _state;
        std::weak_ptr<Slot> weakSlot = slot;
        return Subscription([state, weakSlot] {
            auto s = state.lock();
            auto sl = weakSlot.lock();
            if (!s || !sl) return;
            sl->live = false;
            std::erase(s->slots, sl);
        });
    }

    void Invoke(Args... args) const {
        auto snapshot = _state->slots;
        for (auto& slot : snapshot) {
            if (slot->live) slot->handler(args...);
        }
    }

    bool HasSubscribers() const { return !_state->slots.empty(); }
    int subscriberCount() const { return static_cast<int>(_state->slots.size()); }
    void Clear() {
        for (auto& s : _state->slots) s->live = false;
        _state->slots.clear();
    }

private:
    struct Slot {
        Handler handler;
        bool live;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

// An event list wired by a scene builder (a button's clicks, a state's entry): callables called in order.
template <class... Args>
class EventList {
public:
    using Handler = std::function<void(Args...)>;
    void AddListener(Handler handler) { _handlers.push_back(std::move(handler)); }
    void RemoveAllListeners() { _handlers.clear(); }
    void Invoke(Args... args) const {
        auto snapshot = _handlers;
        for (auto& h : snapshot) h(args...);
    }
    int count() const { return static_cast<int>(_handlers.size()); }

private:
    std::vector<Handler> _handlers;
};

}  // namespace engine
