// Feeds arbitrary bytes to the points-of-sail term file reader (assets/PointsOfSail/Terms.txt). Every line
// is either a point of sail with a finite angle or one error naming it; nothing else comes out.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/lessons/pos/POSModuleManager.h"
#include "game/lessons/pos/PointOfSailZones.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = POSModuleManager::TextParser::ParseChecked(text);
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n';
    if (result.points.size() + result.errors.size() > lines) std::abort();
    for (const auto& point : result.points) {
        if (!std::isfinite(point.angle)) std::abort();
        if (PointOfSailDisplayIndex(POSModuleManager::TitleAsDisplayName(point.sailTitle)) < 0) std::abort();
    }
    for (const auto& error : result.errors) {
        if (error.size() > 300) std::abort();  // an error names its line, it does not copy it
    }
    return 0;
}
