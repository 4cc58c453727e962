#pragma once
#include <string>
#include <vector>

#include "core/services/IRewards.h"

namespace progression {

// The reward model as the player record uses it: a level's reward text read into rewards, and one
// reward granted.
class RewardsService : public core::IRewards {
public:
    // One reward per key of the text, in text order. An entry no reward kind answers (an unknown type
    // or subtype, a food the food table does not list) is skipped with a log line; nothing throws.
    std::vector<Data::LevelRewardItem> CreateLevelRewards(const std::string& rewardsText) override;
    void Grant(const Data::LevelRewardItem& item, int multiplier) override;
};

}  // namespace progression
