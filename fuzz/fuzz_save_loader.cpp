// Feeds arbitrary bytes to the save file reader. Whatever it accepts must survive being written and read
// again unchanged: the game rewrites the file after every change, so a reader and writer that disagree
// would lose progress one save at a time.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "game/save/LevelSaveData.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    engine::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::Clear();  // the log keeps every line; without this a long run only measures the log
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto loaded = LevelSaveData::Parse(text);
    if (!loaded) return 0;

    loaded->MatchAwardTable();
    if (loaded->awardData.size() != LevelSaveData::defaultAwardData().size()) std::abort();

    const std::string written = loaded->ToXml();
    auto reread = LevelSaveData::Parse(written);
    if (!reread) std::abort();
    if (reread->ToXml() != written) std::abort();

    LevelSaveData copy = *reread;
    if (copy.ToXml() != written) std::abort();
    return 0;
}
