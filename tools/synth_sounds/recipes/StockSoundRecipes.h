#pragma once

// The recipes behind StockSounds.h: one function per sound, each returning its samples at
// AudioClip::kSampleRate. Music in StockMusic.cpp, the sea in StockAmbience.cpp, the rest in
// StockEffects.cpp.

#include "engine/audio/WavFile.h"

namespace sounds::recipes {

using engine::WavData;

WavData Music();
WavData OceanBreeze();
WavData Beep();
WavData Correct();
WavData Wrong();
WavData Bell();
WavData Crash();
WavData Explode();
WavData Laser();
WavData Gybe();
WavData WaterWoosh();
// The powerboat's outboards, idling and running (EngineSounds.cpp).
WavData EngineIdle();
WavData EngineRun();

}  // namespace sounds::recipes
