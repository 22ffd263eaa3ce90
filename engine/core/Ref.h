#pragma once

#include <cstddef>
#include <memory>

namespace engine {

// Base of everything the engine destroys on its own schedule (objects and components). Its life token lets
// non-owning references notice the destruction.
class EngineObject {
public:
    EngineObject() = default;
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;
    virtual ~EngineObject() = default;

    const std::shared_ptr<const bool>& lifeToken() const { return _lifeToken; }

private:
    std::shared_ptr<const bool> _lifeToken = std::make_shared<const bool>(true);
};

// A non-owning reference to an object or component. Once the target is destroyed it reads as none, the way
// the game's fields expect a destroyed object to compare equal to none.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target) {
        if (target) _alive = target->lifeToken();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return _alive.expired() ? nullptr : _target; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* _target = nullptr;
    std::weak_ptr<const bool> _alive;
};

}  // namespace engine
