// The browser's entry point: the page passes the command line (app/CommandLine.h) in Module.arguments. The
// game's sounds are made here, when the page starts, instead of being downloaded: they are most of the
// game's size and the recipes that make them are small.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <emscripten.h>

#include "app/CommandLine.h"
#include "app/Dump.h"
#include "app/Runner.h"
#include "engine/audio/WavFile.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "tools/synth_sounds/recipes/StockSounds.h"

namespace {

// The folder the game's sound library reads (BOWLINE_SOUNDS), in the page's memory.
constexpr const char* kSoundFolder = "/generated/sounds";

void MakeSounds() {
    std::error_code ec;
    std::filesystem::create_directories(kSoundFolder, ec);
    for (const sounds::StockSound& stock : sounds::StockSounds()) {
        const auto sound = sounds::SynthesizeStockSound(stock.name);
        std::string error;
        if (!sound ||
            !engine::WriteWavFile(std::filesystem::path(kSoundFolder) / (std::string(stock.name) + ".wav"),
                                  *sound, error)) {
            std::fprintf(stderr, "bowline: the sound '%s' could not be made: %s\n",
                         std::string(stock.name).c_str(), error.c_str());
        }
    }
    setenv("BOWLINE_SOUNDS", kSoundFolder, 1);
}

}  // namespace

// The page's inspection hooks, for its tests and for a developer's console: what a dump file would hold,
// and where on the canvas (CSS pixels from the top left) the object at a path is shown.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* bowline_dump() {
    static std::string text;
    text = bowline::DumpWorld();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* bowline_screen_point(const char* path) {
    static std::string text;
    text.clear();
    engine::GameObject* target = engine::GameObject::FindAtPath(path);
    if (!target || !target->activeInHierarchy()) return text.c_str();
    engine::Vector2 point;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&target->transform())) {
        const engine::UiRect area = rect->ScreenRect();
        point = {area.x + area.width / 2, area.y + area.height / 2};
    } else {
        engine::Camera* camera = engine::Camera::main();
        if (!camera) return text.c_str();
        const engine::Vector3 screen = camera->WorldToScreenPoint(target->transform().position());
        if (screen.z <= 0) return text.c_str();
        point = {screen.x, screen.y};
    }
    // The screen's y runs up from the bottom; the canvas's CSS pixels run down from the top.
    const double ratio = emscripten_get_device_pixel_ratio();
    const double height = engine::Screen::height();
    text = std::to_string(point.x / ratio) + "," + std::to_string((height - point.y) / ratio);
    return text.c_str();
}
}

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    auto parsed = bowline::ParseCommandLine(arguments);
    if (!parsed.options) {
        std::fprintf(stderr, "bowline: %s\n%s", parsed.error.c_str(), bowline::UsageText().c_str());
        return 2;
    }
    MakeSounds();
    return bowline::Run(*parsed.options);
}
