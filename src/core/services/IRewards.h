#pragma once
#include <string>
#include <vector>

#include "core/data/LevelRewardItem.h"

namespace core {

// The reward model of the rewards layer, as the player record needs it.
class IRewards {
public:
    virtual ~IRewards() = default;
    // The rewards of one player level from its reward text, one per item type, in text order.
    // Throws std::runtime_error when the text cannot be read.
    virtual std::vector<Data::LevelRewardItem> CreateLevelRewards(const std::string& rewardsText) = 0;
    // Grants one reward of a level multiplier times (its coins, gems or food, with effect and sound).
    virtual void Grant(const Data::LevelRewardItem& item, int multiplier) = 0;

    // Without the rewards layer a level gives no rewards.
    static IRewards& Null();
};

class NullRewards : public IRewards {
public:
    std::vector<Data::LevelRewardItem> CreateLevelRewards(const std::string& rewardsText) override;
    void Grant(const Data::LevelRewardItem& item, int multiplier) override;
};

}  // namespace core
