#pragma once
#include <map>
#include <memory>

#include "core/data/tables/CharacterType.h"
#include "minigames/island/MiniGameType.h"
#include "platform/engine/Component.h"
#include "platform/engine/TimeSpan.h"
#include "platform/engine/rx/ReactiveProperty.h"

namespace engine {
class Sprite;
}

namespace CollectiblesLand::Scripts {

struct CharThumbnail {
    std::shared_ptr<engine::Sprite> normalSprite;
    std::shared_ptr<engine::Sprite> failSprite;
};

// The island's mini-game status: whether hide-and-seek may be played (its interval since the last
// finished game), whether one is being played, and the top bar's mini-game button that shows both.
class ClMiniGames : public engine::Component {
public:
    std::map<CharacterType, CharThumbnail> charThumbnails;

    // The common value "minigame_interval" in seconds. A text that is not a number is logged once and
    // counts as 0 (always playable) rather than stopping the island.
    static int MiniGameIntervalSeconds();
    static engine::TimeSpan MiniGameInterval() {
        return engine::TimeSpan::FromSeconds(MiniGameIntervalSeconds());
    }
    static bool IsPlayableMiniGame();

    // The playable flag at once, then each change (tested once per frame).
    engine::rx::Subscription IsPlayableSubscribe(std::function<void(const bool&)> action);
    engine::rx::Subscription Subscribe(std::function<void(const MiniGameState&)> action);
    void ChangeState(const MiniGameState& state) { _state.SetValue(state); }
    const MiniGameState& State() const { return _state.Value(); }
    // The face of a species, the normal one when the species has none of its own.
    CharThumbnail ThumbnailOf(CharacterType type) const;

    void Awake() override;
    void Update() override;

private:
    void UpdateUI(bool playable);

    engine::rx::ReactiveProperty<MiniGameState> _state{MiniGameState(MiniGameType::None, false)};
    engine::rx::ReactiveProperty<bool> _isPlayable{false};
    engine::rx::Subscription _playableSubscription;
};

}  // namespace CollectiblesLand::Scripts
