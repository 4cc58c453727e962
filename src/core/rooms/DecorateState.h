#pragma once
#include <functional>
#include <memory>

#include "core/rooms/DecorateModeSetting.h"
#include "platform/engine/rx/ReactiveProperty.h"
#include "platform/engine/rx/Subject.h"
#include "platform/engine/rx/Subscription.h"
#include "platform/engine/rx/Unit.h"

namespace Rooms {

// The class-wide decoration facts that the layers below the room decorator follow: the published
// decoration setting and the rooms-initialised event. The decorator writes them; one copy per process.
class DecorateState {
public:
    using SettingPtr = std::shared_ptr<const DecorateModeSetting>;

    // Empty until decoration mode is first set; settings compare by identity.
    static engine::rx::ReactiveProperty<SettingPtr>& DecorateMode();
    // True while a setting is published and its IsDecorateMode is set.
    static bool IsDecorateMode();
    static engine::rx::Subscription SubscribeDecorateMode(std::function<void(const SettingPtr&)> action);

    // Fired once the rooms have applied their saved items, at every in-game scene start.
    static engine::rx::Subject<engine::rx::Unit>& OnInitializeRoomItems();

    // Back to the process-start state (tests).
    static void ResetForTests();
};

}  // namespace Rooms
