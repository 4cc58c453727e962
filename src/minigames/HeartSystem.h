#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Heart;

// A game's row of lives. The row is given once when the game is built and must hold a heart.
class HeartSystem : public engine::Component {
public:
    // Throws std::invalid_argument for an empty row or a missing heart.
    void SetHearts(std::vector<Heart*> hearts);
    const std::vector<engine::Ref<Heart>>& Hearts() const { return _hearts; }

    // Every heart full again.
    void InitHeart();
    // Loses the last full heart; true while hearts remain. The last one runs the all-lost action once;
    // on an empty row nothing changes and false comes back.
    bool DecreaseHeart();
    int GetHeartCount() const { return currentHearts; }
    void SetOnAllHeartsLostAction(std::function<void()> action) { onAllHeartsLost = std::move(action); }

private:
    std::vector<engine::Ref<Heart>> _hearts;
    int currentHearts = 0;
    std::function<void()> onAllHeartsLost;
};
