#pragma once
#include <memory>
#include <string>

// One grantable reward; defined by the rewards layer.
class AbstractReward;

namespace Data {

// One reward of a player level: its item type (type and subtype) and the reward that grants it.
struct LevelRewardItem {
    std::string type;
    std::string subtype;
    std::shared_ptr<AbstractReward> reward;
};

}  // namespace Data
