#include "core/rooms/IRoomItemObjects.h"

#include "core/Logger.h"

namespace Rooms {

namespace {
NullRoomItemObjects& NullInstance() {
    static NullRoomItemObjects null;
    return null;
}
IRoomItemObjects*& Registered() {
    static IRoomItemObjects* registered = nullptr;
    return registered;
}
}  // namespace

IRoomItemObjects& IRoomItemObjects::Get() {
    return Registered() ? *Registered() : NullInstance();
}

void IRoomItemObjects::Register(IRoomItemObjects* implementation) {
    Registered() = implementation;
}

void IRoomItemObjects::Unregister(IRoomItemObjects* implementation) {
    if (Registered() == implementation) Registered() = nullptr;
}

RoomItemObject* NullRoomItemObjects::GetRoomItemObject(RoomType, Data::RoomItemCategory) {
    if (!_logged) CustomLogger::Logger::LogError("Room not found.");
    _logged = true;
    return nullptr;
}

}  // namespace Rooms
