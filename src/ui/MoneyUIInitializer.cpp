/*
 * Ties a UIItem's "value" text to the player's coins or gems. Init finds the item, puts the
 * present amount into a counting controller and then subscribes, so later changes run through the
 * same controller. Start does this by itself only when initOnAwake is set; otherwise the owner
 * calls Init.
 */
#include "ui/MoneyUIInitializer.h"

#include <string>

#include "core/ExtendClass.h"
#include "core/Logger.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/AnimatedValueTextController.h"
#include "ui/PopupManager.h"
#include "ui/UIItem.h"
#include "ui/shop/ShopTab.h"

void MoneyUIInitializer::Start() {
    if (!initOnAwake) return;
    Init();
    // Only looked at after initOnAwake has passed: this flag alone wires no click.
    if (!setClickActionOnAwake) return;
    if (UIItem* item = _uiItem.Get())
        item->Clickable(engine::Delegate<void()>(this, &MoneyUIInitializer::OnClick));
    else
        CustomLogger::Logger::LogError("UIItem is null");
}

MoneyUIInitializer* MoneyUIInitializer::Init() {
    if (_isInitialized) return this;
    // Set before the parts are checked, so a later call returns at once even when this one stops
    // at the error below.
    _isInitialized = true;
    _uiItem.Reset(GetGameObject()->GetComponent<UIItem>());
    UIItem* item = _uiItem.Get();
    if (!item || !item->texts.count("value")) {
        CustomLogger::Logger::LogError("UIItem is null");
        return this;
    }
    engine::Text* text = item->GetText("value");
    const auto& player = Data::StaticData::Player();
    const bool known = moneyType == Data::MoneyType::Coin || moneyType == Data::MoneyType::Gem;
    if (!known) CustomLogger::Logger::LogError(std::string(Data::ToString(moneyType)) + " is not defined");
    const int start = moneyType == Data::MoneyType::Coin  ? player.GetCoin()
                      : moneyType == Data::MoneyType::Gem ? player.GetGem()
                                                          : 0;
    // The item's "value" part carries the counting controller; one is added when it has none.
    engine::GameObject* host = item->comps.count("value") && item->comps["value"] ? item->comps["value"].Get()
                                                                                  : text->GetGameObject();
    auto* counter = host->GetComponent<AnimatedValueTextController>();
    // A controller already on the host is reused, which avoids two of them counting on one text.
    if (!counter) counter = host->AddComponent<AnimatedValueTextController>();
    counter->valueText.Reset(text);
    counter->InitValue(start, [](int v) { return ExtendClass::ToNumber(v); });
    if (!known) return this;
    engine::Ref<AnimatedValueTextController> target(counter);
    // The callback holds a Ref and tests it at each change, so a change that finds no controller
    // is dropped.
    auto update = [target](const int& value) {
        if (AnimatedValueTextController* c = target.Get()) c->UpdateValue(value);
    };
    // Unknown types have returned above, so whatever is not Coin here is Gem.
    _disposable =
        moneyType == Data::MoneyType::Coin ? player.SubscribeCoin(update) : player.SubscribeGem(update);
    return this;
}

void MoneyUIInitializer::OnClick() {
    if (auto* popups = PopupManager::Instance()) popups->ShowShop(static_cast<int>(ShopTab::Money));
}
