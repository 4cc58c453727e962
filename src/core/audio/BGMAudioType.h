#pragma once
#include <optional>
#include <string>
#include <string_view>

// The music tracks, by id; the one source of the enum, the names and the registry's getters.
#define TIBBELOT_BGM_AUDIO_TYPES(X) \
    X(Title, 0)                     \
    X(MainBGM1, 1)                  \
    X(MainBGM2, 2)                  \
    X(MainBGM3, 3)                  \
    X(MiniGameMating, 4)            \
    X(MiniGameCookieTower, 5)       \
    X(MiniGameCardPairs, 6)         \
    X(MiniGameFootball, 7)          \
    X(MiniGameHideNSeek, 8)         \
    X(BedRoom, 9)                   \
    X(ShowerRoom, 10)

enum class BGMAudioType : int {
#define TIBBELOT_ENUM_ENTRY(name, value) name = value,
    TIBBELOT_BGM_AUDIO_TYPES(TIBBELOT_ENUM_ENTRY)
#undef TIBBELOT_ENUM_ENTRY
};

// "Title" for Title; a value outside the list gives its number.
std::string ToString(BGMAudioType type);
std::optional<BGMAudioType> ParseBGMAudioType(std::string_view name);
