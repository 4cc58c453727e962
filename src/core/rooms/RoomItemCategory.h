#pragma once

namespace Rooms::Data {

// The slot categories of room decoration; a slot of a room is one (RoomType, RoomItemCategory) pair.
enum class RoomItemCategory {
    Etc = 0,
    Wall = 1,
    Floor = 2,
    Cushion = 3,
    Props = 4,
    Refrigerator = 5,
    Sink = 6,
    DiningTable = 7,
    Lamp = 8,
    Bed = 9,
    WallNFloor = 10,
    Bathtub = 11,
    Toilet = 12,
};

}  // namespace Rooms::Data
