#pragma once
#include "core/RoomType.h"
#include "core/rooms/RoomItemCategory.h"

namespace Rooms {

class RoomItemObject;

// The question the layers below the room decorator ask of the rooms: which item object a slot shows.
// The decorator registers itself through core::Services while its rooms are set up; until then the
// Null answer is none.
class IRoomItemObjects {
public:
    virtual ~IRoomItemObjects() = default;
    // nullptr when the room is not set up (logged) or the slot shows nothing.
    virtual RoomItemObject* GetRoomItemObject(RoomType room, Data::RoomItemCategory category) = 0;

    static IRoomItemObjects& Null();
};

// No rooms: every slot answers none, reported once.
class NullRoomItemObjects : public IRoomItemObjects {
public:
    RoomItemObject* GetRoomItemObject(RoomType room, Data::RoomItemCategory category) override;
};

}  // namespace Rooms
