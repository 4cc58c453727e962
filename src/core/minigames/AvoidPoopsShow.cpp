/*
 * Holds one process-wide observable flag, created on first use. A reset replaces the whole
 * property, dropping its value and subscribers, so references obtained from IsShow must not be
 * kept across it.
 */
#include "core/minigames/AvoidPoopsShow.h"

#include <memory>
#include "platform/engine/StaticState.h"

namespace AvoidPoops {

namespace {
std::unique_ptr<engine::rx::ReactiveProperty<bool>>& Slot() {
    static auto slot = std::make_unique<engine::rx::ReactiveProperty<bool>>(false);
    return slot;
}
[[maybe_unused]] const bool kReset =
    engine::StaticState::Register("AvoidPoops::AvoidPoopsShow", &AvoidPoopsShow::ResetForTests);
}  // namespace

engine::rx::ReactiveProperty<bool>& AvoidPoopsShow::IsShow() {
    return *Slot();
}
void AvoidPoopsShow::ResetForTests() {
    Slot() = std::make_unique<engine::rx::ReactiveProperty<bool>>(false);
}

}  // namespace AvoidPoops
