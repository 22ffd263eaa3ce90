#pragma once

// Reading JSON that comes from outside the program (the preferences file, the course layouts): a text that
// is too long or nested too deeply is refused before anything walks it, because printing, copying or
// comparing a value recurses once per level and a hostile file could otherwise overflow the stack.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct JsonLimits {
    std::size_t maxBytes = 4 * 1024 * 1024;
    // Objects and arrays inside one another; the game's own files use fewer than ten.
    int maxDepth = 64;
    bool allowComments = false;
};

// The document, or none with `error` saying why ("nested more than 64 levels deep", the parser's message
// for a syntax error). Never throws.
std::optional<nlohmann::json> ParseJson(std::string_view text, const JsonLimits& limits, std::string& error);

// A value as it may be quoted in a log line: its JSON text, cut to `maxChars` with "..." when longer.
std::string JsonExcerpt(const nlohmann::json& value, std::size_t maxChars = 60);
// The same for a text.
std::string TextExcerpt(std::string_view text, std::size_t maxChars = 60);

}  // namespace engine
