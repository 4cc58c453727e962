#include <gtest/gtest.h>

#include "RoomTestFixture.h"
#include "core/rooms/RoomDataInitializer.h"
#include "platform/engine/SpriteRegistry.h"
#include "progression/rooms/RoomConfig.h"
#include "progression/rooms/RoomItemLoader.h"

using namespace rooms_test;

namespace {

// The shipped item table, room settings and defaults agree with each other and with the scene.
class RoomContentTest : public HomeFixture {};

TEST_F(RoomContentTest, EveryListedOrDefaultItemIsKnownInItsCategoryAndEveryOfferedCategoryHasASlot) {
    auto& loader = Rooms::RoomItemLoader::Instance();
    auto& config = Rooms::RoomConfig::Instance();
    const auto& defaults = Rooms::RoomDataInitializer::Instance().roomDataInfoDict;
    for (const auto& [room, setting] : config.RoomSettings()) {
        SCOPED_TRACE(Rooms::ToString(room));
        ASSERT_FALSE(setting->roomCategories.empty());
        for (RoomItemCategory category : setting->roomCategories) {
            SCOPED_TRACE(Rooms::ToString(category));
            ASSERT_TRUE(setting->roomItems.contains(category));
            EXPECT_FALSE(setting->roomItems.at(category).empty());
            for (const auto* item : setting->roomItems.at(category))
                EXPECT_EQ(item->roomItemCategory, category);
            ASSERT_TRUE(defaults.at(room).contains(category));
            const auto* fallback = loader.GetRoomItem(defaults.at(room).at(category));
            ASSERT_NE(fallback, nullptr);
            EXPECT_EQ(fallback->roomItemCategory, category);
            EXPECT_EQ(fallback->price, 0);
            EXPECT_TRUE(RoomOf(room)->categoryObjects.contains(category));
        }
    }
}

TEST_F(RoomContentTest, ItemsAreNamedDrawnAndCarryWhatTheGameNeeds) {
    auto& loader = Rooms::RoomItemLoader::Instance();
    EXPECT_GE(loader.roomItems.size(), 40u);
    for (const auto& [name, item] : loader.roomItems) {
        SCOPED_TRACE(name);
        EXPECT_EQ(item.itemName, name);
        EXPECT_GE(item.needLv, 1);
        EXPECT_GE(item.price, 0);
        for (const auto& part : item.item.parts) EXPECT_NE(engine::SpriteRegistry::Get(part.sprite), nullptr);
        for (const auto& variant : item.roomSubTextureInfos)
            for (const auto& [type, texture] : variant.roomTextureInfos) {
                EXPECT_NE(engine::SpriteRegistry::Get(texture.dayTexture), nullptr);
                if (texture.isUseNightTexture) {
                    EXPECT_NE(engine::SpriteRegistry::Get(texture.nightTexture), nullptr);
                }
            }
        if (item.roomItemCategory == RoomItemCategory::Lamp) {
            EXPECT_EQ(item.item.tag, "Lamp");
            EXPECT_TRUE(item.item.points.contains("lightPoint"));
        }
        if (item.roomItemCategory == RoomItemCategory::Cushion) {
            EXPECT_FALSE(item.item.parts.empty());
        }
        if (item.roomItemCategory == RoomItemCategory::Bathtub) {
            EXPECT_EQ(item.item.touch, "Bathtub");
        }
        if (item.roomItemCategory == RoomItemCategory::Toilet) {
            EXPECT_EQ(item.item.touch, "Toilet");
        }
    }
}

}  // namespace
