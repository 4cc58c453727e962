/*
 * Turns a fixed table of costume designs into the catalogue the game ships: one list of items per
 * species. Make builds each design once, as an item with its prefab, and ShippedCatalogue hands
 * the same item pointers to each species, so the lists follow the table's order. One species gets
 * a wrapped item with its own price in place of a shared one. That replacement is found by
 * position, which ties the catalogue code to the order of the table.
 */
#include <array>
#include <memory>

#include "progression/costumes/CharCustomizingDataLoader.h"

namespace CharacterCustomizing {

namespace {

using ::Data::MoneyType;

struct Design {
    // Serves as item name and sprite name alike. CostumeShop records purchases under the item
    // name, so a renamed design no longer matches what was bought under the old one.
    const char* name;
    EquipType slot;
    MoneyType money;
    int price;
    float scale;  // of the 128 px icon glyph, at the socket
    glm::vec3 offset;
};

// The designs are shared by every species; the sockets fit them to each body.
constexpr std::array<Design, 16> kDesigns = {{
    {"costume_cap", EquipType::Head, MoneyType::Coin, 150, 0.9f, {0.f, 0.f, 0.f}},
    {"costume_tophat", EquipType::Head, MoneyType::Gem, 12, 0.9f, {0.f, 0.03f, 0.f}},
    {"costume_crown", EquipType::Head, MoneyType::Gem, 30, 0.8f, {0.f, 0.f, 0.f}},
    {"costume_strawhat", EquipType::Head, MoneyType::Coin, 220, 1.f, {0.f, 0.f, 0.f}},
    {"costume_ribbon", EquipType::Head, MoneyType::None, 0, 0.6f, {0.14f, -0.02f, 0.f}},
    {"costume_tshirt", EquipType::Body, MoneyType::Coin, 120, 0.7f, {0.f, 0.f, 0.f}},
    {"costume_scarf", EquipType::Body, MoneyType::Coin, 90, 0.7f, {0.f, 0.06f, 0.f}},
    {"costume_coat", EquipType::Body, MoneyType::Coin, 300, 0.75f, {0.f, 0.f, 0.f}},
    {"costume_kimono", EquipType::Body, MoneyType::Gem, 20, 0.75f, {0.f, 0.f, 0.f}},
    {"costume_sneakers", EquipType::Leg, MoneyType::Coin, 160, 0.42f, {0.f, 0.f, 0.f}},
    {"costume_socks", EquipType::Leg, MoneyType::None, 0, 0.42f, {0.f, 0.f, 0.f}},
    {"costume_boots", EquipType::Leg, MoneyType::Gem, 8, 0.42f, {0.f, 0.f, 0.f}},
    {"costume_sunglasses", EquipType::Accessory, MoneyType::Coin, 200, 0.8f, {0.f, 0.f, 0.f}},
    {"costume_glasses", EquipType::Accessory, MoneyType::Coin, 80, 0.8f, {0.f, 0.f, 0.f}},
    {"costume_backpack", EquipType::Accessory, MoneyType::Gem, 15, 0.5f, {0.3f, -0.22f, 0.f}},
    {"costume_flower", EquipType::Accessory, MoneyType::None, 0, 0.4f, {-0.24f, 0.1f, 0.f}},
}};

// Each call allocates a new prefab and a new item, so it runs once per design and the species
// share the result.
std::shared_ptr<const Data::CharCustomizingItemData> Make(const Design& d) {
    auto prefab = std::make_shared<CostumePrefab>();
    prefab->sprite = d.name;
    prefab->localPosition = d.offset;
    prefab->localScale = glm::vec3(d.scale);
    // Leg items come as a pair, one under each side of the body.
    if (d.slot == EquipType::Leg) {
        // Replaces the design's own offset, so an offset written in the table has no effect on a
        // Leg item.
        prefab->localPosition = {-0.14f, 0.f, 0.f};
        prefab->secondSprite = d.name;
        prefab->secondOffset = {0.56f, 0.f, 0.f};
    }
    return std::make_shared<Data::CharCustomizingItemData>(d.slot, d.name, d.money, d.price, d.name,
                                                           std::move(prefab));
}

}  // namespace

std::map<CharacterType, Data::CharacterItemAvailability> CharCustomizingDataLoader::ShippedCatalogue() {
    std::vector<ItemPtr> shared;
    for (const Design& d : kDesigns) shared.push_back(Make(d));
    std::map<CharacterType, Data::CharacterItemAvailability> catalogue;
    // The cast needs the species values to run from 0 to kCharacterTypeCount - 1 without gaps.
    for (int i = 0; i < kCharacterTypeCount; ++i) {
        const auto species = static_cast<CharacterType>(i);
        Data::CharacterItemAvailability entry{species, shared};
        // The reaper's top hat is its signature piece: dearer, the same hat.
        if (species == CharacterType::Reaper) {
            // Index 1 is costume_tophat in kDesigns, so a row inserted above it would reprice
            // another item. The wrapper carries the price of 25 gems, while the shared item keeps
            // its 12 for the other species.
            auto hat = std::make_shared<Data::CharCustomizingOverrideItemData>(shared[1]);
            hat->overridenPrice = 25;
            entry.availableItems[1] = hat;
        }
        catalogue.emplace(species, std::move(entry));
    }
    return catalogue;
}

}  // namespace CharacterCustomizing
