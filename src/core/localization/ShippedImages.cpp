/*
 * Registers the logo sprites per language under names built from language codes, so that
 * Localize::GetSprite can find them. Chinese_TW, for example, has the code "zh_tw" and looks for
 * "logo_zh_tw".
 */
#include "core/localization/ShippedImages.h"

#include <string>

#include "core/Localize.h"
#include "platform/engine/SpriteRegistry.h"

namespace Localization {

std::string_view LanguageCode(Languages language) {
    switch (language) {
        case Languages::English:
            return "en";
        case Languages::Korean:
            return "ko";
        case Languages::Japanese:
            return "ja";
        case Languages::Spanish:
            return "es";
        case Languages::Chinese_CN:
            return "zh_cn";
        case Languages::Chinese_TW:
            return "zh_tw";
        case Languages::French:
            return "fr";
        case Languages::German:
            return "de";
        case Languages::Vietnamese:
            return "vi";
        case Languages::Indonesian:
            return "id";
        case Languages::Filipino:
            return "fil";
        case Languages::Arabic:
            return "ar";
    }
    return "";
}

void AddShippedImages(Localize& localize) {
    auto& logos = localize.imageDict[ImageLocalizeInfo::ImageKey::Logo];
    // Walks the enum values from 0 up to Arabic; a language numbered above Arabic would need a new
    // bound, as well as a case in LanguageCode.
    for (int i = 0; i <= static_cast<int>(Languages::Arabic); ++i) {
        const auto language = static_cast<Languages>(i);
        if (logos.count(language)) continue;
        // A language without a sprite gets no entry, so GetSprite reports it as missing instead of
        // returning a null sprite silently.
        if (auto sprite = engine::SpriteRegistry::Get("logo_" + std::string(LanguageCode(language))))
            logos[language] = std::move(sprite);
    }
}

}  // namespace Localization
