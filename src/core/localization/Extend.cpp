/*
 * Fetches texts and sprites from the Localize service and prepares texts for display. In
 * ToLocalizeWith the lookup comes first, then the formatting, then the line breaks, so a
 * backslash-n pair inside an argument is converted too. Without a service, texts come back empty
 * and sprites null.
 */
#include "core/localization/Extend.h"

#include "core/Localize.h"
#include "core/Logger.h"
#include "core/NumberFormat.h"

namespace Localization {

std::string Extend::ReplaceNewlines(std::string text) {
    size_t at = 0;
    while ((at = text.find("\\n", at)) != std::string::npos) {
        text.replace(at, 2, "\n");
        // Steps over the break just written: with a pair at index 1, it becomes one character and
        // the search resumes at 2.
        ++at;
    }
    return text;
}

std::string Extend::ToLocalizeWith(std::string_view key, const std::vector<core::FormatArg>& args) {
    Localize* service = Localize::Instance();
    std::string text = service ? service->GetValue(key) : std::string();
    try {
        // If this throws, the assignment does not happen and text keeps the table's wording.
        text = core::FormatComposite(text, args, core::CurrentNumberFormat());
    } catch (const core::FormatError& e) {
        // A broken table text must not take the screen down; it shows as written.
        CustomLogger::Logger::LogError("Text of key \"" + std::string(key) +
                                       "\" cannot be formatted: " + e.what());
    }
    return ReplaceNewlines(std::move(text));
}

std::shared_ptr<engine::Sprite> Extend::ToLocalize(ImageLocalizeInfo::ImageKey key) {
    Localize* service = Localize::Instance();
    return service ? service->GetSprite(key) : nullptr;
}

bool Extend::TryLocalize(std::string_view key, std::string& value) {
    Localize* service = Localize::Instance();
    if (!service) {
        value.clear();
        return false;
    }
    const bool found = service->TryGetValue(key, value);
    value = ReplaceNewlines(std::move(value));
    return found;
}

}  // namespace Localization
