#pragma once
#include "core/MoneyType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fresh.h"
#include "platform/engine/Ref.h"
#include "platform/engine/rx/Subscription.h"

class UIItem;

// A coin or gem counter on a UIItem whose text "value" shows the amount: it counts to the player's
// present amount after every change and, tapped, opens the shop on its money tab.
class MoneyUIInitializer : public engine::Component {
public:
    MoneyUIInitializer() = default;
    TIBBELOT_CLONEABLE(MoneyUIInitializer)

    Data::MoneyType moneyType = Data::MoneyType::Coin;
    // Set before the component's Start: it initialises itself there and, with the second, also makes
    // its item a button that opens the shop.
    bool initOnAwake = false;
    bool setClickActionOnAwake = false;

    // The first call takes the item's "value" text, shows the amount and follows it; later calls do
    // nothing. Another money type logs "{0} is not defined" and shows 0.
    MoneyUIInitializer* Init();
    // Opens the shop on its money tab.
    void OnClick();
    bool IsInitialized() const { return _isInitialized; }

    void Start() override;

private:
    engine::Fresh<engine::rx::Subscription> _disposable;
    engine::Fresh<bool> _isInitialized{false};
    engine::Ref<UIItem> _uiItem;
};
