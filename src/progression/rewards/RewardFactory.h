#pragma once
#include <memory>

#include "progression/rewards/AbstractReward.h"
#include "progression/rewards/ItemParser.h"

class RewardFactory {
public:
    // The reward the key names; std::invalid_argument ("Invalid money sub-type.", ...) for a key no
    // reward kind answers.
    static std::shared_ptr<AbstractReward> CreateReward(const ItemParser::ItemType& itemType, int quantity);
};
