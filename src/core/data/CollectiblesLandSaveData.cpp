#include "core/data/CollectiblesLandSaveData.h"

#include <string>

#include "core/data/SaveNLoadManager.h"

namespace CollectiblesLand::Scripts::Data {

void CollectiblesLandSaveData::SetLastCheckLevel(int level) {
    _lastCheckLevel = level;
    _lastCheckLevelReactiveProperty.SetValue(level);
    SaveNLoadManager::SaveDataToLocal(std::string(SaveId));
}

engine::rx::Subscription CollectiblesLandSaveData::SubscribeLastCheckLevel(
    std::function<void(const int&)> action, bool isImmediate) const {
    auto changes = _lastCheckLevelReactiveProperty.AsObservable();
    return isImmediate ? changes.Subscribe(std::move(action)) : changes.Skip(1).Subscribe(std::move(action));
}

}  // namespace CollectiblesLand::Scripts::Data
