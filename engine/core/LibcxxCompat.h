#pragma once

// The browser build's standard library (libc++ 13, from Debian's emscripten) lacks a few C++20 pieces the
// game uses: <coroutine> (it has only the experimental one), floating-point to_chars/from_chars (it has
// chars_format, nothing that takes it) and std::ranges::find. This header supplies them, and only there: the
// web build includes it before every file (and through its own <coroutine>); the desktop build never sees it.

#if defined(__EMSCRIPTEN__)
#include <version>
#endif

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <experimental/coroutine>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <system_error>

namespace std {

using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;

namespace libcxx_compat {

// The shortest text printf writes with `style` ('g', 'f' or 'e') that reads back as the same float.
inline to_chars_result ShortestFloat(char* first, char* last, float value, char style) {
    char buffer[64];
    const char pattern[] = {'%', '.', '*', style, '\0'};
    int length = 0;
    for (int precision = style == 'g' ? 1 : 0; precision <= 9; ++precision) {
        length = std::snprintf(buffer, sizeof buffer, pattern, precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    std::memcpy(first, buffer, static_cast<size_t>(length));
    return {first + length, errc()};
}

}  // namespace libcxx_compat

inline to_chars_result to_chars(char* first, char* last, float value) {
    return libcxx_compat::ShortestFloat(first, last, value, 'g');
}

inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    switch (format) {
        case chars_format::fixed:
            return libcxx_compat::ShortestFloat(first, last, value, 'f');
        case chars_format::scientific:
            return libcxx_compat::ShortestFloat(first, last, value, 'e');
        default:
            return libcxx_compat::ShortestFloat(first, last, value, 'g');
    }
}

// As the standard one: no leading space or '+', no hexadecimal prefix; "inf" and "nan" are numbers; a
// value beyond a float's range is result_out_of_range and leaves `value` as it was.
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    if (digits == last || !(std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.' ||
                            *digits == 'i' || *digits == 'I' || *digits == 'n' || *digits == 'N')) {
        return {first, errc::invalid_argument};
    }
    std::string text(first, last);
    // strtof would read "0x1p3" as hexadecimal; the standard reading stops after the "0".
    if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        text.resize(static_cast<size_t>(digits - first) + 1);
    errno = 0;
    char* end = nullptr;
    const float parsed = std::strtof(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc()};
}

namespace ranges {
inline constexpr auto find = [](auto&& range, const auto& wanted) {
    return std::find(std::begin(range), std::end(range), wanted);
};
}  // namespace ranges

}  // namespace std

#endif
