/*
 * Hands out GL textures for the font atlas and registered images, creating each on first request
 * and refilling it only when the source's version differs from the one stored beside it. A picture
 * with nothing to show yields 0.
 */
#include "engine/render/TextureCache.h"

#include "engine/render/DrawList2D.h"
#include "engine/render/ImageRegistry.h"

namespace engine {

namespace {
void Upload(GLuint texture, GLint internalFormat, GLenum format, int width, int height, const void* pixels) {
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are packed without padding. Under GL's default alignment of 4, an atlas 5 pixels wide
    // would be read as 8 bytes per row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}
}  // namespace

GLuint TextureCache::FontAtlas(const FontAtlasImage& atlas) {
    size_t expected = static_cast<size_t>(atlas.width) * static_cast<size_t>(std::max(atlas.height, 0));
    // The upload reads width × height bytes, so a shorter buffer is refused before GL reads past
    // its end.
    if (atlas.width <= 0 || atlas.height <= 0 || atlas.coverage.size() < expected) return 0;
    if (!_font.texture || _font.version != atlas.version) {
        if (!_font.texture) _font.texture = gl::MakeTexture();
        Upload(_font.texture.id(), GL_R8, GL_RED, atlas.width, atlas.height, atlas.coverage.data());
        _font.version = atlas.version;
    }
    return _font.texture.id();
}

GLuint TextureCache::ImageTexture(const ImageRegistry& registry, uint32_t id) {
    const Texture2D* image = registry.Find(id);
    if (!image || image->empty()) {
        // Forgetting the entry makes an image that returns under this id upload again, even with
        // an unchanged version.
        _images.erase(id);
        return 0;
    }
    Entry& entry = _images[id];
    uint64_t version = registry.Version(id);
    if (!entry.texture || entry.version != version) {
        if (!entry.texture) entry.texture = gl::MakeTexture();
        Upload(entry.texture.id(), GL_RGBA8, GL_RGBA, image->width, image->height, image->rgba.data());
        entry.version = version;
    }
    return entry.texture.id();
}

}  // namespace engine
