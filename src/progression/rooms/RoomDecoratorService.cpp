/*
 * Answers from DecorateState alone, so no decorator or room is needed.
 */
#include "progression/rooms/RoomDecoratorService.h"

#include "core/rooms/DecorateState.h"

namespace Rooms {

bool RoomDecoratorService::IsDecorateMode() {
    return DecorateState::IsDecorateMode();
}

}  // namespace Rooms
