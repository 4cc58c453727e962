/*
 * Changes one reward record and writes it to local storage after each step, so the count, the next
 * pack kind and the due time outlast a restart. Init and the daily reset give the same starting
 * values, but only the reset saves by itself.
 */
#include "core/data/AdRewardData.h"

#include <string>

#include "core/ExtendClass.h"
#include "core/Logger.h"
#include "core/data/SaveNLoadManager.h"
#include "platform/engine/Clock.h"

namespace AdReward {

namespace {
void Save() {
    SaveNLoadManager::SaveDataToLocal(std::string(AdRewardData::SaveId));
}
}  // namespace

void AdRewardData::Init() {
    LastInit = engine::Clock::Now();
    RewardCount = kRewardCountPerDay;
    CurRewardPackType = RewardPackType::GiftBox;
    NextRewardTime = engine::Clock::UtcNow();
}

void AdRewardData::OnLoaded() {
    RewardInterval = core::ExtendClass::ToFloat(core::ExtendClass::ToCommon("reward_pack_interval"));
}

bool AdRewardData::CheckResetAdRewardCount() {
    // A current time equal to the reset moment already counts as the new day. LastInit is compared
    // in local time, while NextRewardTime is kept in UTC.
    if (core::ExtendClass::GetResetDateTime(LastInit) > engine::Clock::Now()) return false;
    RewardCount = kRewardCountPerDay;
    // Moving LastInit on stops the next call from refilling the count again on the same day.
    LastInit = engine::Clock::Now();
    NextRewardTime = engine::Clock::UtcNow();
    CurRewardPackType = RewardPackType::GiftBox;
    Save();
    return true;
}

void AdRewardData::SubRewardPackCount() {
    // At zero the count stays put, but the record is still saved.
    if (RewardCount > 0) --RewardCount;
    Save();
    CustomLogger::Logger::Log("remain reward count : " + std::to_string(RewardCount));
}

void AdRewardData::SaveNextRewardTime() {
    NextRewardTime = engine::Clock::UtcNow().AddSeconds(RewardInterval);
    Save();
}

void AdRewardData::SaveNextRewardType() {
    switch (CurRewardPackType) {
        case RewardPackType::GiftBox:
            CurRewardPackType = RewardPackType::CoinPack;
            break;
        case RewardPackType::CoinPack:
            CurRewardPackType = RewardPackType::GemPack;
            break;
        case RewardPackType::GemPack:
            CurRewardPackType = RewardPackType::GiftBox;
            break;
    }
    Save();
}

}  // namespace AdReward
