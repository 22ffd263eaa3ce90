/*
 * Gathers named values into one JSON object and prints it as text. Each Field overload converts
 * its value to JSON and stores it under the name, so a repeated name replaces the earlier value.
 * Floating-point values pass through Number first.
 */
#include "engine/core/Inspector.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/InspectorJson.h"

namespace engine {

namespace {
// JSON has no literal for NaN or infinity and the library would print null, so they are written as
// strings that keep them apart.
nlohmann::json Number(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return v;
}
}  // namespace

Inspector::Inspector() : _impl(std::make_unique<Impl>()) {
    // A default json value is null; starting from an object makes an empty inspector print "{}".
    _impl->fields = nlohmann::json::object();
}
Inspector::~Inspector() = default;
Inspector::Inspector(Inspector&&) noexcept = default;
Inspector& Inspector::operator=(Inspector&&) noexcept = default;

void Inspector::Field(std::string_view name, bool value) {
    _impl->fields[std::string(name)] = value;
}
void Inspector::Field(std::string_view name, int value) {
    _impl->fields[std::string(name)] = value;
}
void Inspector::Field(std::string_view name, long long value) {
    _impl->fields[std::string(name)] = value;
}
void Inspector::Field(std::string_view name, float value) {
    // The float is widened to double, so 0.1f prints as 0.10000000149011612.
    _impl->fields[std::string(name)] = Number(value);
}
void Inspector::Field(std::string_view name, double value) {
    _impl->fields[std::string(name)] = Number(value);
}
void Inspector::Field(std::string_view name, std::string_view value) {
    _impl->fields[std::string(name)] = std::string(value);
}
void Inspector::Field(std::string_view name, Vector2 v) {
    // The braced list becomes a JSON array, x first.
    _impl->fields[std::string(name)] = {Number(v.x), Number(v.y)};
}
void Inspector::Field(std::string_view name, Vector3 v) {
    _impl->fields[std::string(name)] = {Number(v.x), Number(v.y), Number(v.z)};
}
void Inspector::Field(std::string_view name, Vector4 v) {
    _impl->fields[std::string(name)] = {Number(v.x), Number(v.y), Number(v.z), Number(v.w)};
}
void Inspector::Field(std::string_view name, Quaternion q) {
    Field(name, Quat::EulerAngles(q));
}
void Inspector::Field(std::string_view name, const std::vector<int>& values) {
    _impl->fields[std::string(name)] = values;
}
void Inspector::Field(std::string_view name, const std::vector<float>& values) {
    // Starting from an array makes an empty vector print "[]" and not null.
    auto& out = _impl->fields[std::string(name)] = nlohmann::json::array();
    for (float v : values) out.push_back(Number(v));
}
void Inspector::Field(std::string_view name, const std::vector<std::string>& values) {
    _impl->fields[std::string(name)] = values;
}

bool Inspector::empty() const {
    return _impl->fields.empty();
}
std::string Inspector::ToJsonText() const {
    // Fields come out sorted by name, not in the order added. Texts must be valid UTF-8, since
    // dump() throws on other bytes.
    return _impl->fields.dump();
}

}  // namespace engine
