#pragma once
#include <string>

namespace core {

// What the player record reads of one row of the player-level table.
struct PlayerLevelRow {
    int key = 0;  // the level
    int needExp = 0;
    bool availableRewards = false;
    std::string rewards;  // reward text
};

}  // namespace core
