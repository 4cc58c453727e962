#pragma once
#include <string>
#include <vector>

#include "core/data/LevelRewardItem.h"

namespace Data {

// The rewards of one player level, one per reward item type, made from the level's reward text.
class LevelRewards {
public:
    LevelRewards() = default;
    explicit LevelRewards(const std::string& rewards);

    std::vector<LevelRewardItem> Rewards;
};

}  // namespace Data
