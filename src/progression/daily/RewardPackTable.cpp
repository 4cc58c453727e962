/*
 * Reads the weighted amount lists of the packs, answers which kinds can be used, and carries out
 * the two steps of a claim. Load fills one shared Lists state, and the lookups return pointers
 * into it, or null for a list that could not be read. A claim first awaits AskPackPlacement and,
 * once granted, calls PayPack, which draws an amount, credits it and moves the daily allowance on.
 * Load has to run first, since until then every lookup finds an empty list.
 */
#include "progression/daily/RewardPackTable.h"

#include <algorithm>
#include <exception>

#include "core/ExtendClass.h"
#include "core/Logger.h"
#include "core/RandomUtil.h"
#include "core/Services.h"
#include "core/audio/PlayUISound.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "platform/engine/StaticState.h"
#include "ui/UIManager.h"

namespace progression {

namespace {
// An empty optional means the list is unusable; loaded tells whether reading was attempted at all.
struct Lists {
    bool loaded = false;
    std::optional<WeightedAmounts> coinBag, gemBag, giftCoins, giftGems;
};
Lists& State() {
    static Lists lists;
    return lists;
}
// Registers the reset during static initialisation. Nothing reads the constant, hence
// maybe_unused.
[[maybe_unused]] const bool kReset =
    engine::StaticState::Register("RewardPackTable", [] { RewardPackTable::ResetForTests(); });

std::vector<int> Integers(const std::string& text) {
    std::vector<int> values;
    std::size_t start = 0;
    // The bound is inclusive so that the piece after a final comma is read too: "10,20" gives two
    // pieces, "10," gives "10" and an empty piece, and an empty text gives one empty piece. Empty
    // pieces go to ToInt like the others.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string::npos ? text.size() : comma;
        values.push_back(core::ExtendClass::ToInt(std::string_view(text).substr(start, end - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return values;
}
}  // namespace

int WeightedAmounts::Pick() const {
    return core::RandomUtil::SelectRandomWithWeight(amounts, weights);
}

int WeightedAmounts::Largest() const {
    // max_element returns end() for an empty list, which must not be dereferenced.
    return amounts.empty() ? 0 : *std::max_element(amounts.begin(), amounts.end());
}

std::optional<WeightedAmounts> RewardPackTable::Parse(const std::string& amountKey,
                                                      const std::string& weightKey) {
    WeightedAmounts lists;
    // Covers both the lookup of the texts and their conversion, so one bad entry costs this pair
    // of lists and not the whole load.
    try {
        lists.amounts = Integers(core::ExtendClass::ToCommon(amountKey));
        lists.weights = Integers(core::ExtendClass::ToCommon(weightKey));
    } catch (const std::exception& e) {
        CustomLogger::Logger::LogError(amountKey + " / " + weightKey + ": " + e.what());
        return std::nullopt;
    }
    // Weights belong to amounts by position, so lists of different length cannot be paired.
    if (lists.amounts.size() != lists.weights.size()) {
        CustomLogger::Logger::LogError(amountKey + " / " + weightKey +
                                       ": The array and weights must have the same length.");
        return std::nullopt;
    }
    return lists;
}

void RewardPackTable::Load() {
    Lists& s = State();
    s.coinBag = Parse("reward_pack_coin_amount", "reward_pack_coin_weight");
    s.gemBag = Parse("reward_pack_gem_amount", "reward_pack_gem_weight");
    s.giftCoins = Parse("giftbox_get_coin_amount", "giftbox_get_coin_weight");
    s.giftGems = Parse("giftbox_get_gem_amount", "giftbox_get_gem_weight");
    // Set even when some lists failed: it means the reading is done, and IsUsable tells the kinds
    // apart.
    s.loaded = true;
}

bool RewardPackTable::IsLoaded() {
    return State().loaded;
}

bool RewardPackTable::IsUsable(RewardPackType type) {
    const Lists& s = State();
    switch (type) {
        case RewardPackType::GiftBox:
            return s.giftCoins && s.giftGems;
        case RewardPackType::CoinPack:
            return s.coinBag.has_value();
        case RewardPackType::GemPack:
            return s.gemBag.has_value();
    }
    return false;
}

// Null for the gift box as well, whose two lists have their own lookups. The pointer refers to the
// shared state, so it must not be kept across another Load or a reset.
const WeightedAmounts* RewardPackTable::BagAmounts(RewardPackType type) {
    const Lists& s = State();
    if (type == RewardPackType::CoinPack) return s.coinBag ? &*s.coinBag : nullptr;
    if (type == RewardPackType::GemPack) return s.gemBag ? &*s.gemBag : nullptr;
    return nullptr;
}

const WeightedAmounts* RewardPackTable::GiftBoxCoins() {
    return State().giftCoins ? &*State().giftCoins : nullptr;
}

const WeightedAmounts* RewardPackTable::GiftBoxGems() {
    return State().giftGems ? &*State().giftGems : nullptr;
}

void RewardPackTable::ResetForTests() {
    State() = Lists{};
}

engine::Task<bool> AskPackPlacement(core::AdPlacement placement) {
    try {
        // Awaited inside the try, so a failure while the ad is running is caught as well as one on
        // starting it.
        co_return co_await core::Services::Get<core::IAds>().ShowAd(placement);
    } catch (const std::exception& e) {
        CustomLogger::Logger::LogError(std::string("reward pack placement: ") + e.what());
    }
    co_return false;
}

void PayPack(const WeightedAmounts* amounts, Data::MoneyType type, glm::vec3 packPosition, bool giftBox) {
    // The effect starts a little above the pack.
    constexpr float kEffectRise = 0.075f;
    try {
        if (amounts) {
            // Drawn once and used for both the credit and the effect, so the number shown is the
            // number paid. The credit comes first: if the effect or sound then throws, the player
            // keeps the money.
            const int amount = amounts->Pick();
            if (type == Data::MoneyType::Gem)
                Data::StaticData::Player().AddGem(amount);
            else
                Data::StaticData::Player().AddCoin(amount);
            if (auto* ui = UIManager::Instance())
                ui->PlayMoneyEffect(packPosition + glm::vec3(0.f, kEffectRise, 0.f), amount, false, nullptr,
                                    type);
            core::PlayUISound(UIAudioType::Coin);
            if (giftBox) core::PlayUISound(UIAudioType::BoxOpen);
        }
    } catch (const std::exception& e) {
        CustomLogger::Logger::LogError(std::string("reward pack claim: ") + e.what());
    }
    // Outside the try, so it also runs after a caught error or with null amounts.
    auto& allowance = Data::StaticData::AdRewardData();
    allowance.SubRewardPackCount();
    allowance.SaveNextRewardType();
    allowance.SaveNextRewardTime();
}

}  // namespace progression
