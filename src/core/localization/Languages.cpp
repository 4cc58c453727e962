/*
 * Converts between languages and their names through one array indexed by enum value, so kNames
 * must keep the enum's order: Chinese_CN is 4 and sits at index 4.
 */
#include "core/localization/Languages.h"

#include <array>

namespace Localization {

namespace {
constexpr std::array<std::string_view, kLanguageCount> kNames{
    "English", "Korean", "Japanese",   "Spanish",    "Chinese_CN", "Chinese_TW",
    "French",  "German", "Vietnamese", "Indonesian", "Filipino",   "Arabic"};
}

std::string_view LanguageName(Languages language) {
    const int i = static_cast<int>(language);
    // The range check comes first, so a value cast from a bad number does not index the array.
    return i >= 0 && i < kLanguageCount ? kNames[static_cast<size_t>(i)] : std::string_view{};
}

std::optional<Languages> LanguageFromName(std::string_view name) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (kNames[static_cast<size_t>(i)] == name) return static_cast<Languages>(i);
    return std::nullopt;
}

}  // namespace Localization
