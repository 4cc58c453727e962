#pragma once
#include "core/GameEvents/AbstractGameEvent.h"
#include "platform/engine/Ref.h"

namespace CollectiblesLand::Scripts::Item {
class CollectiblesLevel;
}

namespace CollectiblesLand::Scripts::Events {

// A landmark tapped or chosen; it stays in ClickItem until the photo state takes it.
class CollectibleItemClickEvent : public AbstractGameEvent {
public:
    static inline engine::Ref<Item::CollectiblesLevel> ClickItem;
    void Raise(Item::CollectiblesLevel* level) {
        ClickItem.Reset(level);
        AbstractGameEvent::Raise();
    }

protected:
    void Reset() override {}
};

// The island's other events carry nothing.
class IslandEvent : public AbstractGameEvent {
protected:
    void Reset() override {}
};

}  // namespace CollectiblesLand::Scripts::Events
