/*
 * Tests of the room records. The first runs through the save fixture: it buys and equips an item,
 * writes the data, restarts and reads the records again. The other two build a record by hand and
 * call OnLoaded on it, once without a room table and once with a sparse one, because that call
 * decides whether defaults are filled in.
 */
#include <gtest/gtest.h>

#include "core/data/RoomSaveData.h"
#include "core/data/SaveTestFixture.h"
#include "core/rooms/RoomDataInitializer.h"

namespace {

using Rooms::RoomType;
using Rooms::Data::RoomItemCategory;

class RoomSaveDataTest : public save_test::SaveFixture {};

TEST_F(RoomSaveDataTest, APurchaseAndAColourChangeSurviveARestart) {
    Boot();
    CompleteTutorial();
    auto& room = Data::StaticData::Room();
    EXPECT_TRUE(room.AddRoomItem("bed_star"));
    EXPECT_FALSE(room.AddRoomItem("bed_star"));  // owned already
    room.ChangeRoomItem(RoomType::Bedroom, RoomItemCategory::Bed, "bed_star");
    room.ChangeSubTextureInfo(RoomType::Bedroom, RoomItemCategory::Bed, 2);
    SaveNLoadManager::SaveAllDataToLocal();
    Restart();
    // The records are fetched again after the restart, so the checks read what was loaded and not
    // the reference used for the purchase.
    auto& loaded = Data::StaticData::Room();
    EXPECT_TRUE(loaded.IsAlreadyOwned("bed_star"));
    EXPECT_TRUE(loaded.IsAlreadyOwned("bed_classic"));
    EXPECT_EQ(loaded.GetCurrentRoomItem(RoomType::Bedroom, RoomItemCategory::Bed), "bed_star");
    EXPECT_EQ(loaded.GetCurrentSubTextureIdx(RoomType::Bedroom, RoomItemCategory::Bed), 2);
    // The lamp's colour was not touched, and a slot without a chosen sub texture answers -1, not
    // 0.
    EXPECT_EQ(loaded.GetCurrentSubTextureIdx(RoomType::Bedroom, RoomItemCategory::Lamp), -1);
}

TEST(RoomSaveDataLoadTest, ARecordWithoutRoomsKeepsItsOwnedItemsAndGainsTheDefaults) {
    Rooms::Data::RoomSaveData record;
    record._ownedRoomItems = {"toilet_golden"};
    record.OnLoaded();
    EXPECT_TRUE(record.IsAlreadyOwned("toilet_golden"));
    for (const auto& [room, dict] : Rooms::RoomDataInitializer::Instance().roomDataInfoDict)
        for (const auto& [category, name] : dict) EXPECT_TRUE(record.IsAlreadyOwned(name)) << name;
    ASSERT_TRUE(record._roomData);
    EXPECT_EQ(record._roomData->size(), 4u);
}

TEST(RoomSaveDataLoadTest, ASavedRoomTableIsUsedAsItWasAndMissingSlotsAnswerNone) {
    Rooms::Data::RoomSaveData record;
    // An empty table that is present differs from no table: OnLoaded then adds no default items,
    // as the empty owned list shows.
    record._roomData.emplace();
    record._roomData->emplace(RoomType::Kitchen, Rooms::Data::RoomData{});
    record.OnLoaded();
    EXPECT_TRUE(record._ownedRoomItems.empty());
    // Two kinds of miss give the same answer: the kitchen has an entry but no sink slot, while the
    // bedroom has no entry at all.
    EXPECT_EQ(record.GetCurrentRoomItem(RoomType::Kitchen, RoomItemCategory::Sink), std::nullopt);
    EXPECT_EQ(record.GetCurrentRoomItem(RoomType::Bedroom, RoomItemCategory::Bed), std::nullopt);
    EXPECT_FALSE(record.Subscribe(RoomType::Bedroom, RoomItemCategory::Bed,
                                  Rooms::Data::RoomSaveData::ItemAdded([](const auto&) {})));
    EXPECT_FALSE(
        record.Subscribe(RoomType::Kitchen, RoomItemCategory::Sink, Rooms::Data::RoomSaveData::ItemAdded{}));
}

}  // namespace
