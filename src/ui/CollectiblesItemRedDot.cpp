#include "ui/CollectiblesItemRedDot.h"

#include "core/data/CollectiblesLandSaveData.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"

namespace RedDots {

bool CollectiblesItemRedDot::ShouldShowRedDot() {
    return Data::StaticData::CollectiblesLandSaveData().LastCheckLevel() <
           Data::StaticData::Player().GetLevel();
}

void CollectiblesItemRedDot::HookEvents() {
    RedDot::HookEvents();
    Data::StaticData::Player()
        .SubscribeLevelUpEvent([this](int, const Data::LevelRewards*) { CheckRedDot(); })
        .AddTo(*this);
    // Delivered at once, so this badge computes its state as soon as it starts.
    Data::StaticData::CollectiblesLandSaveData()
        .SubscribeLastCheckLevel([this](const int&) { CheckRedDot(); }, true)
        .AddTo(*this);
}

}  // namespace RedDots
