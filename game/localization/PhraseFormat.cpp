/*
 * Copies the phrase from left to right, trying at each open brace to read a whole placeholder and
 * copying a single character when that fails.
 */
#include "game/localization/PhraseFormat.h"

#include <vector>

std::string FillPhrase(std::string_view phrase, std::initializer_list<std::string_view> values) {
    const std::vector<std::string_view> given(values);
    std::string text;
    text.reserve(phrase.size());
    // One pass over the phrase, so what a value holds is never read as a placeholder.
    for (std::size_t i = 0; i < phrase.size();) {
        if (phrase[i] == '{') {
            std::size_t end = i + 1;
            std::size_t index = 0;
            bool digits = false;
            // The bound on end - i stops after six digits, so index stays at most 999999 and
            // cannot overflow.
            while (end < phrase.size() && phrase[end] >= '0' && phrase[end] <= '9' && end - i <= 6) {
                index = index * 10 + static_cast<std::size_t>(phrase[end] - '0');
                digits = true;
                ++end;
            }
            // "{0}" gives end - i = 2 and passes; "{01}" gives 3 and stays as text.
            const bool leadingZero = end - i > 2 && phrase[i + 1] == '0';
            if (digits && !leadingZero && end < phrase.size() && phrase[end] == '}' && index < given.size()) {
                text += given[index];
                i = end + 1;
                continue;
            }
        }
        // A failed placeholder gives up only its brace, so "{{0}" still becomes "{" and the first
        // value.
        text += phrase[i++];
    }
    return text;
}
