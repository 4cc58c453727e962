#include "platform/render/WindowFit.h"

#include <algorithm>
#include <cstdint>

namespace engine {

WindowSize FitWindowToBounds(WindowSize requested, WindowSize bounds) {
    const WindowSize asked{std::max(1, requested.width), std::max(1, requested.height)};
    if (bounds.width <= 0 || bounds.height <= 0) return asked;
    if (asked.width <= bounds.width && asked.height <= bounds.height) return asked;
    // Compare the two limits exactly (w * bh against h * bw) so rounding never picks the wrong side.
    const std::int64_t w = asked.width, h = asked.height, bw = bounds.width, bh = bounds.height;
    if (w * bh <= h * bw)  // the height limits
        return {static_cast<int>(std::max<std::int64_t>(1, w * bh / h)), bounds.height};
    return {bounds.width, static_cast<int>(std::max<std::int64_t>(1, h * bw / w))};
}

}  // namespace engine
