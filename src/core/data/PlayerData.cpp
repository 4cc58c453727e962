/*
 * Runs the player's balances, levels and level rewards. Coin and gem changes pass through their
 * reactive values to a save, which an open batch holds back; experience is saved with a delay
 * instead. OnLoaded must run before AddExp can raise a level or rewards can be found, since it
 * builds the needed-experience list and the reward map. Reaching a level pays nothing by itself:
 * settledLevel trails level until ClaimLevelRewards pays the levels in order.
 */
#include "core/data/PlayerData.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "core/Logger.h"
#include "core/Services.h"
#include "core/data/DataTableLoader.h"
#include "core/data/SaveNLoadManager.h"
#include "core/services/IRewards.h"

namespace Data {

void PlayerData::Init() {
    coin = engine::rx::ReactiveProperty<int>(2000);
    gem = engine::rx::ReactiveProperty<int>(60);
    level = engine::rx::ReactiveProperty<int>(1);
    exp = engine::rx::ReactiveProperty<int>(0);
    // Level 1 starts as paid, so the first level that can be claimed is 2.
    settledLevel = 1;
}

void PlayerData::OnLoaded() {
    _subscriptions.clear();
    // Every change is saved; a record just read from its file is not written again, a new game's is
    // written once so the player has a file from the start.
    auto save = [this](const int&) { SaveNowOrInBatch(); };
    // Skip(1) drops the value a subscription delivers at once, so only later changes reach save.
    _subscriptions.push_back(coin.AsObservable().Skip(1).Subscribe(save));
    _subscriptions.push_back(gem.AsObservable().Skip(1).Subscribe(save));
    if (settledLevel <= 0) {
        // Saved before levels kept their settled mark: what was reached then counts as paid.
        CustomLogger::Logger::Log("PlayerData: no settled level in the saved record; level " +
                                  std::to_string(level.Value()) + " counts as settled");
        settledLevel = std::max(1, level.Value());
    }
    if (!SaveNLoadManager::HasLocalFile(std::string(SaveId))) save(coin.Value());

    static const std::vector<PlayerLevelInfo> kNoRows;
    auto* loader = DataTableLoader::Instance();
    const std::vector<PlayerLevelInfo>* table = loader ? loader->GetData<PlayerLevelInfo>() : nullptr;
    if (!table) CustomLogger::Logger::LogWarning("PlayerData: the player-level table is not available");
    const std::vector<PlayerLevelInfo>& rows = table ? *table : kNoRows;
    _maxLevel = 0;
    for (const auto& row : rows) _maxLevel = std::max(_maxLevel, row.key);
    // The table lists levels 1 to N in order, one row per level.
    _expToNextLevel.assign(static_cast<std::size_t>(_maxLevel), 0);
    // Index i holds level i + 1. Both bounds are needed: with a highest key of 10 but 8 rows, the
    // loop stops after 8 and the last two entries stay 0.
    for (int i = 0; i < _maxLevel && i < static_cast<int>(rows.size()); ++i) {
        const auto& row = rows[static_cast<std::size_t>(i)];
        _expToNextLevel[static_cast<std::size_t>(i)] = row.needExp;
        if (!row.availableRewards) continue;
        // A reward text that cannot be read costs that level its rewards, never the later levels'
        // needed experience.
        try {
            _levelRewards.insert_or_assign(row.key, LevelRewards(row.rewards));
        } catch (const std::exception& e) {
            CustomLogger::Logger::LogException(e);
        }
    }
}

int PlayerData::SaturatedSum(int a, int b) {
    // Adding in 64 bits keeps the sum exact before clamping: 2147483000 + 1000 gives 2147484000,
    // which is returned as 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

void PlayerData::SaveNowOrInBatch() {
    if (_batchDepth > 0) {
        _batchDirty = true;
        return;
    }
    SaveNLoadManager::SaveDataToLocal(std::string(SaveId));
}

PlayerData::Batch::Batch(PlayerData& player) : _player(player) {
    ++_player._batchDepth;
}
PlayerData::Batch::~Batch() {
    // Batches may nest: only the one that brings the depth back to 0 writes, and only if a change
    // was held back.
    if (--_player._batchDepth > 0 || !_player._batchDirty) return;
    _player._batchDirty = false;
    SaveNLoadManager::SaveDataToLocal(std::string(SaveId));
}

int PlayerData::LowestPendingLevel() const {
    // No mark (a record not loaded yet) settles everything, as a record saved before the mark does.
    if (settledLevel <= 0) return 0;
    // With settledLevel 3 and level 5 the answer is 4; once both are 5 it is 0.
    const int next = settledLevel + 1;
    return next <= level.Value() ? next : 0;
}

const LevelRewards& PlayerData::GetLevelRewards(int levelKey) const {
    static const LevelRewards kNone;
    auto it = _levelRewards.find(levelKey);
    return it == _levelRewards.end() ? kNone : it->second;
}

bool PlayerData::ClaimLevelRewards(int levelKey, int multiplier) {
    // LowestPendingLevel returns 0 for nothing pending, so a levelKey of 0 would match it without
    // the first test.
    if (levelKey <= 0 || levelKey != LowestPendingLevel()) return false;
    auto& rewards = core::Services::Get<core::IRewards>();
    const LevelRewards& set = GetLevelRewards(levelKey);
    for (const auto& item : set.Rewards)
        if (item.type == "food") rewards.Grant(item, multiplier);
    Batch batch(*this);
    for (const auto& item : set.Rewards)
        if (item.type != "food") rewards.Grant(item, multiplier);
    settledLevel = levelKey;
    // settledLevel is a plain int that notifies nobody, so the batch is marked by hand; otherwise
    // a level that pays no coins or gems would settle without a save. The write comes when this
    // batch closes on return, or with the outer batch if one is open.
    _batchDirty = true;
    return true;
}

bool PlayerData::TrySubtractCoin(int value) {
    // A balance equal to the value passes and ends at 0.
    if (coin.Value() < value) return false;
    coin.SetValue(coin.Value() - value);
    return true;
}

bool PlayerData::TrySubtractGem(int value) {
    if (gem.Value() < value) return false;
    gem.SetValue(gem.Value() - value);
    return true;
}

engine::rx::Subscription PlayerData::SubscribeCoin(std::function<void(const int&)> action) const {
    return coin.Subscribe(std::move(action));
}
engine::rx::Subscription PlayerData::SubscribeGem(std::function<void(const int&)> action) const {
    return gem.Subscribe(std::move(action));
}

int PlayerData::GetNeedExp() const {
    // Level 1 reads index 0, and a level past the end of the list reads its last entry. The early
    // 0 covers a level below 1 and an empty list.
    const int index = level.Value() - 1;
    if (index < 0 || _expToNextLevel.empty()) return 0;
    return _expToNextLevel[static_cast<std::size_t>(
        std::min<int>(index, static_cast<int>(_expToNextLevel.size()) - 1))];
}

void PlayerData::AddExp(int amount) {
    exp.SetValue(exp.Value() + amount);
    while (level.Value() < _maxLevel && exp.Value() >= GetNeedExp()) {
        // The need belongs to the level being left, so it is subtracted before the level rises.
        // With needs of 100 and 150 for levels 1 and 2, 80 experience plus 200 makes 280, then 180
        // at level 2, then 30 at level 3.
        exp.SetValue(exp.Value() - GetNeedExp());
        IncreaseLevel();
    }
    if (!_expToNextLevel.empty() && exp.Value() >= GetNeedExp()) exp.SetValue(GetNeedExp());
    _saveWithDelay.Save(0.5f, std::string(SaveId));
}

engine::rx::Subscription PlayerData::SubscribeLevelNExp(std::function<void(int, int)> action) const {
    // Both handlers share one action. Its first call is made by hand and both streams skip their
    // initial value, so the starting pair arrives once, not three times.
    auto shared = std::make_shared<std::function<void(int, int)>>(std::move(action));
    (*shared)(level.Value(), exp.Value());
    auto onLevel = level.AsObservable().Skip(1).Subscribe(
        [this, shared](const int&) { (*shared)(level.Value(), exp.Value()); });
    auto onExp = exp.AsObservable().Skip(1).Subscribe(
        [this, shared](const int&) { (*shared)(level.Value(), exp.Value()); });
    auto both = std::make_shared<std::pair<engine::rx::Subscription, engine::rx::Subscription>>(
        std::move(onLevel), std::move(onExp));
    return engine::rx::Subscription([both] {
        both->first.Dispose();
        both->second.Dispose();
    });
}

engine::rx::Subscription PlayerData::SubscribeLevelUpEvent(
    std::function<void(int, const LevelRewards*)> action) const {
    // Pairwise needs two values, so subscribing alone calls nothing. AddExp raises the level one
    // step at a time, so a gain of several levels reports each of them.
    return level.AsObservable().Pairwise().Subscribe(
        [this, action = std::move(action)](const engine::rx::Pair<int>& pair) {
            if (pair.Current <= pair.Previous) return;
            auto it = _levelRewards.find(pair.Current);
            action(pair.Current, it == _levelRewards.end() ? nullptr : &it->second);
        });
}

}  // namespace Data
