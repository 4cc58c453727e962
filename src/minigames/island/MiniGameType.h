/*
 * Names the island's mini games and pairs a kind with a playing flag, compared by value.
 */
#pragma once
#include <string_view>

namespace CollectiblesLand::Scripts {

enum class MiniGameType { None = 1, HideNSeek = 2 };

constexpr std::string_view MiniGameTypeName(MiniGameType type) {
    switch (type) {
        case MiniGameType::None:
            return "None";
        case MiniGameType::HideNSeek:
            return "HideNSeek";
    }
    // Reached only by a value outside the enumerators, such as a cast 0.
    return "";
}

// The mini game being played on the island, if any.
class MiniGameState {
public:
    MiniGameState() = default;
    MiniGameState(MiniGameType type, bool isPlaying) : _isPlaying(isPlaying), _miniGameType(type) {}
    // Both parts must agree: None with the flag set still counts as not playing.
    bool IsPlayingMiniGame() const { return _miniGameType != MiniGameType::None && _isPlaying; }
    MiniGameType Type() const { return _miniGameType; }
    bool operator==(const MiniGameState&) const = default;

private:
    bool _isPlaying = false;
    MiniGameType _miniGameType = MiniGameType::None;
};

}  // namespace CollectiblesLand::Scripts
