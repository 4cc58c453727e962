#pragma once
#include <optional>
#include <string>
#include <string_view>

// The interface and effect sounds, by id. The list is the one source of the enum, the names and the
// registry's getters; the clip generator walks it too. There is no Evolution2.
#define TIBBELOT_UI_AUDIO_TYPES(X) \
    X(ButtonClick, 0)              \
    X(Tab, 1)                      \
    X(Toast, 2)                    \
    X(Eating, 3)                   \
    X(Light, 4)                    \
    X(Sleeping, 5)                 \
    X(Shower, 6)                   \
    X(Clear, 7)                    \
    X(Urination, 8)                \
    X(Pooping, 9)                  \
    X(Trembling, 10)               \
    X(DrinkingMedicine, 11)        \
    X(TakingPills, 12)             \
    X(Injection, 13)               \
    X(Coin, 14)                    \
    X(Gem, 15)                     \
    X(Heart, 16)                   \
    X(Evolution1, 17)              \
    X(Evolution3, 18)              \
    X(Evolution4, 19)              \
    X(PetTongTong, 20)             \
    X(PetWalking, 21)              \
    X(PetWing, 22)                 \
    X(MiniGameStart, 23)           \
    X(MiniGameMiss, 24)            \
    X(MiniGameFailure, 25)         \
    X(Card1, 26)                   \
    X(Camera, 27)                  \
    X(BoxOpen, 28)                 \
    X(FlushingToilet, 29)          \
    X(PoopClean, 30)               \
    X(Quake, 31)                   \
    X(MiniGameCorrect, 32)         \
    X(TickingClock, 33)            \
    X(MatingHeartBroken, 34)       \
    X(MatingHint, 35)              \
    X(CookieTowerCorrect, 36)      \
    X(FootballKick, 37)            \
    X(FootballWin, 38)             \
    X(FootballLose, 39)            \
    X(LevelUp, 40)                 \
    X(Bubble, 41)                  \
    X(WaterBoiling, 42)            \
    X(BoxShake, 43)                \
    X(CollectionBoxHappy, 44)      \
    X(CameraClick, 45)             \
    X(MiniGameResult, 46)          \
    X(FootballFinish, 47)          \
    X(HitPoop, 48)                 \
    X(TutorialFinish, 49)

enum class UIAudioType : int {
    None = -1,
#define TIBBELOT_ENUM_ENTRY(name, value) name = value,
    TIBBELOT_UI_AUDIO_TYPES(TIBBELOT_ENUM_ENTRY)
#undef TIBBELOT_ENUM_ENTRY
};

// "ButtonClick" for ButtonClick, "None" for None; a value outside the list gives its number.
std::string ToString(UIAudioType type);
std::optional<UIAudioType> ParseUIAudioType(std::string_view name);
