/*
 * States which row keys each table has to contain. RequiredTableKeys builds a fresh list for one
 * table from the constants here, the species count or a literal key, while CommonKeys exposes the
 * common list directly. A key added to these lists becomes a condition for loading the table, so
 * the table data has to gain its row as well.
 */
#include "core/data/tables/RequiredTableKeys.h"

#include <array>
#include <string>

#include "core/data/tables/CharacterType.h"

namespace Data {
namespace {

// The size is explicit and has to follow the list: one entry too many does not compile, and one
// too few leaves an empty name at the end that would count as a required key.
constexpr std::array<std::string_view, 25> kCommonKeys = {
    "avoid_poops_play_interval",
    "character_level_max",
    "clearness_decrease_interval",
    "hungry_decrease_interval",
    "play_decrease_interval",
    "sleepy_decrease_interval",
    "sleep_increase_interval",
    "coin_per_poop",
    "daily_reward_coin",
    "daily_reward_gem",
    "evolution_need_gem",
    "first_tutorial_reward",
    "giftbox_get_coin_amount",
    "giftbox_get_coin_weight",
    "giftbox_get_gem_amount",
    "giftbox_get_gem_weight",
    "minigame_interval",
    "reward_pack_coin_amount",
    "reward_pack_coin_weight",
    "reward_pack_gem_amount",
    "reward_pack_gem_weight",
    "reward_pack_interval",
    "stat_min",
    "stat_max",
    "auto_ad_interval",
};

constexpr std::array<std::string_view, 7> kMissionIds = {
    "DailyCarePlay",  "DailyCareHungry",    "DailyCareSleepy", "DailyCareClearness",
    "DailyClearPoop", "DailyPlayMinigames", "DailyMissionAll",
};

}  // namespace

std::span<const std::string_view> CommonKeys() {
    // The span views a constant with static storage, so it stays valid for the whole run.
    return kCommonKeys;
}

std::vector<TableKey> RequiredTableKeys(DataTableKey table) {
    std::vector<TableKey> keys;
    switch (table) {
        case DataTableKey::Common:
            for (auto key : kCommonKeys) keys.emplace_back(std::string(key));
            break;
        case DataTableKey::Mission:
            for (auto key : kMissionIds) keys.emplace_back(std::string(key));
            break;
        case DataTableKey::Characters:
            // Species rows are keyed by whole number, so this asks for 0 to 17, and a new species
            // raises the requirement by itself.
            for (int type = 0; type < kCharacterTypeCount; ++type) keys.emplace_back(type);
            break;
        case DataTableKey::FoodInfo:
            // The first-run tutorial hands out and points at the apple.
            keys.emplace_back(std::string("food_apple"));
            break;
        case DataTableKey::PlayerLevel:
        case DataTableKey::LevelUpExp:
            keys.emplace_back(1);  // a new game starts at player level 1
            break;
        // The remaining tables, such as Shop and Stat, have no required keys and give an empty
        // list.
        default:
            break;
    }
    return keys;
}

}  // namespace Data
