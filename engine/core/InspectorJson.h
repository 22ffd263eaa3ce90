#pragma once

// The JSON behind an Inspector, for the dump writer.
#include <nlohmann/json.hpp>

#include "engine/core/Inspector.h"

namespace engine {

struct Inspector::Impl {
    nlohmann::json fields;
};

}  // namespace engine
