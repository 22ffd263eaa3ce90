#include "game/save/XsdValues.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace xsd {
namespace {

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view TrimXmlSpace(std::string_view text) {
    while (!text.empty() && IsXmlSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsXmlSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// sign? digits ('.' digits?)? | sign? '.' digits, then an optional exponent; at least one mantissa digit.
bool IsDecimalLexical(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t mantissaDigits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++mantissaDigits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i])) ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < t.size() && IsDigit(t[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == t.size();
}

// from_chars takes no leading '+'.
std::string_view DropPlus(std::string_view t) {
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    return t;
}

// For a decimal text out of float range: whether it is too small (true) rather than too large. The power of
// ten of its first significant digit decides.
bool IsTooSmall(std::string_view t) {
    long long exponent = 0;
    if (auto e = t.find_first_of("eE"); e != std::string_view::npos) {
        std::string_view digits = DropPlus(t.substr(e + 1));
        bool negative = !digits.empty() && digits.front() == '-';
        if (negative) digits.remove_prefix(1);
        for (char c : digits) {
            exponent = exponent * 10 + (c - '0');
            if (exponent > 1'000'000'000) break;
        }
        if (negative) exponent = -exponent;
        t = t.substr(0, e);
    }
    long long position = 0;  // power of ten of the digit being looked at
    auto point = t.find('.');
    std::size_t integerDigits = 0;
    for (std::size_t i = 0; i < (point == std::string_view::npos ? t.size() : point); ++i) {
        if (IsDigit(t[i])) ++integerDigits;
    }
    position = static_cast<long long>(integerDigits) - 1;
    for (char c : t) {
        if (!IsDigit(c)) continue;
        if (c != '0') return position + exponent < 0;
        --position;
    }
    return true;  // all zeros
}

}  // namespace

std::string FormatBool(bool value) {
    return value ? "true" : "false";
}

std::string FormatInt(std::int32_t value) {
    return std::to_string(value);
}

std::string FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    char buffer[64];
    float magnitude = std::fabs(value);
    // Plain decimals for everyday values, an exponent for the very large and very small.
    bool plain = magnitude == 0 || (magnitude >= 1e-5f && magnitude < 1e15f);
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                   plain ? std::chars_format::fixed : std::chars_format::scientific);
    if (ec != std::errc()) return "0";  // cannot happen with a buffer this size
    std::string text(buffer, end);
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = TrimXmlSpace(text);
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    text = TrimXmlSpace(text);
    bool signed_ = !text.empty() && (text.front() == '-' || text.front() == '+');
    if (text.size() <= (signed_ ? 1u : 0u) || !IsDigit(text[signed_ ? 1 : 0])) return std::nullopt;
    text = DropPlus(text);
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    text = TrimXmlSpace(text);
    if (text == "INF") return std::numeric_limits<float>::infinity();
    if (text == "-INF") return -std::numeric_limits<float>::infinity();
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (!IsDecimalLexical(text)) return std::nullopt;
    text = DropPlus(text);
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range && IsTooSmall(text)) {
        // Too close to zero for a float to hold: it reads as zero.
        return text.front() == '-' ? -0.0f : 0.0f;
    }
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace xsd
