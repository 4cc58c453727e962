#pragma once
#include "core/RoomType.h"

namespace Rooms {

// One entry into or exit from decoration mode; a new object for every publication, never changed.
struct DecorateModeSetting {
    bool IsDecorateMode = false;
    RoomType roomType = RoomType::LivingRoom;
};

}  // namespace Rooms
