/*
 * Checks what clients send before the server uses it. ParseObject turns a body into a JSON object,
 * and the other functions read or test single values. Those that read a key throw BadRequest with
 * status 400 and a reason naming the key, while the Is... functions just answer true or false.
 * Names and e-mail addresses both pass through IsName, which walks the text with Utf8Length.
 * Nothing is kept between calls.
 */
#include "server/Validation.h"

#include <cmath>

namespace bowline_server {
namespace {

// The length of the UTF-8 sequence starting at `i`, or 0 when it is not a valid one.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    // The caller makes sure that `i` lies inside the text. The cast matters where char is signed,
    // as bytes from 0x80 up would compare as negative.
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only begin overlong forms of ASCII, and leads above 0xF4 only values
    // past U+10FFFF.
    if ((lead & 0xE0) == 0xC0 && lead >= 0xC2)
        length = 2;
    else if ((lead & 0xF0) == 0xE0)
        length = 3;
    else if ((lead & 0xF8) == 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    return length;
}

}  // namespace

nlohmann::json ParseObject(std::string_view body, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string. Brackets inside
            // strings are not counted: {"a":"[["} has depth 1.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // With the default of 8, the ninth bracket open at once is refused.
            if (++depth > maxDepth) throw BadRequest{400, "JSON nested too deeply"};
        } else if (c == '}' || c == ']') {
            // Unmatched closing brackets may take this below zero; the parser refuses such a body
            // afterwards.
            --depth;
        }
    }
    // The false turns exceptions off, so bad JSON comes back as a discarded value and is answered
    // with 400.
    nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_discarded()) throw BadRequest{400, "body is not valid JSON"};
    if (!parsed.is_object()) throw BadRequest{400, "body must be a JSON object"};
    return parsed;
}

bool IsName(std::string_view text, std::size_t maxBytes) {
    if (text.empty() || text.size() > maxBytes) return false;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Control characters are single bytes, and continuation bytes start at 0x80, so looking at
        // the first byte of each sequence is enough.
        if (c < 0x20 || c == 0x7F) return false;
        const std::size_t length = Utf8Length(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::optional<std::string> OptionalName(const nlohmann::json& object, const char* key, std::size_t maxBytes) {
    const auto found = object.find(key);
    if (found == object.end()) return std::nullopt;
    // A key that is present with null or a number is an error, not an absent name. The type test
    // must come first, since get_ref throws on anything but a string.
    if (!found->is_string() || !IsName(found->get_ref<const std::string&>(), maxBytes))
        throw BadRequest{400, std::string("\"") + key + "\" must be a name of 1 to " +
                                  std::to_string(maxBytes) + " bytes without control characters"};
    return found->get<std::string>();
}

std::string RequireName(const nlohmann::json& object, const char* key, std::size_t maxBytes) {
    std::optional<std::string> name = OptionalName(object, key, maxBytes);
    if (!name) throw BadRequest{400, std::string("\"") + key + "\" is missing"};
    return *name;
}

bool IsToken(std::string_view text) {
    if (text.empty() || text.size() > 64) return false;
    for (const char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

double RequireNumber(const nlohmann::json& object, const char* key, double low, double high) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number())
        throw BadRequest{400, std::string("\"") + key + "\" must be a number"};
    const double value = found->get<double>();
    // NaN is neither below `low` nor above `high`, so the range tests alone would let it through.
    if (!std::isfinite(value) || value < low || value > high)
        throw BadRequest{400, std::string("\"") + key + "\" is out of range"};
    return value;
}

bool IsEmailAddress(std::string_view text) {
    if (text.size() < 3 || text.size() > 254 || !IsName(text, 254)) return false;
    const std::size_t at = text.find('@');
    // A second "@" is searched for only when a first was found, because at + 1 would wrap to 0 for
    // npos.
    if (at == 0 || at == std::string_view::npos || text.find('@', at + 1) != std::string_view::npos)
        return false;
    const std::string_view domain = text.substr(at + 1);
    const std::size_t dot = domain.find('.');
    if (dot == 0 || dot == std::string_view::npos || dot + 1 == domain.size()) return false;
    for (const char c : text)
        if (c == ' ') return false;
    return true;
}

}  // namespace bowline_server
