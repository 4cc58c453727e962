/*
 * Shows the price and price icon of the shop row that matches the tile's key. Start and SetUI both
 * look the row up first, so they can run in either order, and the copy kept from the first match
 * serves later calls.
 */
#include "ui/shop/ShopMoneyButton.h"

#include "core/ExtendClass.h"
#include "core/Logger.h"
#include "core/data/DataTableLoader.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UITextureLoader.h"

void ShopMoneyButton::Awake() {
    if (!button) button.Reset(GetGameObject()->GetComponent<engine::Button>());
}

void ShopMoneyButton::FindRow() {
    // Only a match is remembered: after a miss the next call searches again, and logs again if the
    // table still lacks the key. The key must be final before the first match, since later changes
    // are not looked up.
    if (_found || key.empty()) return;
    auto* loader = DataTableLoader::Instance();
    const auto* rows = loader ? loader->GetData<ShopData>() : nullptr;
    if (!rows) return;
    for (const auto& row : *rows)
        if (row.key == key) {
            _shopData = row;
            _found = true;
            return;
        }
    CustomLogger::Logger::LogWarning("ShopMoneyButton: no shop row \"" + key + "\"");
}

void ShopMoneyButton::Start() {
    FindRow();
    if (engine::Button* b = button.Get()) b->onClick().AddListener(engine::Delegate<void()>([] {}));
}

void ShopMoneyButton::SetUI() {
    FindRow();
    const bool shown = _found;
    if (engine::Text* text = priceText.Get())
        text->SetText(shown ? ExtendClass::ToNumber(_shopData.price) : "");
    if (engine::Image* icon = priceIcon.Get()) {
        auto* loader = UITextureLoader::Instance();
        icon->SetSprite(shown && loader ? loader->GetPriceSprite(_shopData.priceType) : nullptr);
        icon->SetNativeSize();
    }
}
