/*
 * Looks up scene transforms for the home view, giving nullptr where there is nothing to point to.
 */
#include "pet/VisualCollection.h"
#include "core/Services.h"

#include "core/rooms/IRoomItemObjects.h"
#include "core/rooms/RoomItemObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

engine::Transform* VisualCollection::Lamp() const {
    auto* lamp = core::Services::Get<Rooms::IRoomItemObjects>().GetRoomItemObject(
        Rooms::RoomType::Bedroom, Rooms::Data::RoomItemCategory::Lamp);
    return lamp ? lamp->GetTransform() : nullptr;
}

// Null has two causes: the waypoint has no entry, or its entry refers to no live object.
engine::Transform* VisualCollection::Entry(const WaypointDictionary& dict, IngameWaypoint waypoint) {
    auto it = dict.find(waypoint);
    if (it == dict.end()) return nullptr;
    engine::GameObject* g = it->second.Get();
    return g ? g->GetTransform() : nullptr;
}
