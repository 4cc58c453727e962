/*
 * Reads default room items from JSON and builds a fresh RoomData from them on request. The name
 * tables translate between content spelling and enum values in both directions.
 */
#include "core/rooms/RoomDataInitializer.h"

#include <stdexcept>

#include "core/data/RoomSaveData.h"

namespace Rooms {

namespace {

// The position in each list is the enum value, because IndexOf results are cast straight to the
// enum. Keep the order in step with the enum: "Bed" is at index 9, matching RoomItemCategory::Bed.
constexpr const char* kRoomNames[] = {"LivingRoom", "Kitchen", "Bedroom", "Bathroom"};
constexpr const char* kCategoryNames[] = {"Etc",          "Wall",    "Floor",       "Cushion", "Props",
                                          "Refrigerator", "Sink",    "DiningTable", "Lamp",    "Bed",
                                          "WallNFloor",   "Bathtub", "Toilet"};

template <size_t N>
int IndexOf(const char* const (&names)[N], const std::string& name) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i);
    return -1;
}

}  // namespace

int RoomTypeFromName(const std::string& name) {
    return IndexOf(kRoomNames, name);
}
int RoomItemCategoryFromName(const std::string& name) {
    return IndexOf(kCategoryNames, name);
}

const char* ToString(RoomType room) {
    const int i = static_cast<int>(room);
    return i >= 0 && i < 4 ? kRoomNames[i] : "?";
}

const char* ToString(Data::RoomItemCategory category) {
    const int i = static_cast<int>(category);
    // The bound equals the length of kCategoryNames and must grow with it.
    return i >= 0 && i < 13 ? kCategoryNames[i] : "?";
}

void RoomDataInitializer::FromJson(const nlohmann::ordered_json& json) {
    // The former content goes first, so a throw further down leaves only the entries read so far.
    roomDataInfoDict.clear();
    for (const auto& [roomName, slots] : json.items()) {
        const int room = RoomTypeFromName(roomName);
        if (room < 0) throw std::runtime_error("Room Data Initializer: unknown room \"" + roomName + "\"");
        // Creates the room's entry even if its slots are empty; CreateRoomData then returns data
        // without items instead of nullptr.
        auto& dict = roomDataInfoDict[static_cast<RoomType>(room)];
        for (const auto& [categoryName, item] : slots.items()) {
            const int category = RoomItemCategoryFromName(categoryName);
            if (category < 0)
                throw std::runtime_error("Room Data Initializer: unknown category \"" + categoryName + "\"");
            // get throws a JSON type error when the item is not a string.
            dict[static_cast<Data::RoomItemCategory>(category)] = item.get<std::string>();
        }
    }
}

std::unique_ptr<Data::RoomData> RoomDataInitializer::CreateRoomData(RoomType room) const {
    auto it = roomDataInfoDict.find(room);
    if (it == roomDataInfoDict.end()) return nullptr;
    auto data = std::make_unique<Data::RoomData>();
    data->roomType = room;
    for (const auto& [category, name] : it->second) data->roomItems.Set(category, name);
    return data;
}

}  // namespace Rooms
