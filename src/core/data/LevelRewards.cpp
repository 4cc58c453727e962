#include "core/data/LevelRewards.h"

#include "core/Logger.h"
#include "core/Seams.h"

namespace Data {

LevelRewards::LevelRewards(const std::string& rewards) {
    const auto& create = core::Seams::Get().CreateLevelRewards;
    if (!create) {
        CustomLogger::Logger::LogWarning("LevelRewards: the reward parser is not available; \"" + rewards +
                                         "\" gives no rewards");
        return;
    }
    Rewards = create(rewards);
}

}  // namespace Data
