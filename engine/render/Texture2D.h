#pragma once

// A picture in memory: screenshots, certificates and the interface's pictures. Rows run top to bottom,
// four bytes (RGBA) a pixel. (The interface's Image is the widget that shows one.)

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Texture2D {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Texture2D() = default;
    Texture2D(int w, int h, Color fill = Colors::Clear);

    bool empty() const { return width <= 0 || height <= 0; }
    // (x, y) from the top-left; colours in 0..1.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);

    // Written atomically (AtomicFile), so a failure leaves the old file as it was. False, with the reason
    // logged, when it cannot be written.
    bool SavePNG(const std::filesystem::path& path) const;
    // None, with the reason logged, when the file is missing or not a picture.
    static std::optional<Texture2D> LoadPNG(const std::filesystem::path& path);
    static std::optional<Texture2D> DecodePNG(const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> EncodePNG() const;
};

}  // namespace engine
