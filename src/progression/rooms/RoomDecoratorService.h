#pragma once
#include "core/services/IRoomDecorator.h"

namespace Rooms {

// The decoration mode as world input asks it, from the setting the decorator publishes.
class RoomDecoratorService : public core::IRoomDecorator {
public:
    bool IsDecorateMode() override;
};

}  // namespace Rooms
