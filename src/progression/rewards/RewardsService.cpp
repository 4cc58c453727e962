/*
 * Reads a level's reward text into reward objects and grants them one at a time. The parser splits
 * the text into keys and counts, food ids are checked against the food table, and RewardFactory
 * makes the object that Grant later pays out.
 */
#include "progression/rewards/RewardsService.h"

#include <exception>

#include "core/Logger.h"
#include "core/data/DataTableLoader.h"
#include "core/data/tables/FoodInfo.h"
#include "progression/rewards/AbstractReward.h"
#include "progression/rewards/ItemParser.h"
#include "progression/rewards/RewardFactory.h"

namespace progression {

namespace {

// Without the food table every food id passes; granting it then logs an unknown id.
bool KnownFood(const std::string& id) {
    auto* loader = DataTableLoader::Instance();
    const auto* foods = loader ? loader->GetDataAsDict<FoodInfo>() : nullptr;
    return !foods || foods->contains(id);
}

}  // namespace

std::vector<Data::LevelRewardItem> RewardsService::CreateLevelRewards(const std::string& rewardsText) {
    std::vector<Data::LevelRewardItem> items;
    for (const auto& [type, count] : ItemParser::ParseItems(rewardsText)) {
        // Checked before the factory is called, because the factory takes any food sub-type and
        // would not throw for an unknown one.
        if (type.Type == "food" && !KnownFood(type.SubType)) {
            CustomLogger::Logger::LogWarning("Rewards: unknown food id \"" + type.SubType + "\" in \"" +
                                             rewardsText + "\"; entry skipped");
            continue;
        }
        // The try covers a single entry, so a key the factory rejects costs only itself: with
        // three entries and a bad second one, the first and third are still returned.
        try {
            items.push_back({type.Type, type.SubType, RewardFactory::CreateReward(type, count)});
        } catch (const std::exception& e) {
            CustomLogger::Logger::LogWarning(std::string("Rewards: ") + e.what() + " in \"" + rewardsText +
                                             "\"; entry skipped");
        }
    }
    return items;
}

void RewardsService::Grant(const Data::LevelRewardItem& item, int multiplier) {
    if (item.reward) item.reward->Get(multiplier);
}

}  // namespace progression
