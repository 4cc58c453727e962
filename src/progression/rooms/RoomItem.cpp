/*
 * Turns one JSON entry into a RoomItem: first category, cost and level, then the colour variants,
 * then the model. Fields read with at() are required and throw when missing; those read with
 * value() or guarded by contains() keep a default. Variants and model parts are linked by texture
 * type, so both sides pass their names through TextureTypeFromName. The item is returned only once
 * everything has been read, so a failed entry yields nothing.
 */
#include "progression/rooms/RoomItem.h"

#include <stdexcept>

#include "core/rooms/RoomDataInitializer.h"

namespace Rooms::Data {

namespace {

// Matching is exact, so "wall" is rejected instead of quietly becoming None.
RoomTextureType TextureTypeFromName(const std::string& name, const std::string& item) {
    if (name == "None") return RoomTextureType::None;
    if (name == "Wall") return RoomTextureType::Wall;
    if (name == "Door") return RoomTextureType::Door;
    if (name == "Cushion") return RoomTextureType::Cushion;
    throw std::runtime_error("room item \"" + item + "\": unknown texture type \"" + name + "\"");
}

// Two numbers are enough: [1, 2] gives (1, 2, 0). Fewer than two makes at() throw.
glm::vec3 Vec3(const nlohmann::ordered_json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.size() > 2 ? j.at(2).get<float>() : 0.f};
}

}  // namespace

RoomItem RoomItem::FromJson(const std::string& name, const nlohmann::ordered_json& json) {
    try {
        RoomItem item;
        item.itemName = name;
        const int category = RoomItemCategoryFromName(json.at("category").get<std::string>());
        // Checked before the cast, because a negative result stands for no category at all.
        if (category < 0) throw std::runtime_error("unknown category");
        item.roomItemCategory = static_cast<RoomItemCategory>(category);
        const std::string money = json.value("moneyType", std::string("Coin"));
        if (money == "Coin")
            item.moneyType = ::Data::MoneyType::Coin;
        else if (money == "Gem")
            item.moneyType = ::Data::MoneyType::Gem;
        else
            throw std::runtime_error("unknown money type \"" + money + "\"");
        // value() falls back only when the key is missing; a price written as text still throws.
        item.price = json.value("price", 0);
        item.needLv = json.value("needLv", 1);
        item.isUseItem = json.value("isUseItem", true);
        // Without the key the loop runs over an empty array, which leaves ExistSubTexture() false.
        for (const auto& v : json.value("variants", nlohmann::ordered_json::array())) {
            RoomSubTextureInfo info;
            info.buttonIcon = v.value("icon", std::string());
            for (const auto& [type, t] : v.at("textures").items()) {
                RoomTextureInfo tex;
                tex.dayTexture = t.at("day").get<std::string>();
                // The presence of the key decides, not its text.
                tex.isUseNightTexture = t.contains("night");
                tex.nightTexture = t.value("night", std::string());
                info.roomTextureInfos[TextureTypeFromName(type, name)] = tex;
            }
            item.roomSubTextureInfos.push_back(std::move(info));
        }
        // The object is const, and operator[] on a const object with a missing key is undefined,
        // so the contains() checks below must stay in front of it.
        const auto& model = json.at("model");
        if (model.contains("position")) item.item.position = Vec3(model["position"]);
        item.item.tag = model.value("tag", std::string());
        item.item.touch = model.value("touch", std::string());
        if (model.contains("touchSize")) item.item.touchSize = Vec3(model["touchSize"]);
        if (model.contains("points"))
            for (const auto& [point, at] : model["points"].items()) item.item.points[point] = Vec3(at);
        for (const auto& p : model.at("parts")) {
            RoomItemModel::Part part;
            part.sprite = p.at("sprite").get<std::string>();
            part.name = p.value("name", part.sprite);
            if (p.contains("at")) part.position = Vec3(p["at"]);
            // One number scales both axes, so 2 gives (2, 2); a pair such as [2, 1] sets them
            // separately.
            if (p.contains("scale")) {
                const auto& s = p["scale"];
                part.scale = s.is_array() ? glm::vec2(s.at(0).get<float>(), s.at(1).get<float>())
                                          : glm::vec2(s.get<float>());
            }
            part.order = p.value("order", 0);
            part.textureType = TextureTypeFromName(p.value("texture", std::string("None")), name);
            item.item.parts.push_back(std::move(part));
        }
        return item;
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("room item \"" + name + "\": " + e.what());
    } catch (const nlohmann::json::exception& e) {
        // JSON exceptions do not derive from std::runtime_error, so they need their own handler to
        // reach the caller as one.
        throw std::runtime_error("room item \"" + name + "\": " + e.what());
    }
}

}  // namespace Rooms::Data
