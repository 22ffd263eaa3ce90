#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace bowline_server {

// A request that cannot be served as sent: answered with `status` and `reason`, never stored.
struct BadRequest {
    int status = 400;
    std::string reason;
};

// Parses a request body as one JSON object, refusing nesting deeper than `maxDepth` before the parser
// sees it (a body of ten thousand brackets would otherwise cost the parser's stack).
nlohmann::json ParseObject(std::string_view body, int maxDepth = 8);

// A short name (course, boat, event, tag): 1 to `maxBytes` bytes of valid UTF-8 with no control characters.
std::string RequireName(const nlohmann::json& object, const char* key, std::size_t maxBytes = 64);
std::optional<std::string> OptionalName(const nlohmann::json& object, const char* key,
                                        std::size_t maxBytes = 64);
bool IsName(std::string_view text, std::size_t maxBytes);

// A request or install id: 1 to 64 letters, digits, "-" and "_".
bool IsToken(std::string_view text);

// A finite JSON number within [low, high].
double RequireNumber(const nlohmann::json& object, const char* key, double low, double high);

// A plausible e-mail address: what the game's own form lets through, checked loosely on this side (one "@",
// a dotted domain, no spaces or control characters, at most 254 bytes).
bool IsEmailAddress(std::string_view text);

}  // namespace bowline_server
