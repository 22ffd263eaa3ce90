// Writes every stock sound of the game as a WAV file: synth_sounds <folder> [name...]
// With names, only those are written. Exits non-zero, naming the sound, if any could not be written.

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/WavFile.h"
#include "tools/synth_sounds/recipes/StockSounds.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: synth_sounds <folder> [name...]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "synth_sounds: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    std::vector<std::string> names;
    for (int i = 2; i < argc; ++i) names.emplace_back(argv[i]);
    if (names.empty()) {
        for (const sounds::StockSound& sound : sounds::StockSounds()) names.emplace_back(sound.name);
    }
    int failures = 0;
    for (const std::string& name : names) {
        const std::optional<engine::WavData> sound = sounds::SynthesizeStockSound(name);
        if (!sound) {
            std::fprintf(stderr, "synth_sounds: '%s' is not a stock sound\n", name.c_str());
            ++failures;
            continue;
        }
        std::string error;
        if (!engine::WriteWavFile(folder / (name + ".wav"), *sound, error)) {
            std::fprintf(stderr, "synth_sounds: %s: %s\n", name.c_str(), error.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
