#pragma once
#include <functional>
#include <map>
#include <string_view>

#include "core/data/ISavable.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/rx/ReactiveProperty.h"
#include "platform/engine/rx/Subscription.h"

namespace DailyReward {

enum class DailyRewardKey { None = -1, DailyCoin = 0, DailyGem = 1 };

// One daily reward: whether it can be claimed now and when it was last reset or claimed.
struct DailyRewardItem {
    DailyRewardKey key = DailyRewardKey::None;
    engine::rx::ReactiveProperty<bool> isGetableReward{true};
    engine::DateTime lastResetDate{0, engine::DateTimeKind::Local};

    template <class V>
    void VisitFields(V& v) {
        v("key", key);
        v("isGetableReward", isGetableReward);
        v("lastResetDate", lastResetDate);
    }
};

// The daily coin and gem rewards (save id "DailyResetSaveData"): each is claimable once per day, the
// day turning at 07:00 local time.
class DailyRewardSaveData : public core::Savable<DailyRewardSaveData> {
public:
    static constexpr std::string_view TypeName = "DailyReward.DailyRewardSaveData";
    static constexpr std::string_view SaveId = "DailyResetSaveData";

    std::map<DailyRewardKey, DailyRewardItem> dailyRewardDict;

    template <class V>
    void VisitFields(V& v) {
        v("dailyRewardDict", dailyRewardDict);
    }

    void Init() override {}
    void OnLoaded() override {}

    // Made with its initial values, without saving, the first time a key is asked for.
    DailyRewardItem& GetOrCreateDailyRewardItem(DailyRewardKey key) {
        auto [it, added] = dailyRewardDict.try_emplace(key);
        if (added) it->second.key = key;
        return it->second;
    }

    // Every item whose day has turned since its stamp is claimable again and stamped now; one save
    // when any changed. True when any changed.
    bool CheckResetItems();
    // The claim: not claimable until the next 07:00, stamped now, saved.
    void OnRewardReceived(DailyRewardKey key);
    // Calls action at once with the claimable state and again on each change.
    engine::rx::Subscription SubscribeIsGettable(DailyRewardKey key, std::function<void(bool)> action);
};

}  // namespace DailyReward
