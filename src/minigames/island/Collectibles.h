#pragma once
#include <memory>
#include <vector>

#include "minigames/island/CollectiblesLevel.h"
#include "platform/engine/Component.h"

namespace CollectiblesLand::Scripts {

namespace Events {
class CollectibleItemClickEvent;
}

// The island's landmarks: each is shown from its open level on, and the ones opened since the last
// announcement are handed back, in list order, for the tour.
class Collectibles : public engine::Component {
public:
    std::shared_ptr<Events::CollectibleItemClickEvent> itemClickEvent;
    std::vector<Item::CollectiblesItem> collectiblesItems;

    // Shows what the player level opens and returns the items newly opened: enabled, with
    // LastCheckLevel < openLevel <= the player level.
    std::vector<Item::CollectiblesItem*> Initialize();
    void OnClickItem(Item::CollectiblesLevel* level);
};

}  // namespace CollectiblesLand::Scripts
