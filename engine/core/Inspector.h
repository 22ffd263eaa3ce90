#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Collects the observable fields of a behaviour for the scenario runner's dump: what a learner would see,
// under the game's own field names.
class Inspector {
public:
    Inspector();
    ~Inspector();
    Inspector(Inspector&&) noexcept;
    Inspector& operator=(Inspector&&) noexcept;

    void Field(std::string_view name, bool value);
    void Field(std::string_view name, int value);
    void Field(std::string_view name, long long value);
    void Field(std::string_view name, float value);
    void Field(std::string_view name, double value);
    void Field(std::string_view name, std::string_view value);
    void Field(std::string_view name, const char* value) { Field(name, std::string_view(value)); }
    void Field(std::string_view name, const std::string& value) { Field(name, std::string_view(value)); }
    void Field(std::string_view name, Vector2 value);
    void Field(std::string_view name, Vector3 value);
    void Field(std::string_view name, Vector4 value);
    void Field(std::string_view name, Quaternion value);  // as Euler angles
    void Field(std::string_view name, const std::vector<int>& values);
    void Field(std::string_view name, const std::vector<float>& values);
    void Field(std::string_view name, const std::vector<std::string>& values);
    template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
    void Field(std::string_view name, E value) {
        Field(name, static_cast<int>(value));
    }

    bool empty() const;
    // The collected fields as a JSON object text.
    std::string ToJsonText() const;
    struct Impl;
    Impl& impl() { return *_impl; }

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
