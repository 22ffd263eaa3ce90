/*
 * Prints a float through snprintf, then swaps its decimal point for the separator phrase of the
 * current language.
 */
#include "game/localization/NumberFormat.h"

#include <algorithm>
#include <cstdio>

#include "game/localization/LocalizationManager.h"
#include "game/localization/TextKeys.h"

std::string LocalizedDecimal(float value, int decimals) {
    char buffer[48];
    // The clamp keeps the widest float inside the buffer: sign, 39 digits, point, 6 decimals and
    // the closing null make exactly 48 bytes.
    std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, 6), static_cast<double>(value));
    std::string text = buffer;
    const std::string separator = LocalizationManager::GetPhrase(TextKeys::numDecimalSeparator);
    // A language file without the phrase keeps the point.
    if (separator.empty() || separator == ".") return text;
    // With 0 decimals there is no point to find and the text stays as printed.
    if (const size_t point = text.find('.'); point != std::string::npos) text.replace(point, 1, separator);
    return text;
}
