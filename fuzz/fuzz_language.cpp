// libFuzzer target for the language file reader and what the game does with a phrase: any bytes must come
// back as a report and log lines, never as a crash, a hang or a leak; every phrase read must survive being
// filled in ("{0}", "{1}") and laid out as rich text (<color=...>, <b>, <size=N>).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/ui/TextLayout.h"
#include "game/localization/LanguageFile.h"
#include "game/localization/PhraseFormat.h"

namespace {

// What the game puts into placeholders: course and boat names, times, a value that looks like markup.
void CheckPhrase(const std::string& phrase) {
    const std::string filled = FillPhrase(phrase, {"Marina Tour", "02'15\"", "{0}<b>", ""});
    // A value never grows the phrase by more than its own length per placeholder.
    if (filled.size() > phrase.size() * 8 + 64) std::abort();
    const auto letters = engine::ParseRichText(filled, true, engine::FontStyle::Normal, 24);
    const std::string plain = engine::StripRichText(filled);
    // Markup only ever hides text; what is left is what the learner sees, letter for letter.
    if (engine::DecodeUtf8(plain).size() != letters.size()) std::abort();
    if (engine::ParseRichText(filled, false, engine::FontStyle::Normal, 24).size() !=
        engine::DecodeUtf8(filled).size())
        std::abort();
}

}  // namespace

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
    for (const auto& [key, phrase] : phrases) CheckPhrase(phrase);
    // The raw input as one phrase too, so markup and placeholders are explored without the XML around them.
    if (size < 4096) CheckPhrase(std::string(text));
    engine::Log::Clear();
    return 0;
}
