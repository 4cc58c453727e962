/*
 * Turns a parsed reward key into a reward object and pays it out. The factory picks the kind from
 * type and sub-type; the object then supplies an icon through UITextureLoader and, on Get, credits
 * the player's record with quantity times multiplier. Coins and gems also play a flying effect and
 * a sound after the record is credited.
 */
#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>

#include "core/MoneyType.h"
#include "core/audio/PlayUISound.h"
#include "core/data/FoodData.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "progression/rewards/AbstractReward.h"
#include "progression/rewards/RewardFactory.h"
#include "ui/UIManager.h"
#include "ui/UITextureLoader.h"

namespace {

// Gives null while no texture loader exists, so callers must cope with a reward that has no icon.
std::shared_ptr<engine::Sprite> PriceSprite(const char* type) {
    auto* loader = UITextureLoader::Instance();
    return loader ? loader->GetPriceSprite(type) : nullptr;
}
std::shared_ptr<engine::Sprite> NamedSprite(const std::string& name) {
    auto* loader = UITextureLoader::Instance();
    return loader ? loader->GetSprite(name) : nullptr;
}

// The effect flies from the middle of the effect canvas to the top bar's counter.
void PlayMoney(int amount, Data::MoneyType type) {
    if (auto* ui = UIManager::Instance()) ui->PlayMoneyEffectInCanvas({0.f, 0.f}, amount, nullptr, type);
    core::PlayUISound(type == Data::MoneyType::Gem ? UIAudioType::Gem : UIAudioType::Coin);
}

}  // namespace

int AbstractReward::Amount(int multiplier) const {
    // The product is formed in 64 bits and then clamped: 2,000,000,000 times 3 gives
    // 6,000,000,000, which becomes 2,147,483,647 instead of overflowing int.
    const std::int64_t amount = static_cast<std::int64_t>(_quantity) * multiplier;
    return static_cast<int>(std::clamp<std::int64_t>(amount, INT_MIN, INT_MAX));
}

std::shared_ptr<engine::Sprite> CoinReward::Icon() const {
    return PriceSprite("coin");
}
void CoinReward::Get(int multiplier) const {
    const int amount = Amount(multiplier);
    // A zero or negative amount stops here, so it neither lowers the balance nor plays an effect
    // for nothing.
    if (amount <= 0) return;
    Data::StaticData::Player().AddCoin(amount);
    PlayMoney(amount, Data::MoneyType::Coin);
}

std::shared_ptr<engine::Sprite> GemReward::Icon() const {
    return PriceSprite("gem");
}
void GemReward::Get(int multiplier) const {
    const int amount = Amount(multiplier);
    if (amount <= 0) return;
    Data::StaticData::Player().AddGem(amount);
    PlayMoney(amount, Data::MoneyType::Gem);
}

std::shared_ptr<engine::Sprite> FoodReward::Icon() const {
    return NamedSprite(Key());
}
// The one key serves both as the food's id in the record and as the name of its sprite.
void FoodReward::Get(int multiplier) const {
    Data::StaticData::Food().AddFood(Key(), Amount(multiplier));
}

std::shared_ptr<engine::Sprite> CollectibleItemReward::Icon() const {
    return NamedSprite("boxblue");
}

std::shared_ptr<AbstractReward> RewardFactory::CreateReward(const ItemParser::ItemType& itemType,
                                                            int quantity) {
    if (itemType.Type == "collectibles") {
        if (itemType.SubType == "item") return std::make_shared<CollectibleItemReward>(quantity);
        throw std::invalid_argument("Invalid collectible item sub-type.");
    }
    if (itemType.Type == "money") {
        if (itemType.SubType == "coin") return std::make_shared<CoinReward>(quantity);
        if (itemType.SubType == "gem") return std::make_shared<GemReward>(quantity);
        throw std::invalid_argument("Invalid money sub-type.");
    }
    // Every food sub-type is accepted at this point; RewardsService checks the id against the food
    // table before it calls the factory.
    if (itemType.Type == "food") return std::make_shared<FoodReward>(itemType.SubType, quantity);
    throw std::invalid_argument("Invalid reward type : " + itemType.Type);
}
