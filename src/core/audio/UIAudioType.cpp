/*
 * Converts interface sound ids to and from their names through the shared list macro, with None
 * handled by hand.
 */
#include "core/audio/UIAudioType.h"

std::string ToString(UIAudioType type) {
    switch (type) {
        // None is not in the list, so without this case it would print as "-1".
        case UIAudioType::None:
            return "None";
#define TIBBELOT_NAME_CASE(name, value) \
    case UIAudioType::name:             \
        return #name;
            TIBBELOT_UI_AUDIO_TYPES(TIBBELOT_NAME_CASE)
#undef TIBBELOT_NAME_CASE
    }
    return std::to_string(static_cast<int>(type));
}

std::optional<UIAudioType> ParseUIAudioType(std::string_view name) {
#define TIBBELOT_PARSE_ENTRY(entry, value) \
    if (name == #entry) return UIAudioType::entry;
    TIBBELOT_UI_AUDIO_TYPES(TIBBELOT_PARSE_ENTRY)
#undef TIBBELOT_PARSE_ENTRY
    if (name == "None") return UIAudioType::None;
    return std::nullopt;
}
