/*
 * Keeps a picture as packed RGBA bytes and converts it to and from PNG with stb. GetPixel and
 * SetPixel translate between bytes and colours in 0..1; EncodePNG and DecodePNG work purely in
 * memory, and SavePNG and LoadPNG wrap them with file access and logging.
 */
#include "engine/render/Texture2D.h"

// The PNG coder is compiled here, static, so that another library of the game may use stb too.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cmath>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine {

namespace {
uint8_t ToByte(float v) {
    if (std::isnan(v)) return 0;  // a NaN channel would pass the clamp and make the conversion undefined
    // Adding a half rounds to the nearest byte: 0.5 becomes 128 and reads back as about 0.502,
    // while 1 gives 255.5 and is cut to 255.
    return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}

// The callback stb writes through; context is the vector that EncodePNG passes in.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

// Negative sizes become 0, which leaves rgba empty. The product is taken in size_t because 50000 x
// 50000 x 4 would overflow an int.
Texture2D::Texture2D(int w, int h, Color fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = ToByte(fill.r);
        rgba[i + 1] = ToByte(fill.g);
        rgba[i + 2] = ToByte(fill.b);
        rgba[i + 3] = ToByte(fill.a);
    }
}

// Outside the picture this reads as clear, and SetPixel ignores the write. In a picture 10 wide,
// pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Colors::Clear;
    const uint8_t* p =
        &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

std::vector<uint8_t> Texture2D::EncodePNG() const {
    std::vector<uint8_t> out;
    // The fields are public and can get out of step; stb would read past the end of a buffer
    // shorter than the size promises.
    if (empty() || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return out;
    // The result need not be checked: on failure stb never calls AppendBytes, and SavePNG takes
    // the empty vector as the sign. The last argument is the bytes per row.
    stbi_write_png_to_func(AppendBytes, &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

bool Texture2D::SavePNG(const std::filesystem::path& path) const {
    if (empty()) {
        Log::Error("Could not write " + path.string() + ": the picture is empty; nothing was written");
        return false;
    }
    std::vector<uint8_t> png = EncodePNG();
    if (png.empty()) {
        Log::Error("Could not write " + path.string() +
                   ": the picture could not be encoded; nothing was written");
        return false;
    }
    return AtomicFile::Write(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

std::optional<Texture2D> Texture2D::DecodePNG(const std::vector<uint8_t>& bytes) {
    int w = 0, h = 0, channels = 0;
    // STBI_rgb_alpha asks for four channels whatever the file holds, which the copy below relies
    // on; channels receives the file's own count and goes unused.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels,
                                            STBI_rgb_alpha);
    if (!pixels) return std::nullopt;
    Texture2D image;
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // stb allocated the pixels, so they are copied out and given back to it.
    stbi_image_free(pixels);
    return image;
}

std::optional<Texture2D> Texture2D::LoadPNG(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Could not open the picture " + path.string());
        return std::nullopt;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto image = DecodePNG(bytes);
    if (!image) Log::Error(path.string() + " is not a PNG picture");
    return image;
}

}  // namespace engine
