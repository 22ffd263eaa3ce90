#pragma once

// Where the game finds its sounds. `SoundLibrary::Load("bell")` returns the clip of "bell.wav" in the sound
// folder, read once and shared for as long as anything holds it; a clip nobody holds any more is freed and
// read again when next asked for.
//
// The sound folder is the first of:
//   1. the folder given to SetFolder() (tests, tools);
//   2. the folder named by the environment variable BOWLINE_SOUNDS;
//   3. "assets/sounds" beside the executable, or one folder up from it. The build writes the synthesised
//      sounds to <build>/assets/sounds (tools/synth_sounds), so both the game (<build>/app/bowline) and the
//      test programs (<build>/tests/...) find them there; an installed game ships the folder beside itself.
// A missing or bad file gives an error naming it and no clip; the game goes on without that sound.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace engine {

class SoundLibrary : public EngineModule {
public:
    static SoundLibrary& Current();

    // The running engine's library: the clip named `name` (the file's stem), or nothing.
    static std::shared_ptr<const AudioClip> Load(std::string_view name) { return Current().Get(name); }

    std::shared_ptr<const AudioClip> Get(std::string_view name);
    // Uses `folder` from now on and forgets the clips read so far.
    void SetFolder(std::filesystem::path folder);
    // The folder in use (see above for the order it is chosen in).
    std::filesystem::path folder() const;

private:
    std::optional<std::filesystem::path> _folder;
    std::map<std::string, std::weak_ptr<const AudioClip>, std::less<>> _clips;
};

}  // namespace engine
