// The progression layer's process-wide state goes back to its start with the harness' reset.
#include <gtest/gtest.h>

#include "progression/InGameInitializer.h"
#include "progression/rooms/RoomDecorator.h"
#include "support/GlobalState.h"

TEST(ProgressionGlobalState, TheEntryPopupsCheckAndTheDecoratorsSelectionReset) {
    using Rooms::RoomDecorator;
    // Resetting first makes startCategory the real starting value, whatever earlier tests left
    // behind.
    testing_support::ResetGlobalState();
    const auto startCategory = RoomDecorator::GetSelectedRoomItemCategory();
    // Picks a category that differs from the start in either case: Wall if the start is Cushion,
    // otherwise Cushion.
    const auto otherCategory = startCategory == Rooms::Data::RoomItemCategory::Cushion
                                   ? Rooms::Data::RoomItemCategory::Wall
                                   : Rooms::Data::RoomItemCategory::Cushion;
    InGameInitializer::OneTimeChecked = true;
    RoomDecorator::SetIsDecorateMode(true, Rooms::RoomType::LivingRoom);
    RoomDecorator::SelectRoomItemCategory(otherCategory);
    // Proves that the selection really moved; without this the last check could pass even if the
    // reset did nothing.
    ASSERT_EQ(RoomDecorator::GetSelectedRoomItemCategory(), otherCategory);

    testing_support::ResetGlobalState();
    EXPECT_FALSE(InGameInitializer::OneTimeChecked);
    EXPECT_FALSE(RoomDecorator::IsDecorateMode());
    EXPECT_EQ(RoomDecorator::GetSelectedRoomItemCategory(), startCategory);
}
