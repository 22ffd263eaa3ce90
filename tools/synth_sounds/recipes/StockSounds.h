#pragma once

// The game's own sounds, made by code rather than recorded: the soundtrack's music and ocean breeze and its
// effects. The build writes each to "<name>.wav" (tools/synth_sounds); the engine's SoundLibrary loads the
// files and knows nothing of how they were made.

#include <optional>
#include <span>
#include <string_view>

#include "engine/audio/WavFile.h"

namespace sounds {

using engine::WavData;

struct StockSound {
    std::string_view name;  // the file's stem: "ocean_breeze" is ocean_breeze.wav
    bool loops;             // made to repeat without a seam
};

// music, ocean_breeze, beep, correct, wrong, bell, crash, explode, laser, gybe, water_woosh, and the
// powerboat's engine_idle and engine_run loops.
std::span<const StockSound> StockSounds();
bool IsStockSound(std::string_view name);

// The samples of one stock sound at AudioClip::kSampleRate; nothing for a name that is not one.
std::optional<WavData> SynthesizeStockSound(std::string_view name);

}  // namespace sounds
