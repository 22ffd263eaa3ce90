/*
 * Maps ids to shared pictures and stamps each with a version, so a reader that remembers the last
 * version it saw can tell when a picture has changed.
 */
#include "engine/render/ImageRegistry.h"

namespace engine {

ImageRegistry& ImageRegistry::Get() {
    return Engine::Get().Module<ImageRegistry>();
}

uint32_t ImageRegistry::Add(std::shared_ptr<const Texture2D> image) {
    uint32_t id = _nextId++;
    _entries[id] = Entry{std::move(image), _nextVersion++};
    return id;
}

bool ImageRegistry::Replace(uint32_t id, std::shared_ptr<const Texture2D> image) {
    auto found = _entries.find(id);
    if (found == _entries.end()) return false;
    // The counter serves all ids, so versions under one id rise but may skip: added at 1, replaced
    // at 3 if another picture took 2.
    found->second = Entry{std::move(image), _nextVersion++};
    return true;
}

void ImageRegistry::Remove(uint32_t id) {
    _entries.erase(id);
}

const Texture2D* ImageRegistry::Find(uint32_t id) const {
    auto found = _entries.find(id);
    return found == _entries.end() ? nullptr : found->second.image.get();
}

uint64_t ImageRegistry::Version(uint32_t id) const {
    auto found = _entries.find(id);
    return found == _entries.end() ? 0 : found->second.version;
}

}  // namespace engine
