/*
 * Reopens daily rewards once their reset time has passed and closes them when claimed. Both steps
 * stamp lastResetDate, from which the next reset time is derived; a claimed reward stays closed
 * until CheckResetItems is called after that time.
 */
#include "core/data/DailyRewardSaveData.h"

#include <string>

#include "core/ExtendClass.h"
#include "core/data/SaveNLoadManager.h"
#include "platform/engine/Clock.h"

namespace DailyReward {

bool DailyRewardSaveData::CheckResetItems() {
    const engine::DateTime now = engine::Clock::Now();
    bool changed = false;
    for (auto& [key, item] : dailyRewardDict) {
        // A reward claimed on Monday at 09:00 is skipped until Tuesday 07:00, when the two times
        // are equal and it reopens.
        if (core::ExtendClass::GetResetDateTime(item.lastResetDate) > now) continue;
        item.isGetableReward.SetValue(true);
        item.lastResetDate = now;
        changed = true;
    }
    if (changed) SaveNLoadManager::SaveDataToLocal(std::string(SaveId));
    return changed;
}

void DailyRewardSaveData::OnRewardReceived(DailyRewardKey key) {
    DailyRewardItem& item = GetOrCreateDailyRewardItem(key);
    item.isGetableReward.SetValue(false);
    item.lastResetDate = engine::Clock::Now();
    SaveNLoadManager::SaveDataToLocal(std::string(SaveId));
}

engine::rx::Subscription DailyRewardSaveData::SubscribeIsGettable(DailyRewardKey key,
                                                                  std::function<void(bool)> action) {
    // Subscribing creates a missing item, which starts out claimable.
    return GetOrCreateDailyRewardItem(key).isGetableReward.Subscribe(
        [action = std::move(action)](const bool& gettable) { action(gettable); });
}

}  // namespace DailyReward
