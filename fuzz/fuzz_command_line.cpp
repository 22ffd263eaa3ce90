// Feeds arbitrary argument lists to the command line reader: the input is split at zero bytes into the
// arguments. What it accepts must be a run the game can carry out: a size and safe insets that leave room,
// a run length inside the longest run, no empty names; what it refuses comes with a message.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back() += static_cast<char>(data[i]);
    }
    if (size == 0) arguments.clear();
    const bowline::ParseResult result = bowline::ParseCommandLine(arguments);
    if (!result.options) {
        if (result.error.empty()) std::abort();
        return 0;
    }
    const bowline::Options& o = *result.options;
    if (o.width < 64 || o.width > 8192 || o.height < 64 || o.height > 8192) std::abort();
    if (!std::isfinite(o.seconds) || o.seconds > bowline::kMaxRunSeconds) std::abort();
    if (o.seconds < 0 && o.seconds != -1) std::abort();
    if (o.language != "" && o.language != "en-us" && o.language != "de") std::abort();
    if (const auto& insets = o.safeInsets) {
        if (insets->left < 0 || insets->top < 0 || insets->right < 0 || insets->bottom < 0) std::abort();
        if (insets->left + insets->right > o.width - 64 || insets->top + insets->bottom > o.height - 64)
            std::abort();
    }
    // A name given on the command line is never empty: `--scene ""` is refused, not read as "the first".
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "--scene" && arguments[i + 1].empty()) std::abort();
    }
    if (bowline::UsageText().empty()) std::abort();
    return 0;
}
