#pragma once

namespace Rooms {

// The rooms of the decoration system.
enum class RoomType { LivingRoom = 0, Kitchen = 1, Bedroom = 2, Bathroom = 3 };

}  // namespace Rooms
