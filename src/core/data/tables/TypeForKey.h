/*
 * Ties each listed DataTableKey value to its row type at compile time and names the table asset
 * type built on each row type. The primary template is declared without a body, so using a key
 * that has no mapping fails to compile instead of picking a wrong row type.
 */
#pragma once
#include "core/data/tables/AttendanceCheck.h"
#include "core/data/tables/CharacterCareInfo.h"
#include "core/data/tables/CharactersInfo.h"
#include "core/data/tables/Common.h"
#include "core/data/tables/DataTableKey.h"
#include "core/data/tables/FoodInfo.h"
#include "core/data/tables/LevelUpExpData.h"
#include "core/data/tables/LevelUpPriceData.h"
#include "core/data/tables/Mission.h"
#include "core/data/tables/PlayerLevelInfo.h"
#include "core/data/tables/ShopData.h"
#include "core/data/tables/SpreadSheetDataSO.h"
#include "core/data/tables/StatCombination.h"
#include "core/data/tables/StatData.h"

// The row type of each table; the loader builds its map from row type to table from these.
template <DataTableKey K>
struct TypeForKey;

// Writes one full specialization: (Shop, ShopData) makes
// TypeForKey<DataTableKey::Shop>::AssociatedType the type ShopData. The closing semicolon is part
// of the macro, so the uses below carry none.
#define TIBBELOT_TYPE_FOR_KEY(member, row)    \
    template <>                               \
    struct TypeForKey<DataTableKey::member> { \
        using AssociatedType = row;           \
    };
// The first argument is the enumerator and the second the row struct; they may differ, as with
// Characters and CharactersInfo. Mapping one key twice is a redefinition error, but nothing here
// stops two keys from sharing a row type.
TIBBELOT_TYPE_FOR_KEY(Shop, ShopData)
TIBBELOT_TYPE_FOR_KEY(CharacterCareInfo, CharacterCareInfo)
TIBBELOT_TYPE_FOR_KEY(Characters, CharactersInfo)
TIBBELOT_TYPE_FOR_KEY(Stat, StatData)
TIBBELOT_TYPE_FOR_KEY(StatCombination, StatCombination)
TIBBELOT_TYPE_FOR_KEY(FoodInfo, FoodInfo)
TIBBELOT_TYPE_FOR_KEY(Common, Common)
TIBBELOT_TYPE_FOR_KEY(PlayerLevel, PlayerLevelInfo)
TIBBELOT_TYPE_FOR_KEY(Mission, Mission)
TIBBELOT_TYPE_FOR_KEY(AttendanceCheck, AttendanceCheck)
TIBBELOT_TYPE_FOR_KEY(LevelUpPrice, LevelUpPriceData)
TIBBELOT_TYPE_FOR_KEY(LevelUpExp, LevelUpExpData)
#undef TIBBELOT_TYPE_FOR_KEY

// The table assets: one per table, with no code of their own.
using ShopDataSO = SpreadSheetDataSO<ShopData>;
using CharacterCareInfoSO = SpreadSheetDataSO<CharacterCareInfo>;
using CharactersSO = SpreadSheetDataSO<CharactersInfo>;
using StatSO = SpreadSheetDataSO<StatData>;
using StatCombinationSO = SpreadSheetDataSO<StatCombination>;
using FoodSO = SpreadSheetDataSO<FoodInfo>;
using CommonSO = SpreadSheetDataSO<Common>;
using PlayerLevelSO = SpreadSheetDataSO<PlayerLevelInfo>;
using MissionSO = SpreadSheetDataSO<Mission>;
using AttendanceCheckSO = SpreadSheetDataSO<AttendanceCheck>;
using LevelUpPrice = SpreadSheetDataSO<LevelUpPriceData>;
using LevelUpExp = SpreadSheetDataSO<LevelUpExpData>;
