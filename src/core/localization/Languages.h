#pragma once
#include <optional>
#include <string_view>

namespace Localization {

// The display languages, in the order of the text table's columns.
enum class Languages {
    English = 0,
    Korean = 1,
    Japanese = 2,
    Spanish = 3,
    Chinese_CN = 4,
    Chinese_TW = 5,
    French = 6,
    German = 7,
    Vietnamese = 8,
    Indonesian = 9,
    Filipino = 10,
    Arabic = 11
};

inline constexpr int kLanguageCount = 12;

// The member name ("Chinese_CN"); empty for a value outside the twelve.
std::string_view LanguageName(Languages language);
// The language of a member name, exactly as spelt; none for anything else.
std::optional<Languages> LanguageFromName(std::string_view name);

}  // namespace Localization
