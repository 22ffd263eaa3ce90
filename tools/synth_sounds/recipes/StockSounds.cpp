/*
 * Keeps the list of stock sounds and turns a name into samples by calling the matching recipe. The
 * list and the chain of name checks are separate, so a new sound has to be entered in both under
 * the same spelling. Nothing is cached: each successful request runs its recipe again.
 */
#include "tools/synth_sounds/recipes/StockSounds.h"

#include <algorithm>

#include "tools/synth_sounds/recipes/StockSoundRecipes.h"

namespace sounds {
namespace {

constexpr StockSound kStockSounds[] = {
    {"music", true},      {"ocean_breeze", true}, {"beep", false},        {"correct", false},
    {"wrong", false},     {"bell", false},        {"crash", false},       {"explode", false},
    {"laser", false},     {"gybe", false},        {"water_woosh", false}, {"engine_idle", true},
    {"engine_run", true},
};

}  // namespace

// The span views a constant array with static lifetime, so callers may keep it.
std::span<const StockSound> StockSounds() {
    return kStockSounds;
}

bool IsStockSound(std::string_view name) {
    // Names match exactly, including case, and come without the ".wav" ending.
    return std::any_of(std::begin(kStockSounds), std::end(kStockSounds),
                       [&](const StockSound& sound) { return sound.name == name; });
}

std::optional<WavData> SynthesizeStockSound(std::string_view name) {
    if (name == "music") return recipes::Music();
    if (name == "ocean_breeze") return recipes::OceanBreeze();
    if (name == "beep") return recipes::Beep();
    if (name == "correct") return recipes::Correct();
    if (name == "wrong") return recipes::Wrong();
    if (name == "bell") return recipes::Bell();
    if (name == "crash") return recipes::Crash();
    if (name == "explode") return recipes::Explode();
    if (name == "laser") return recipes::Laser();
    if (name == "gybe") return recipes::Gybe();
    if (name == "water_woosh") return recipes::WaterWoosh();
    if (name == "engine_idle") return recipes::EngineIdle();
    if (name == "engine_run") return recipes::EngineRun();
    return std::nullopt;
}

}  // namespace sounds
