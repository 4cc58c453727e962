/*
 * Ties each save id to the functions that handle its record, so that code holding only an id can
 * reach, load or check a record without knowing its concrete type. The templates produce plain
 * functions for one record type each, and the table stores their addresses beside the id.
 * SaveNLoadManager walks the table for work on all records and looks up single ids through Find.
 */
#include "core/data/SaveId.h"

#include "core/data/AdRewardData.h"
#include "core/data/AttendanceCheckData.h"
#include "core/data/CharCustomizingSaveData.h"
#include "core/data/CharacterCollection.h"
#include "core/data/CharacterData.h"
#include "core/data/CollectiblesLandSaveData.h"
#include "core/data/CouponData.h"
#include "core/data/DailyRewardSaveData.h"
#include "core/data/FoodData.h"
#include "core/data/HighScoreData.h"
#include "core/data/MissionData.h"
#include "core/data/OptionData.h"
#include "core/data/PlayerData.h"
#include "core/data/RoomSaveData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/data/TutorialSaveData.h"

namespace {
// Live is a template argument because Entry::record is a plain function pointer, which has no room
// for a captured accessor. The upcast to ISavable needs T's full definition, hence the record
// headers above.
template <class T, T& (*Live)()>
ISavable& Record() {
    return Live();
}
// T picks the load and progress functions and must match what Live returns, or Record does not
// compile. The id is kept as a view, so it must outlive the table, as a string literal does.
template <class T, T& (*Live)()>
SaveId::Entry Make(std::string_view id) {
    return SaveId::Entry{id, &Record<T, Live>, &SaveNLoadManager::LoadData<T>,
                         &SaveNLoadManager::HoldsMoreThanNewGame<T>};
}
}  // namespace

const std::vector<SaveId::Entry>& SaveId::SaveIds() {
    using Data::StaticData;
    // Built on the first call and constant afterwards, so pointers from Find stay valid. Building
    // it stores accessor addresses without calling them. SaveNLoadManager also derives file names
    // and document keys from these ids, so renaming one cuts its record off from existing saves.
    static const std::vector<Entry> ids = {
        Make<Data::PlayerData, &StaticData::Player>("PlayerSaveData"),
        Make<Data::OptionData, &StaticData::Option>("OptionSaveData"),
        Make<Data::CharacterData, &StaticData::Character>("CharacterCareSaveData"),
        Make<Data::FoodData, &StaticData::Food>("FoodSaveData"),
        Make<DailyReward::DailyRewardSaveData, &StaticData::DailyResetReward>("DailyResetSaveData"),
        Make<Data::CharacterCollection, &StaticData::CharacterCollection>("CharacterCollection"),
        Make<Data::HighScoreData, &StaticData::HighScore>("HighScoreData"),
        Make<Rooms::Data::RoomSaveData, &StaticData::Room>("RoomSaveData"),
        Make<Data::MissionData, &StaticData::MissionData>("MissionSaveData"),
        Make<CharacterCustomizing::Data::CharCustomizingSaveData, &StaticData::CharCustomizingData>(
            "CharCustomizingData"),
        Make<Data::AttendanceCheckData, &StaticData::AttendanceCheck>("AttendanceCheckData"),
        Make<CollectiblesLand::Scripts::Data::CollectiblesLandSaveData,
             &StaticData::CollectiblesLandSaveData>("CollectiblesLandSaveData"),
        Make<AdReward::AdRewardData, &StaticData::AdRewardData>("AdRewardData"),
        Make<Data::CouponData, &StaticData::CouponData>("CouponData"),
        Make<TBTutorial::Scripts::TutorialSaveData, &StaticData::TutorialSaveData>("TutorialSaveData"),
    };
    return ids;
}

const SaveId::Entry* SaveId::Find(std::string_view id) {
    // Exact, case-sensitive match; with a duplicate id the earlier entry would win.
    for (const auto& entry : SaveIds())
        if (entry.id == id) return &entry;
    return nullptr;
}

std::vector<std::string> SaveId::AllIds() {
    std::vector<std::string> ids;
    // Copies each view into an owning string, in table order.
    for (const auto& entry : SaveIds()) ids.emplace_back(entry.id);
    return ids;
}
