// libFuzzer target for the language file reader: any bytes must come back as a report and log lines,
// never as a crash, a hang or a leak.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "game/localization/LanguageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    PhraseDictionary phrases;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LanguageFile::Report report = LanguageFile::Read(text, "Languages/fuzz", phrases);
    if (report.phrasesAdded != static_cast<int>(phrases.size())) __builtin_trap();
    engine::Log::Clear();
    return 0;
}
