#pragma once
#include <string_view>

#include "core/data/ISavable.h"
#include "platform/engine/rx/ReactiveDictionary.h"

namespace Data {

enum class EventFlagType { None = 0 };

// An event-flag map held for the whole run; it has no save id and is never saved or loaded.
class EventFlagData : public core::Savable<EventFlagData> {
public:
    static constexpr std::string_view TypeName = "Data.EventFlagData";

    engine::rx::ReactiveDictionary<EventFlagType, bool> flags;

    template <class V>
    void VisitFields(V&) {}

    void Init() override {}
    void OnLoaded() override {}
};

}  // namespace Data
