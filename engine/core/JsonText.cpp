#include "engine/core/JsonText.h"

namespace engine {

std::optional<nlohmann::json> ParseJson(std::string_view text, const JsonLimits& limits, std::string& error) {
    using nlohmann::json;
    error.clear();
    if (text.size() > limits.maxBytes) {
        error = std::to_string(text.size()) + " bytes long, more than the " +
                std::to_string(limits.maxBytes) + " such a file may hold";
        return std::nullopt;
    }
    // The parser itself keeps its own stack, so it reaches the end of any nesting; the callback drops what
    // lies too deep as it is read and marks the document as refused.
    bool tooDeep = false;
    const json::parser_callback_t limit = [&](int depth, json::parse_event_t event, json&) {
        if (depth > limits.maxDepth &&
            (event == json::parse_event_t::object_start || event == json::parse_event_t::array_start)) {
            tooDeep = true;
        }
        return !tooDeep;
    };
    json document;
    try {
        document = json::parse(text.begin(), text.end(), limit, true, limits.allowComments);
    } catch (const json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    if (tooDeep) {
        error = "nested more than " + std::to_string(limits.maxDepth) + " levels deep";
        return std::nullopt;
    }
    return document;
}

std::string TextExcerpt(std::string_view text, std::size_t maxChars) {
    if (text.size() <= maxChars) return std::string(text);
    std::size_t cut = maxChars > 3 ? maxChars - 3 : 0;
    // Never end inside a UTF-8 sequence: back up to the start of the letter.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

std::string JsonExcerpt(const nlohmann::json& value, std::size_t maxChars) {
    // Texts of any size and invalid UTF-8 are shown, never thrown over.
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text.size() > maxChars * 4)
            return TextExcerpt(nlohmann::json(text.substr(0, maxChars * 4))
                                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                               maxChars);
    }
    return TextExcerpt(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), maxChars);
}

}  // namespace engine
