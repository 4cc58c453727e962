#pragma once
#include <map>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Rooms {

// On an item model that exposes parts to the rest of the game by name (the bedroom lamp's
// "lightPoint", where the lamp's light sits).
class RoomItemObject : public engine::Component {
public:
    TIBBELOT_CLONEABLE(RoomItemObject)
    std::map<std::string, engine::Ref<engine::Object>> customObjects;

    void SetCustomObject(const std::string& name, engine::Object* target) { customObjects[name] = target; }

    // The entry cast to T; nullptr when the name is absent, its target is gone or of another kind.
    template <class T>
    T* GetCustomObject(const std::string& name) const {
        auto it = customObjects.find(name);
        if (it == customObjects.end()) return nullptr;
        return dynamic_cast<T*>(it->second.Get());
    }
};

}  // namespace Rooms
