#pragma once

namespace core {

// The room decorator (Rooms.RoomDecorator) as world input asks it.
class IRoomDecorator {
public:
    virtual ~IRoomDecorator() = default;
    // While decoration mode is on, world objects ignore taps.
    virtual bool IsDecorateMode() = 0;

    // Without the room decorator decoration mode is off.
    static IRoomDecorator& Null();
};

class NullRoomDecorator : public IRoomDecorator {
public:
    bool IsDecorateMode() override;
};

}  // namespace core
