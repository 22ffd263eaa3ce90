/*
 * Answers a component's questions through its object and turns the enabled switch into lifecycle
 * calls.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/EngineInternal.h"

namespace engine {

Transform& Component::transform() const {
    return _gameObject->transform();
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject->activeInHierarchy();
}

bool Component::CompareTag(std::string_view tag) const {
    return _gameObject->CompareTag(tag);
}

// The flag is set before the lifecycle call, so code run by that call already sees the new state.
// Enabling under an inactive object changes only the flag.
void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (enabled) {
        if (_gameObject->activeInHierarchy()) detail::ComponentAdded(*this);
    } else if (_enableCalled) {
        Lifecycle::Disable(*this);
    }
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // `name` holds its own copy by now, and freeing null after a failed demangling does nothing.
    std::free(demangled);
    // Drop namespaces and template arguments' namespaces: dumps show the class name a reader knows.
    auto angle = name.find('<');
    // The search ends at the first '<', so "engine::A<engine::B>" becomes "A<engine::B>".
    auto cut = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

}  // namespace engine
