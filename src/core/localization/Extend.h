#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/CompositeFormat.h"
#include "core/localization/ImageKey.h"
#include "platform/engine/Sprite.h"

namespace Localization {

// The call every player-visible text goes through.
class Extend {
public:
    // The text of `key` in the current language, composite-formatted with `args` ("{0}", "{1}", ...)
    // and then with every backslash-n pair turned into a line break. A text whose braces do not
    // form valid placeholders for the arguments is logged and shown unformatted.
    template <class... Args>
    static std::string ToLocalize(std::string_view key, const Args&... args) {
        return ToLocalizeWith(key, std::vector<core::FormatArg>{core::FormatArg(args)...});
    }
    static std::string ToLocalizeWith(std::string_view key, const std::vector<core::FormatArg>& args);
    static std::shared_ptr<engine::Sprite> ToLocalize(ImageLocalizeInfo::ImageKey key);
    // Localize::TryGetValue, then the line-break replacement (no formatting).
    static bool TryLocalize(std::string_view key, std::string& value);

    // Every backslash-n pair replaced by a line break.
    static std::string ReplaceNewlines(std::string text);
};

}  // namespace Localization
