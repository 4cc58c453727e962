/*
 * Holds the sixteen live save records in one heap block and hands out references into it. Each
 * accessor goes through Get(), which builds the block when Holder() is still empty, so the first
 * call constructs all the records and not just the one asked for. Loading through
 * SaveRecordCodec::Merge move-assigns into a live record, so its address stays the same and
 * references held elsewhere see the loaded values.
 */
#include "core/data/StaticData.h"

#include <memory>

#include "core/data/AdRewardData.h"
#include "core/data/AttendanceCheckData.h"
#include "core/data/CharCustomizingSaveData.h"
#include "core/data/CharacterCollection.h"
#include "core/data/CharacterData.h"
#include "core/data/CollectiblesLandSaveData.h"
#include "core/data/CouponData.h"
#include "core/data/DailyRewardSaveData.h"
#include "core/data/EventFlagData.h"
#include "core/data/FoodData.h"
#include "core/data/HighScoreData.h"
#include "core/data/MissionData.h"
#include "core/data/OptionData.h"
#include "core/data/PlayerData.h"
#include "core/data/RoomSaveData.h"
#include "core/data/TutorialSaveData.h"

namespace Data {
namespace {

// In the order of the record table.
struct Records {
    // These members are constructed from top to bottom before Holder() owns the block. A record's
    // constructor must therefore not call a StaticData accessor: on first use Get() would still
    // find null and start building another block.
    OptionData Option;
    PlayerData Player;
    CharacterData Character;
    FoodData Food;
    DailyReward::DailyRewardSaveData DailyResetReward;
    // The type is written with its namespace because the member has the same name and hides the
    // type inside this struct.
    Data::CharacterCollection CharacterCollection;
    HighScoreData HighScore;
    Rooms::Data::RoomSaveData Room;
    Data::MissionData MissionData;
    CharacterCustomizing::Data::CharCustomizingSaveData CharCustomizingData;
    AttendanceCheckData AttendanceCheck;
    EventFlagData EventFlag;
    CollectiblesLand::Scripts::Data::CollectiblesLandSaveData CollectiblesLandSaveData;
    AdReward::AdRewardData AdRewardData;
    Data::CouponData CouponData;
    TBTutorial::Scripts::TutorialSaveData TutorialSaveData;
};

// A function-local static is created at the first call, so static initialisers in other source
// files can use it whatever their order. It is returned by reference so that callers can fill or
// replace the pointer.
std::unique_ptr<Records>& Holder() {
    static std::unique_ptr<Records> records;
    return records;
}

Records& Get() {
    auto& records = Holder();
    if (!records) records = std::make_unique<Records>();
    return *records;
}

}  // namespace

OptionData& StaticData::Option() {
    return Get().Option;
}
PlayerData& StaticData::Player() {
    return Get().Player;
}
CharacterData& StaticData::Character() {
    return Get().Character;
}
FoodData& StaticData::Food() {
    return Get().Food;
}
DailyReward::DailyRewardSaveData& StaticData::DailyResetReward() {
    return Get().DailyResetReward;
}
Data::CharacterCollection& StaticData::CharacterCollection() {
    return Get().CharacterCollection;
}
HighScoreData& StaticData::HighScore() {
    return Get().HighScore;
}
Rooms::Data::RoomSaveData& StaticData::Room() {
    return Get().Room;
}
Data::MissionData& StaticData::MissionData() {
    return Get().MissionData;
}
CharacterCustomizing::Data::CharCustomizingSaveData& StaticData::CharCustomizingData() {
    return Get().CharCustomizingData;
}
AttendanceCheckData& StaticData::AttendanceCheck() {
    return Get().AttendanceCheck;
}
EventFlagData& StaticData::EventFlag() {
    return Get().EventFlag;
}
CollectiblesLand::Scripts::Data::CollectiblesLandSaveData& StaticData::CollectiblesLandSaveData() {
    return Get().CollectiblesLandSaveData;
}
AdReward::AdRewardData& StaticData::AdRewardData() {
    return Get().AdRewardData;
}
Data::CouponData& StaticData::CouponData() {
    return Get().CouponData;
}
TBTutorial::Scripts::TutorialSaveData& StaticData::TutorialSaveData() {
    return Get().TutorialSaveData;
}

void StaticData::RecreateAllForTests() {
    // The new block is complete before the assignment destroys the old one, so a constructor that
    // throws leaves the old records in place.
    Holder() = std::make_unique<Records>();
}

}  // namespace Data
