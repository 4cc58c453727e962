#include "core/data/AdRewardData.h"

#include "core/ExtendClass.h"
#include "platform/engine/Clock.h"

namespace AdReward {

void AdRewardData::Init() {
    LastInit = engine::Clock::Now();
    RewardCount = 15;
    CurRewardPackType = RewardPackType::GiftBox;
    NextRewardTime = engine::Clock::UtcNow();
}

void AdRewardData::OnLoaded() {
    RewardInterval = core::ExtendClass::ToFloat(core::ExtendClass::ToCommon("reward_pack_interval"));
}

}  // namespace AdReward
