/*
 * Carries out what a tap on a costume does to the saved record. An owned item is put on or taken
 * off at once, while an item not yet owned leads to a yes/no question whose yes runs Purchase.
 * Purchase takes the money first and then records the item as owned and worn, so a refused payment
 * leaves the record as it was.
 */
#include "progression/costumes/CostumeShop.h"

#include "core/ExtendClass.h"
#include "core/Logger.h"
#include "core/Services.h"
#include "core/data/CharCustomizingSaveData.h"
#include "core/data/CharacterCollection.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "ui/IToastService.h"
#include "ui/PopupManager.h"
#include "ui/PopupYesNo.h"

using CustomLogger::Logger;
using Data::MoneyType;
using Data::StaticData;

namespace CharacterCustomizing {

CostumeShop::Result CostumeShop::OnTapItem(CharacterType species, const ItemPtr& item) {
    if (!item) return Result::BadPrice;
    if (!StaticData::CharacterCollection().IsCharacterUnlocked(species)) {
        Logger::LogError("캐릭터가 잠겨있습니다");
        return Result::Locked;
    }
    auto& record = StaticData::CharCustomizingData();
    // Ownership decides the path. For an owned item the tap is a toggle: worn comes off, and not
    // worn goes into its slot.
    if (record.HasItem(species, item->ItemName())) {
        if (record.ExistEquipItem(species, item->GetEquipType(), item->ItemName())) {
            record.RemoveEquipData(species, item->GetEquipType());
            return Result::TakenOff;
        }
        record.SetEquipData(species, item->GetEquipType(), item->ItemName());
        return Result::Worn;
    }
    auto* popups = PopupManager::Instance();
    if (!popups) return Result::Asked;
    const auto icon = item->GetMoneyType() == MoneyType::Coin
                          ? PopupYesNo::YesNoSetting::YesIconSetting::MainCoinDefaultSetting()
                          : PopupYesNo::YesNoSetting::YesIconSetting::MainGemDefaultSetting();
    PopupYesNo::YesNoSetting setting(
        Localization::Extend::ToLocalize("buy_customizing_item",
                                         Localization::Extend::ToLocalize(item->ItemName())),
        [species, item] { Purchase(species, item); }, {}, ExtendClass::ToNumber(item->Price()), std::nullopt,
        /*hidePopupOnClickDim=*/true, /*visibleNoButton=*/false, icon);
    popups->ShowYesNo(setting);
    return Result::Asked;
}

CostumeShop::Result CostumeShop::Purchase(CharacterType species, const ItemPtr& item) {
    if (!item) return Result::BadPrice;
    auto& record = StaticData::CharCustomizingData();
    // Ownership is tested again here, ahead of the payment, so a second yes for the same item
    // costs nothing.
    if (record.HasItem(species, item->ItemName())) {
        Logger::LogError("이미 가지고 있는 아이템입니다");
        return Result::AlreadyOwned;
    }
    if (item->Price() < 0) {
        Logger::LogError("A costume with a negative price cannot be sold: " + item->ItemName());
        return Result::BadPrice;
    }
    auto& toast = core::Services::Get<ui::IToastService>();
    auto& player = StaticData::Player();
    // Only the check for the item's own currency subtracts anything. An item with MoneyType::None
    // passes both checks and goes straight to being recorded.
    if (item->GetMoneyType() == MoneyType::Coin && !player.TrySubtractCoin(item->Price())) {
        toast.ShowToast("not_enough_coin");
        return Result::NotEnoughMoney;
    }
    if (item->GetMoneyType() == MoneyType::Gem && !player.TrySubtractGem(item->Price())) {
        toast.ShowToast("not_enough_gem");
        return Result::NotEnoughMoney;
    }
    toast.ShowToast("purchase_success_item", Localization::Extend::ToLocalize(item->ItemName()));
    if (!record.AddPurchasedItem(species, item->ItemName()))
        Logger::LogError("아이템을 이미 가지고 있습니다.");
    // Comes after the item is added, so the slot is given an item the player already owns.
    record.SetEquipData(species, item->GetEquipType(), item->ItemName());
    return Result::Bought;
}

}  // namespace CharacterCustomizing
