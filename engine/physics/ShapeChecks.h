#pragma once

// Checks the collider setters share: a size must be a number, and a negative one is taken as its magnitude.

#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Component;
}

namespace engine::detail {

// False (and an error logged) when the value is not a finite number.
bool CheckFinite(const Component& owner, std::string_view what, float value);
bool CheckFinite(const Component& owner, std::string_view what, Vector3 value);
// The magnitude, with a warning when the value was negative.
float NonNegative(const Component& owner, std::string_view what, float value);
Vector3 NonNegative(const Component& owner, std::string_view what, Vector3 value);

}  // namespace engine::detail
