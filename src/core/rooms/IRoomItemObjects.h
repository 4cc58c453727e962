#pragma once
#include "core/RoomType.h"
#include "core/rooms/RoomItemCategory.h"

namespace Rooms {

class RoomItemObject;

// The question the layers below the room decorator ask of the rooms: which item object a slot shows.
// The decorator registers itself while its rooms are set up; until then the Null answer is none.
class IRoomItemObjects {
public:
    virtual ~IRoomItemObjects() = default;
    // nullptr when the room is not set up (logged) or the slot shows nothing.
    virtual RoomItemObject* GetRoomItemObject(RoomType room, Data::RoomItemCategory category) = 0;

    // The registered implementation, or the Null one.
    static IRoomItemObjects& Get();
    // nullptr goes back to the Null one; Unregister only clears its own registration.
    static void Register(IRoomItemObjects* implementation);
    static void Unregister(IRoomItemObjects* implementation);
};

// No rooms: every slot answers none, logging "Room not found." once.
class NullRoomItemObjects : public IRoomItemObjects {
public:
    RoomItemObject* GetRoomItemObject(RoomType room, Data::RoomItemCategory category) override;

private:
    bool _logged = false;
};

}  // namespace Rooms
