#pragma once
#include <string_view>

#include "core/data/ISavable.h"
#include "platform/engine/DateTime.h"

enum class RewardPackType { GiftBox = 0, CoinPack = 1, GemPack = 2 };

namespace AdReward {

// The daily allowance of reward packs (save id "AdRewardData"): how many are left today, which kind
// comes next and when the next may appear.
class AdRewardData : public core::Savable<AdRewardData> {
public:
    static constexpr std::string_view TypeName = "AdReward.AdRewardData";
    static constexpr std::string_view SaveId = "AdRewardData";

    engine::DateTime LastInit{0, engine::DateTimeKind::Local};
    int RewardCount = 0;
    RewardPackType CurRewardPackType = RewardPackType::GiftBox;
    engine::DateTime NextRewardTime{0, engine::DateTimeKind::Utc};
    float RewardInterval = 0;

    template <class V>
    void VisitFields(V& v) {
        v("LastInit", LastInit);
        v("RewardCount", RewardCount);
        v("CurRewardPackType", CurRewardPackType);
        v("NextRewardTime", NextRewardTime);
        v("RewardInterval", RewardInterval);
    }

    // New game: 15 packs, a gift box first, the first one due now.
    void Init() override;
    // The pause after a claim comes from the common value "reward_pack_interval".
    void OnLoaded() override;

    static constexpr int kRewardCountPerDay = 15;

    // Once the day has turned since LastInit: 15 packs again, a gift box next, due at once. Saves.
    // True when it reset.
    bool CheckResetAdRewardCount();
    bool CanSpawnRewardPack() const { return RewardCount > 0; }
    // One pack fewer (never below none), saved.
    void SubRewardPackCount();
    // The next pack no sooner than RewardInterval seconds from now, saved.
    void SaveNextRewardTime();
    // Gift box, coin bag, gem bag, gift box, ...; saved.
    void SaveNextRewardType();
};

}  // namespace AdReward
