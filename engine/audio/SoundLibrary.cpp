/*
 * Finds sounds by name in one folder and shares each loaded clip for as long as someone holds it.
 * The cache does not keep clips alive, so one that everybody has dropped is loaded again on the
 * next request.
 */
#include "engine/audio/SoundLibrary.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::filesystem::path ExecutableFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return std::filesystem::current_path();
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

}  // namespace

SoundLibrary& SoundLibrary::Current() {
    return Engine::Get().Module<SoundLibrary>();
}

void SoundLibrary::SetFolder(std::filesystem::path folder) {
    _folder = std::move(folder);
    // The same names may mean other files in the new folder.
    _clips.clear();
}

std::filesystem::path SoundLibrary::folder() const {
    if (_folder) return *_folder;
    // A folder set in code wins over this variable, and an empty value counts as unset.
    if (const char* fromEnvironment = std::getenv("BOWLINE_SOUNDS"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    const std::filesystem::path executable = ExecutableFolder();
    const std::filesystem::path beside = executable / "assets" / "sounds";
    const std::filesystem::path above = (executable / "..").lexically_normal() / "assets" / "sounds";
    std::error_code ec;
    // The folder above is chosen only when it exists and the one beside does not.
    if (!std::filesystem::is_directory(beside, ec) && std::filesystem::is_directory(above, ec)) return above;
    return beside;
}

std::shared_ptr<const AudioClip> SoundLibrary::Get(std::string_view name) {
    if (auto found = _clips.find(name); found != _clips.end()) {
        if (std::shared_ptr<const AudioClip> held = found->second.lock()) return held;
    }
    const std::filesystem::path where = folder();
    const std::filesystem::path file = where / (std::string(name) + ".wav");
    std::shared_ptr<const AudioClip> clip = AudioClip::LoadWav(file);
    // Replaces an expired entry; failures are not stored, so the next request tries the file
    // again.
    if (clip) _clips.insert_or_assign(std::string(name), clip);
    return clip;
}

}  // namespace engine
