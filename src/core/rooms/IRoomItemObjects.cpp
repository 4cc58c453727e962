#include "core/rooms/IRoomItemObjects.h"

#include "core/Services.h"

namespace Rooms {

IRoomItemObjects& IRoomItemObjects::Null() {
    static NullRoomItemObjects null;
    return null;
}

RoomItemObject* NullRoomItemObjects::GetRoomItemObject(RoomType, Data::RoomItemCategory) {
    core::Services::LogMissing("Rooms::IRoomItemObjects", "GetRoomItemObject");
    return nullptr;
}

}  // namespace Rooms
