/*
 * Builds one level's reward list by handing its reward text to the rewards service.
 */
#include "core/data/LevelRewards.h"

#include "core/Logger.h"
#include "core/Services.h"
#include "core/services/IRewards.h"

namespace Data {

LevelRewards::LevelRewards(const std::string& rewards) {
    Rewards = core::Services::Get<core::IRewards>().CreateLevelRewards(rewards);
}

}  // namespace Data
