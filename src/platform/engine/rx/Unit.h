#pragma once

namespace engine::rx {

// The value of a notification that carries no data.
struct Unit {
    bool operator==(const Unit&) const = default;
};

}  // namespace engine::rx
