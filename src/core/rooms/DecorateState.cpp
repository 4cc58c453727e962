/*
 * Keeps the published decoration setting and the room-initialised event in two lazily created
 * slots that the static accessors hand out by reference. Code that decorates writes through these
 * references, and lower layers subscribe to them.
 */
#include "core/rooms/DecorateState.h"
#include "platform/engine/StaticState.h"

namespace Rooms {

namespace {
std::unique_ptr<engine::rx::ReactiveProperty<DecorateState::SettingPtr>>& ModeSlot() {
    static auto slot = std::make_unique<engine::rx::ReactiveProperty<DecorateState::SettingPtr>>();
    return slot;
}
std::unique_ptr<engine::rx::Subject<engine::rx::Unit>>& InitSlot() {
    static auto slot = std::make_unique<engine::rx::Subject<engine::rx::Unit>>();
    return slot;
}
[[maybe_unused]] const bool kReset =
    engine::StaticState::Register("Rooms::DecorateState", &DecorateState::ResetForTests);
}  // namespace

engine::rx::ReactiveProperty<DecorateState::SettingPtr>& DecorateState::DecorateMode() {
    return *ModeSlot();
}

bool DecorateState::IsDecorateMode() {
    // The setting is null until the first publication, so the pointer is tested before its flag;
    // null counts as not decorating.
    const auto& setting = DecorateMode().Value();
    return setting && setting->IsDecorateMode;
}

engine::rx::Subscription DecorateState::SubscribeDecorateMode(std::function<void(const SettingPtr&)> action) {
    return DecorateMode().Subscribe(std::move(action));
}

engine::rx::Subject<engine::rx::Unit>& DecorateState::OnInitializeRoomItems() {
    return *InitSlot();
}

void DecorateState::ResetForTests() {
    // New objects replace the old ones, so value and subscribers go together. References taken
    // earlier become invalid and must be fetched again.
    ModeSlot() = std::make_unique<engine::rx::ReactiveProperty<SettingPtr>>();
    InitSlot() = std::make_unique<engine::rx::Subject<engine::rx::Unit>>();
}

}  // namespace Rooms
