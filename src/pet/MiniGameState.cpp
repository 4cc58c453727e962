/*
 * Keeps one shared flag, false until set, created on first use.
 */
#include "pet/MiniGameState.h"

namespace pet {

engine::rx::ReactiveProperty<bool>& AvoidPoopsIsShow() {
    static engine::rx::ReactiveProperty<bool> isShow{false};
    return isShow;
}

}  // namespace pet
