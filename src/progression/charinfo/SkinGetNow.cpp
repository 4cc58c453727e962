/*
 * Decides whether a locked species can show a price, and carries out its purchase as an evolution.
 * Both entry points take the price from CharacterManager and test it with ValidPrice. Buy checks
 * ownership, price, readiness to evolve and balance in that order, then passes the payment along
 * as a callback, so it never subtracts money by itself.
 */
#include "progression/charinfo/SkinGetNow.h"

#include "core/Logger.h"
#include "core/Services.h"
#include "core/data/CharacterCollection.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "pet/CharacterManager.h"
#include "ui/IToastService.h"

using CustomLogger::Logger;
using Data::MoneyType;
using Data::StaticData;

namespace CharInfoUI {

namespace {
// A zero or negative amount must fail here, because the balance check in Buy would let it through.
bool ValidPrice(const std::pair<MoneyType, int>& price) {
    return (price.first == MoneyType::Coin || price.first == MoneyType::Gem) && price.second > 0;
}
}  // namespace

bool SkinGetNow::Offered(CharacterType species) {
    auto* pets = CharacterManager::Instance();
    if (!pets || StaticData::CharacterCollection().IsCharacterUnlocked(species)) return false;
    if (!pets->GetEnableGetNow(species)) return false;
    if (!ValidPrice(pets->GetCharacterPrice(species))) {
        Logger::LogError("The get-now price of " + std::string(CharacterTypeName(species)) +
                         " is not a currency and a positive amount; the button stays hidden");
        return false;
    }
    return true;
}

SkinGetNow::Result SkinGetNow::Buy(CharacterType species) {
    if (StaticData::CharacterCollection().IsCharacterUnlocked(species)) {
        Logger::LogError("이미 보유한 캐릭터입니다 : " + std::string(CharacterTypeName(species)));
        return Result::AlreadyUnlocked;
    }
    auto& toast = core::Services::Get<ui::IToastService>();
    auto* pets = CharacterManager::Instance();
    if (!pets) return Result::Refused;
    const auto price = pets->GetCharacterPrice(species);
    if (!ValidPrice(price)) {
        Logger::LogError("No valid get-now price for " + std::string(CharacterTypeName(species)));
        return Result::NoPrice;
    }
    // Asleep, already evolving, or no pet to evolve: refused before any payment.
    if (!pets->CheckEvolutionRequest(false, species, true).Accepted()) {
        toast.ShowToast("cant_evolve");
        return Result::Refused;
    }
    auto& player = StaticData::Player();
    // ValidPrice has left only coin and gem, so anything that is not coin is gem.
    const int have = price.first == MoneyType::Coin ? player.GetCoin() : player.GetGem();
    if (have < price.second) {
        toast.ShowToast(price.first == MoneyType::Coin ? "not_enough_coin" : "not_enough_gem");
        return Result::NotEnoughMoney;
    }
    // The price is captured by value, so the amount paid is the amount checked above. The callback
    // fetches the player again and its result tells whether the payment succeeded; the earlier
    // balance check exists to give a shortage its own message.
    const bool started = pets->StartEvolutionIfReady(false, species, true, [price] {
        auto& p = StaticData::Player();
        return price.first == MoneyType::Coin ? p.TrySubtractCoin(price.second)
                                              : p.TrySubtractGem(price.second);
    });
    if (!started) {
        toast.ShowToast("cant_evolve");
        return Result::Refused;
    }
    return Result::Started;
}

}  // namespace CharInfoUI
