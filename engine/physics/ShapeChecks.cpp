/*
 * Vets values handed to a component before they are stored. CheckFinite lets a caller bail out on
 * NaN or infinity, and NonNegative then turns a negative size into its magnitude, so the finite
 * check comes first. Messages name the component's type and its game object.
 */
#include "engine/physics/ShapeChecks.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::detail {

namespace {
std::string Owner(const Component& owner) {
    return owner.TypeName() + " on '" + owner.gameObject().name + "'";
}
}  // namespace

bool CheckFinite(const Component& owner, std::string_view what, float value) {
    if (std::isfinite(value)) return true;
    Log::Error(Owner(owner) + " refused a " + std::string(what) +
               " that is not a number; it keeps the old one");
    return false;
}

bool CheckFinite(const Component& owner, std::string_view what, Vector3 value) {
    // The && stops at the first bad axis, so one vector logs at most one error.
    return CheckFinite(owner, what, value.x) && CheckFinite(owner, what, value.y) &&
           CheckFinite(owner, what, value.z);
}

float NonNegative(const Component& owner, std::string_view what, float value) {
    if (value >= 0) return value;
    Log::Warning(Owner(owner) + " was given a negative " + std::string(what) + "; its magnitude is used");
    return -value;
}

Vector3 NonNegative(const Component& owner, std::string_view what, Vector3 value) {
    // One warning covers the whole vector: (-1, 2, -3) logs once and becomes (1, 2, 3).
    if (value.x >= 0 && value.y >= 0 && value.z >= 0) return value;
    Log::Warning(Owner(owner) + " was given a negative " + std::string(what) + "; its magnitude is used");
    return glm::abs(value);
}

}  // namespace engine::detail
