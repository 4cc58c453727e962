/*
 * Drives the room decorator through its static calls and checks three things against each other:
 * the item shown in the slot, the saved room record and the player's money. The usual path is to
 * enter a room's decorate mode, select a category, browse, perhaps buy, and leave. Browsing
 * changes just the slot, while a purchase also changes the record, and leaving shows what the
 * record holds. Further tests cover failed writes, colour variants, night textures, and objects
 * that are hidden by the mode or destroyed while the record lives on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>
#include "core/Services.h"

#include "RoomTestFixture.h"
#include "core/boot/GameManager.h"
#include "core/data/PlayerData.h"
#include "core/data/RoomSaveData.h"
#include "core/rooms/DecorateState.h"
#include "core/rooms/RoomDataInitializer.h"
#include "core/rooms/RoomItemObject.h"
#include "pet/DecoSupport.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/world/SpriteRenderer.h"
#include "progression/rooms/RoomConfig.h"
#include "progression/rooms/RoomTextureChanger.h"
#include "support/DiskSaves.h"

using namespace rooms_test;
using Rooms::DecorateState;

namespace {

class RoomDecoratorTest : public HomeFixture {
protected:
    // Enter and Leave wrap one call with a flag. The same room is passed to both, and a test that
    // browses should leave before it checks what the slot shows for good.
    static void Enter(RoomType room) { RoomDecorator::SetIsDecorateMode(true, room); }
    static void Leave(RoomType room) { RoomDecorator::SetIsDecorateMode(false, room); }
    // Browses forward to the named item of the selected category.
    static void BrowseTo(const std::string& name) {
        // Browsing wraps round, so a name behind the present one is reached too. The limit of 20
        // steps ends the search for a name that the category lacks, and the assertion then reports
        // it. That assertion ends just this helper, not the calling test.
        for (int i = 0; i < 20 && RoomDecorator::SelectedRoomItem().Value()->itemName != name; ++i)
            RoomDecorator::NextRoomItem();
        ASSERT_EQ(RoomDecorator::SelectedRoomItem().Value()->itemName, name);
    }
    // Reads the sprite from the first renderer of the bed's first texture target. It suits beds
    // with colour variants; bed_star has no targets, so it must not be asked for there.
    static std::string BlanketSprite() {
        auto* bed = SlotOf(RoomType::Bedroom, RoomItemCategory::Bed)->ActivatedRoomItemObject();
        auto* changer = bed->GetComponent<Rooms::RoomTextureChanger>();
        return changer->targetRendererDict.at(0).value.at(0)->GetSprite()->Name();
    }
};

// Compares each default with the record and with the scene, so a default that is saved but not
// shown, or shown but not owned, fails. The variant index of -1 stands for no variant chosen.
TEST_F(RoomDecoratorTest, ANewGameOwnsAndShowsEveryDefaultItem) {
    const auto& defaults = Rooms::RoomDataInitializer::Instance().roomDataInfoDict;
    auto& record = Data::StaticData::Room();
    size_t slots = 0;
    for (const auto& [room, dict] : defaults)
        for (const auto& [category, name] : dict) {
            ++slots;
            EXPECT_TRUE(record.IsAlreadyOwned(name)) << name;
            EXPECT_EQ(record.GetCurrentRoomItem(room, category), name);
            EXPECT_EQ(record.GetCurrentSubTextureIdx(room, category), -1);
            EXPECT_EQ(Shown(room, category), name);
            EXPECT_EQ(ActiveChildren(room, category), 1);
        }
    // With each default already found in the set, equal counts show that a new game owns nothing
    // beyond its defaults.
    EXPECT_EQ(record._ownedRoomItems.size(), slots);
}

// The slot keeps the objects it has built. Going back to the round cushion must bring back the
// same pointer, and the pool holds two objects after three showings because just two different
// items were used.
TEST_F(RoomDecoratorTest, ShowingABThenAReusesTheFirstInstanceWithOneActiveChild) {
    auto* slot = SlotOf(RoomType::LivingRoom, RoomItemCategory::Cushion);
    auto* first = slot->ActivatedRoomItemObject();
    slot->SetRoomItem(Item("cushion_star"));
    EXPECT_EQ(ActiveChildren(RoomType::LivingRoom, RoomItemCategory::Cushion), 1);
    slot->SetRoomItem(Item("cushion_round"));
    EXPECT_EQ(slot->ActivatedRoomItemObject(), first);
    EXPECT_EQ(slot->PoolSize(), 2u);
    EXPECT_EQ(ActiveChildren(RoomType::LivingRoom, RoomItemCategory::Cushion), 1);
    // An item of another category changes nothing.
    slot->SetRoomItem(Item("bed_star"));
    EXPECT_EQ(slot->ActivatedRoomItemObject(), first);
}

// Follows one visit from entry to exit. The record is never written on the way, so it can serve as
// the source for putting back both the wall and the floor.
TEST_F(RoomDecoratorTest, EnteringShowsTheSavedItemAndLeavingAfterBrowsingRestoresIt) {
    Enter(RoomType::LivingRoom);
    EXPECT_TRUE(RoomDecorator::IsDecorateMode());
    EXPECT_EQ(RoomDecorator::SelectedRoomItemCategoryValue(), RoomItemCategory::Wall);
    EXPECT_EQ(RoomDecorator::SelectedRoomItem().Value()->itemName, "wall_cream");
    // On entry the selected category alone is on preview, here the wall.
    EXPECT_EQ(RoomDecorator::PreviewRoom()._previewItems.size(), 1u);
    RoomDecorator::PrevRoomItem();  // before the first comes the last
    EXPECT_EQ(RoomDecorator::SelectedRoomItem().Value()->itemName, "wall_lavender_flower");
    EXPECT_EQ(Shown(RoomType::LivingRoom, RoomItemCategory::Wall), "wall_lavender_flower");
    RoomDecorator::SelectRoomItemCategory(RoomItemCategory::Floor);  // the wall goes back first
    EXPECT_EQ(Shown(RoomType::LivingRoom, RoomItemCategory::Wall), "wall_cream");
    RoomDecorator::NextRoomItem();
    EXPECT_NE(Shown(RoomType::LivingRoom, RoomItemCategory::Floor), "floor_oak");
    Leave(RoomType::LivingRoom);
    EXPECT_FALSE(RoomDecorator::IsDecorateMode());
    EXPECT_EQ(Shown(RoomType::LivingRoom, RoomItemCategory::Floor), "floor_oak");
    // Looks at the record as well as the slot, since a browsed floor saved by mistake could
    // otherwise go unnoticed.
    EXPECT_EQ(Data::StaticData::Room().GetCurrentRoomItem(RoomType::LivingRoom, RoomItemCategory::Floor),
              "floor_oak");
}

// The back key must have the same effect as leaving by hand: the browsed kitchen goes back to the
// saved one.
TEST_F(RoomDecoratorTest, TheBackKeyLeavesDecorationModeOnlyWhileItIsOn) {
    ASSERT_NE(GameManager::Instance(), nullptr);
    Enter(RoomType::Kitchen);
    RoomDecorator::NextRoomItem();
    GameManager::RunBackActions();
    EXPECT_FALSE(RoomDecorator::IsDecorateMode());
    // After leaving, the published state is still there and still names the room that was left; it
    // is not reset to null.
    EXPECT_EQ(DecorateState::DecorateMode().Value()->roomType, RoomType::Kitchen);
    EXPECT_EQ(Shown(RoomType::Kitchen, RoomItemCategory::WallNFloor), "kitchen_cottage");
}

TEST_F(RoomDecoratorTest, BuyingTakesTheMoneyOnceAndKeepsTheItem) {
    auto& player = Data::StaticData::Player();
    // Plenty of coins and a high level, so that neither can be the reason for a refusal.
    player.SetCoin(5000);
    player.level.SetValue(9);
    Enter(RoomType::LivingRoom);
    BrowseTo("wall_mint_stripe");
    const auto bought = RoomDecorator::BuyRoomItem();
    EXPECT_TRUE(bought.IsSuccess) << bought.Message;
    EXPECT_EQ(player.GetCoin(), 5000 - Item("wall_mint_stripe")->price);
    Leave(RoomType::LivingRoom);
    // Leaving shows the saved item, so the new wall staying in place proves that the purchase also
    // filled the slot in the record.
    EXPECT_EQ(Shown(RoomType::LivingRoom, RoomItemCategory::Wall), "wall_mint_stripe");

    // Owned now: a second purchase charges nothing.
    Enter(RoomType::LivingRoom);
    // No browsing is needed: entering selects the saved wall, which is now the one just bought.
    const int coins = player.GetCoin();
    const auto again = RoomDecorator::BuyRoomItem();
    EXPECT_FALSE(again.IsSuccess);
    EXPECT_EQ(again.Message, "You already have this item.");
    EXPECT_EQ(player.GetCoin(), coins);
}

TEST_F(RoomDecoratorTest, APurchaseThatCannotSucceedTakesNoMoney) {
    auto& player = Data::StaticData::Player();
    struct Case {
        const char* item;
        int coins;
        int gems;
        const char* message;
    };
    // Each case is set up for one refusal, and the message tells which check gave it. The level is
    // 1 in the first case and 9 in the others, so the last two get past the level check and fail
    // on coins and on gems.
    for (const Case& c : {Case{"wall_lavender_flower", 5000, 0, "Player level too low."},
                          Case{"wall_mint_stripe", 100, 0, "Not enough coins."},
                          Case{"wall_sky_cloud", 0, 5, "Not enough gems."}}) {
        SCOPED_TRACE(c.item);
        player.SetCoin(c.coins);
        player.SetGem(c.gems);
        // The conversion to std::string makes this a comparison of text; two char pointers would
        // be compared by address.
        player.level.SetValue(c.item == std::string("wall_lavender_flower") ? 1 : 9);
        Enter(RoomType::LivingRoom);
        BrowseTo(c.item);
        const auto result = RoomDecorator::BuyRoomItem();
        EXPECT_FALSE(result.IsSuccess);
        EXPECT_EQ(result.Message, c.message);
        EXPECT_EQ(player.GetCoin(), c.coins);
        EXPECT_EQ(player.GetGem(), c.gems);
        // A refusal must leave the ownership alone too, not just the two balances.
        EXPECT_FALSE(Data::StaticData::Room().IsAlreadyOwned(c.item));
        Leave(RoomType::LivingRoom);
    }
}

// Both saves of the delivery (the owned set, then the slot) are written before the money is taken: a
// failed write of either keeps the coins, on show and on the disk; a failed write of the coins leaves
// the bought item owned and in its slot on the disk.
TEST_F(RoomDecoratorTest, AFailedWriteNeverTakesTheMoneyWithoutTheItem) {
    testing_support::DiskSaves disk;
    auto& player = Data::StaticData::Player();
    player.OnLoaded();  // coins save on every change
    player.level.SetValue(9);
    const int price = Item("wall_mint_stripe")->price;
    // One failing write and what the disk should hold afterwards. The coins on show follow
    // storedInSlot, because payment comes after the slot has been written.
    struct Case {
        const char* what;
        std::function<void()> fail;
        bool storedOwned, storedInSlot;  // a delivery written in full is paid for on show
    };
    // A purchase writes the room record twice. Failing from the second write on lets the owned set
    // through and stops the slot, hence true and false in the second case.
    const std::vector<Case> cases = {
        {"the owned set's write fails", [&] { disk.Fail({"RoomSaveData"}); }, false, false},
        {"the slot's write fails", [&] { disk.FailFrom("RoomSaveData", 2); }, true, false},
        {"the coins' write fails", [&] { disk.Fail({"PlayerSaveData"}); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Writing must work again before the reset below, or the last case's failure would also
        // stop the starting state from being stored.
        disk.Heal();
        auto& record = Data::StaticData::Room();
        record._ownedRoomItems.erase("wall_mint_stripe");
        record.ChangeRoomItem(RoomType::LivingRoom, RoomItemCategory::Wall, "wall_cream");
        player.SetCoin(5000);
        Enter(RoomType::LivingRoom);
        BrowseTo("wall_mint_stripe");
        // Switched on only now, so that the failure meets the writes of the purchase and not those
        // of the preparation.
        c.fail();
        const auto result = RoomDecorator::BuyRoomItem();
        disk.Heal();
        Leave(RoomType::LivingRoom);
        // In the third case the coins on show drop by the price although their write fails; in the
        // first two the purchase stops earlier and all 5000 remain.
        EXPECT_EQ(player.GetCoin(), c.storedInSlot ? 5000 - price : 5000) << result.Message;
        // Read back from the disk, because the objects in memory may be ahead of what was really
        // written.
        auto stored = disk.Stored<Rooms::Data::RoomSaveData>();
        auto storedPlayer = disk.Stored<Data::PlayerData>();
        ASSERT_TRUE(stored && storedPlayer);
        EXPECT_EQ(storedPlayer->GetCoin(), 5000) << "the coins' write failed or never came";
        EXPECT_EQ(stored->_ownedRoomItems.contains("wall_mint_stripe"), c.storedOwned);
        EXPECT_EQ(stored->GetCurrentRoomItem(RoomType::LivingRoom, RoomItemCategory::Wall),
                  c.storedInSlot ? "wall_mint_stripe" : "wall_cream");
    }
}

// The colour index belongs to the slot and not to the item, so it has to outlast a bed that cannot
// use it.
TEST_F(RoomDecoratorTest, ColourVariantTwoSurvivesAOneVariantItemAndComesBack) {
    Enter(RoomType::Bedroom);
    RoomDecorator::SelectRoomItemCategory(RoomItemCategory::Bed);
    EXPECT_EQ(BlanketSprite(), "bed_blanket_pink");
    RoomDecorator::ChangeSelectedItemSubTextureInfo(2);
    EXPECT_EQ(BlanketSprite(), "bed_blanket_mint");
    RoomDecorator::ChangeSelectedItemSubTextureInfo(3);  // past the item's variants: ignored
    // Index 2 is in the record while the mode is still on. A variant is saved when it is chosen,
    // unlike a browsed item, which needs a purchase.
    EXPECT_EQ(Data::StaticData::Room().GetCurrentSubTextureIdx(RoomType::Bedroom, RoomItemCategory::Bed), 2);
    BrowseTo("bed_star");  // one variant: index 2 is not its own, it keeps its model's look
    auto* star = SlotOf(RoomType::Bedroom, RoomItemCategory::Bed)->ActivatedRoomItemObject();
    EXPECT_EQ(star->GetComponent<Rooms::RoomTextureChanger>()->targetRendererDict.size(), 0u);
    // Browsing on past the last bed comes back to the classic one, which takes up the saved index
    // again.
    BrowseTo("bed_classic");
    EXPECT_EQ(BlanketSprite(), "bed_blanket_mint");
    Leave(RoomType::Bedroom);
    EXPECT_EQ(Data::StaticData::Room().GetCurrentSubTextureIdx(RoomType::Bedroom, RoomItemCategory::Bed), 2);
}

// The renderer is fetched once and read three times, so the sprite must change on the same object;
// replacing the wall's object would break this.
TEST_F(RoomDecoratorTest, NightTexturesFollowSleep) {
    auto* wall = SlotOf(RoomType::Bedroom, RoomItemCategory::WallNFloor)->ActivatedRoomItemObject();
    auto* renderer = wall->GetComponentInChildren<engine::SpriteRenderer>();
    EXPECT_EQ(renderer->GetSprite()->Name(), "bedroom_starry");
    Data::StaticData::Character().CareData.SetIsSleep(true);
    EXPECT_EQ(renderer->GetSprite()->Name(), "bedroom_starry_night");
    Data::StaticData::Character().CareData.SetIsSleep(false);
    EXPECT_EQ(renderer->GetSprite()->Name(), "bedroom_starry");
}

TEST_F(RoomDecoratorTest, EnteringARoomWithoutItsSetUpLeavesTheModeOff) {
    RoomDecorator::Current()->rooms.at(RoomType::Bathroom).Get()->GetGameObject();
    // A decorator that has not set its rooms up knows no room.
    engine::DestroyImmediate(RoomDecorator::Current()->GetGameObject());
    Enter(RoomType::Bathroom);
    EXPECT_FALSE(RoomDecorator::IsDecorateMode());
    // No mode has been entered in this test, so the state is still null. A refused entry must not
    // publish one.
    EXPECT_EQ(DecorateState::DecorateMode().Value(), nullptr);
}

// The record and the sleep flag outlive the scene. Once the world is destroyed, each change below
// would call into dead objects if a room object were still subscribed, so getting through these
// lines is part of the test.
TEST_F(RoomDecoratorTest, RoomObjectsStopFollowingTheRecordWhenTheyAreGone) {
    engine::DestroyImmediate(world);
    engine->RunFrames(1);
    Data::StaticData::Room().ChangeRoomItem(RoomType::LivingRoom, RoomItemCategory::Wall, "wall_peach_dots");
    Data::StaticData::Room().ChangeSubTextureInfo(RoomType::LivingRoom, RoomItemCategory::Wall, 1);
    Data::StaticData::Character().CareData.SetIsSleep(true);
    // The lookup service must still answer after that, with null for an object that is gone.
    EXPECT_EQ(core::Services::Get<Rooms::IRoomItemObjects>().GetRoomItemObject(RoomType::Bedroom,
                                                                               RoomItemCategory::Lamp),
              nullptr);
}

// The avoid-poops game dresses the living room through the same preview as decorating, but without
// entering through the mode. Ending it must bring back the cushion and the saved wall and floor.
TEST_F(RoomDecoratorTest, TheAvoidPoopsDressingIsUndoneWithoutTouchingTheRecord) {
    auto* cushion = core::Services::Get<Rooms::IRoomItemObjects>().GetRoomItemObject(
        RoomType::LivingRoom, RoomItemCategory::Cushion);
    ASSERT_NE(cushion, nullptr);
    AvoidPoops::AvoidPoopsShow::IsShow().SetValue(true);
    EXPECT_FALSE(cushion->GetGameObject()->ActiveSelf());
    // Two items are on preview at once here, where an ordinary entry has one.
    EXPECT_EQ(RoomDecorator::PreviewRoom()._previewItems.size(), 2u);
    AvoidPoops::AvoidPoopsShow::IsShow().SetValue(false);
    EXPECT_TRUE(cushion->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Shown(RoomType::LivingRoom, RoomItemCategory::Wall), "wall_cream");
    EXPECT_EQ(Shown(RoomType::LivingRoom, RoomItemCategory::Floor), "floor_oak");
}

// Covers both uses of the component: without a handler it switches its own object off and on, and
// with one it reports the mode to the handler.
TEST_F(RoomDecoratorTest, DecoSupportHidesItsObjectAndTellsALateHandlerThePresentMode) {
    auto* plain = engine::GameObject::Create("Plain");
    plain->AddComponent<Rooms::DecoSupport>();
    auto* pet = engine::GameObject::Create("Pet");
    auto* support = pet->AddComponent<Rooms::DecoSupport>();
    Enter(RoomType::LivingRoom);
    EXPECT_FALSE(plain->ActiveSelf());
    // Starts empty so that a missing call can be told from a call with false: an empty optional
    // does not equal false. The handler is set after the mode began and must be called at once.
    std::optional<bool> shown;
    support->SetOnDecorateModeChanged([&](bool show) { shown = show; });
    EXPECT_EQ(shown, false);
    Leave(RoomType::LivingRoom);
    EXPECT_TRUE(plain->ActiveSelf());
    EXPECT_EQ(shown, true);
}

}  // namespace
