#pragma once
#include <string>

#include "core/data/tables/ShopData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// A tile of the shop's money page: shows the price of the shop row with its key. Buying money is not
// open yet, so a tap does nothing.
class ShopMoneyButton : public engine::Component {
public:
    ShopMoneyButton() = default;
    TIBBELOT_CLONEABLE(ShopMoneyButton)

    std::string key;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Image> priceIcon;

    // The row of the shop table with this key; none before first use or when the table has no such row.
    const ShopData* shopData() const { return _found ? &_shopData : nullptr; }
    // The price in digits with its coin, gem or video icon; a tile without a row shows no price.
    void SetUI();

    void Awake() override;
    void Start() override;

private:
    // The key is set after the component is made, so the row is looked up on first use.
    void FindRow();

    ShopData _shopData;
    bool _found = false;
};
