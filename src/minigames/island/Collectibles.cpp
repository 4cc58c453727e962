/*
 * Decides from the player level which landmarks stand on the island and sends their taps on
 * through the shared click event. Initialize must run before a tap can have an effect, because it
 * installs the handler.
 */
#include "minigames/island/Collectibles.h"

#include "core/Logger.h"
#include "core/data/CollectiblesLandSaveData.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "minigames/island/CollectibleItemClickEvent.h"
#include "platform/engine/GameObject.h"

namespace CollectiblesLand::Scripts {

std::vector<Item::CollectiblesItem*> Collectibles::Initialize() {
    const int level = ::Data::StaticData::Player().GetLevel();
    const int lastCheck = ::Data::StaticData::CollectiblesLandSaveData().LastCheckLevel();
    std::vector<Item::CollectiblesItem*> opened;
    for (Item::CollectiblesItem& item : collectiblesItems) {
        const bool shown = level >= item.openLevel && item.enabled;
        Item::CollectiblesLevel* landmark = item.levelObject.Get();
        if (landmark) {
            landmark->GetGameObject()->SetActive(shown);
            landmark->SetOnClick([this](Item::CollectiblesLevel* l) { OnClickItem(l); });
            landmark->SetEnabledAllChildrenColliders(false);
        }
        // With a last check of 3 and a player level of 5, items opening at 4 and 5 are returned,
        // while one at 3 is only shown. The pointers lead into collectiblesItems, so that vector
        // must not be resized while they are in use.
        if (shown && lastCheck < item.openLevel) opened.push_back(&item);
    }
    return opened;
}

void Collectibles::OnClickItem(Item::CollectiblesLevel* level) {
    CustomLogger::Logger::Log(level->key + " : OnClickItem");
    if (itemClickEvent) itemClickEvent->Raise(level);
}

}  // namespace CollectiblesLand::Scripts
