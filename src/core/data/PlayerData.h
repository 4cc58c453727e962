#pragma once
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "core/data/ISavable.h"
#include "core/data/LevelRewards.h"
#include "core/data/SaveWithDelay.h"
#include "platform/engine/rx/ReactiveProperty.h"
#include "platform/engine/rx/Subscription.h"

namespace Data {

// The player (save id "PlayerSaveData"): coins, gems, the player level and its experience.
class PlayerData : public core::Savable<PlayerData> {
public:
    static constexpr std::string_view TypeName = "Data.PlayerData";
    static constexpr std::string_view SaveId = "PlayerSaveData";

    PlayerData() = default;
    PlayerData(PlayerData&&) = default;
    PlayerData& operator=(PlayerData&&) = default;

    // Stored.
    engine::rx::ReactiveProperty<int> coin{0};
    engine::rx::ReactiveProperty<int> gem{0};
    engine::rx::ReactiveProperty<int> level{0};
    engine::rx::ReactiveProperty<int> exp{0};
    // The highest level whose rewards are paid; every level above it, up to the present one, is pending.
    // 0 only in a record saved before the field existed, which counts its present level as settled.
    int settledLevel = 0;

    template <class V>
    void VisitFields(V& v) {
        v("coin", coin);
        v("gem", gem);
        v("level", level);
        v("exp", exp);
        v("settledLevel", settledLevel);
    }

    // New game: 2000 coins, 60 gems, level 1, no experience.
    void Init() override;
    // Every change of coins or gems saves at once (the first, immediate notification too); builds the
    // level table from the player-level table.
    void OnLoaded() override;

    int GetCoin() const { return coin.Value(); }
    int GetGem() const { return gem.Value(); }
    // Unchecked, except that a balance stops at the ends of the 32-bit range instead of wrapping.
    void AddCoin(int value) { coin.SetValue(SaturatedSum(coin.Value(), value)); }
    void AddGem(int value) { gem.SetValue(SaturatedSum(gem.Value(), value)); }
    void SetCoin(int value) { coin.SetValue(value < 0 ? 0 : value); }
    void SetGem(int value) { gem.SetValue(value < 0 ? 0 : value); }
    bool TrySubtractCoin(int value);
    bool TrySubtractGem(int value);
    engine::rx::Subscription SubscribeCoin(std::function<void(const int&)> action) const;
    engine::rx::Subscription SubscribeGem(std::function<void(const int&)> action) const;

    int GetLevel() const { return level.Value(); }
    // The experience needed to leave the current level.
    int GetNeedExp() const;
    // Adds experience, levels up while the need is met (below the highest level), stops at a full bar at
    // the highest level, and saves 0.5 s later.
    void AddExp(int amount);
    void IncreaseLevel() { level.SetValue(level.Value() + 1); }
    int GetMaxLevel() const { return _maxLevel; }

    // The lowest level whose rewards are not paid yet; none (0) when every level reached is settled.
    int LowestPendingLevel() const;
    // The rewards of a level; an empty set for a level without rewards.
    const LevelRewards& GetLevelRewards(int level) const;
    // Pays the rewards of the lowest pending level multiplier times and settles it; false, paying
    // nothing, for any other level. Its foods go first (they save in their own record), then its coins
    // and gems and the settled mark together in one write of this record, so a failure between the two
    // writes can at most pay a food twice, never coins or gems.
    bool ClaimLevelRewards(int level, int multiplier);

    // While a batch is open the changes of coins and gems are written once, when the last batch closes.
    class Batch {
    public:
        explicit Batch(PlayerData& player);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PlayerData& _player;
    };

    // (level, exp) at once and after every change of either.
    engine::rx::Subscription SubscribeLevelNExp(std::function<void(int level, int exp)> action) const;
    // The new level and its rewards (nullptr when the level has none) on every rise of the level.
    engine::rx::Subscription SubscribeLevelUpEvent(
        std::function<void(int level, const LevelRewards* rewards)> action) const;

private:
    static int SaturatedSum(int a, int b);
    void SaveNowOrInBatch();

    std::vector<int> _expToNextLevel;
    int _batchDepth = 0;
    bool _batchDirty = false;
    std::map<int, LevelRewards> _levelRewards;
    int _maxLevel = 0;
    ::SaveWithDelay _saveWithDelay;
    std::vector<engine::rx::Subscription> _subscriptions;
};

}  // namespace Data
