#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "core/MoneyType.h"
#include "core/RoomType.h"
#include "core/rooms/RoomItemCategory.h"

namespace engine {
class GameObject;
}

namespace Rooms {

// Which renderers of an item model a texture of a colour variant goes to. None is skipped.
enum class RoomTextureType { None = 1, Wall = 2, Door = 3, Cushion = 4 };

// One texture of a colour variant: its day sprite and, when used, its night sprite.
struct RoomTextureInfo {
    std::string dayTexture;
    bool isUseNightTexture = false;
    std::string nightTexture;
};

namespace Data {

// One colour variant: the sprite of its colour button and its textures by texture type.
struct RoomSubTextureInfo {
    std::string buttonIcon;
    std::map<RoomTextureType, RoomTextureInfo> roomTextureInfos;
};

// An item's model, the template placed into its slot: sprite parts, named points and touch parts.
struct RoomItemModel {
    struct Part {
        std::string name;
        std::string sprite;
        glm::vec3 position{0.f};
        glm::vec2 scale{1.f};
        int order = 0;
        // The texture type whose variant sprites this part shows; None keeps its own sprite.
        RoomTextureType textureType = RoomTextureType::None;
    };
    std::vector<Part> parts;
    glm::vec3 position{0.f};
    std::string tag;
    // Local positions of named points ("lightPoint").
    std::map<std::string, glm::vec3> points;
    // "Bathtub" or "Toilet": the touch component the model carries, with a box collider of this size.
    std::string touch;
    glm::vec3 touchSize{1.f};
};

// One decoration item (an authored asset; the game never writes it).
struct RoomItem {
    std::string itemName;
    RoomItemCategory roomItemCategory = RoomItemCategory::Etc;
    RoomItemModel item;
    ::Data::MoneyType moneyType = ::Data::MoneyType::Coin;
    int price = 0;
    int needLv = 1;
    std::vector<RoomSubTextureInfo> roomSubTextureInfos;
    bool isUseItem = true;

    bool ExistSubTexture() const { return !roomSubTextureInfos.empty(); }

    // Throws std::runtime_error naming the item on a malformed entry.
    static RoomItem FromJson(const std::string& name, const nlohmann::ordered_json& json);
};

}  // namespace Data
}  // namespace Rooms
