/*
 * Converts music ids to and from their names by expanding the shared list macro, so a new list
 * entry needs no edit here.
 */
#include "core/audio/BGMAudioType.h"

std::string ToString(BGMAudioType type) {
    switch (type) {
#define TIBBELOT_NAME_CASE(name, value) \
    case BGMAudioType::name:            \
        return #name;
        TIBBELOT_BGM_AUDIO_TYPES(TIBBELOT_NAME_CASE)
#undef TIBBELOT_NAME_CASE
    }
    return std::to_string(static_cast<int>(type));
}

// The match is exact and case-sensitive: "Title" parses, "title" gives nullopt.
std::optional<BGMAudioType> ParseBGMAudioType(std::string_view name) {
#define TIBBELOT_PARSE_ENTRY(entry, value) \
    if (name == #entry) return BGMAudioType::entry;
    TIBBELOT_BGM_AUDIO_TYPES(TIBBELOT_PARSE_ENTRY)
#undef TIBBELOT_PARSE_ENTRY
    return std::nullopt;
}
