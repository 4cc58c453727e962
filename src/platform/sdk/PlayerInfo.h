#pragma once
#include <cstdint>
#include <string>

namespace engine::sdk {

// The signed-in player as the platform describes it.
struct PlayerInfo {
    std::int64_t playerId = -1;
    std::string did;  // the device this session signed in from
};

}  // namespace engine::sdk
