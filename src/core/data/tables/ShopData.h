#pragma once
#include <string>

#include "core/data/tables/IKey.h"

// A shop offer. Foods are the rows whose shopType is "food"; an itemID containing "_gem" is the
// gem-priced offer of the same food.
struct ShopData : IKey {
    static constexpr std::string_view TypeName = "ShopData";
    using KeyType = std::string;

    std::string key;
    std::string itemImage;
    std::string itemID;
    std::string nameString;  // localisation key
    std::string shopName;    // the authors' Korean label, column "상점이름"; nothing reads it
    std::string shopType;
    std::string quantityType;
    int quantity = 0;
    std::string priceType;  // "coin", "gem" or "ad"
    int price = 0;

    TableKey Key() const override { return key; }
    const KeyType& KeyValue() const { return key; }

    template <class V>
    void VisitFields(V&& v) {
        v("key", key);
        v("itemImage", itemImage);
        v("itemID", itemID);
        v("nameString", nameString);
        v("상점이름", shopName);
        v("shopType", shopType);
        v("quantityType", quantityType);
        v("quantity", quantity);
        v("priceType", priceType);
        v("price", price);
    }
};
