/*
 * Keeps the food stock in two fields that change together: FoodDict holds the counts, FoodKeys the
 * order. Adding, taking and lookups first reduce the id with WithoutGem. A successful change
 * updates the stock, tells the listeners, then saves. OnLoaded has to run before AddFood, which
 * accepts only ids in the index built there.
 */
#include "core/data/FoodData.h"

#include <algorithm>

#include "core/Logger.h"
#include "core/data/DataTableLoader.h"
#include "core/data/SaveNLoadManager.h"

namespace Data {

std::string FoodData::WithoutGem(std::string key) {
    // Removes the mark wherever it stands, searching from the start again each time: "apple_gem"
    // gives "apple".
    for (auto at = key.find("_gem"); at != std::string::npos; at = key.find("_gem")) key.erase(at, 4);
    return key;
}

void FoodData::OnLoaded() {
    foodAction.Clear();
    _foodIndexTable.clear();
    auto* loader = DataTableLoader::Instance();
    const std::vector<FoodInfo>* table = loader ? loader->GetData<FoodInfo>() : nullptr;
    if (!table) {
        CustomLogger::Logger::LogWarning("FoodData: the food table is not available");
        return;
    }
    int index = 0;
    // emplace keeps the first position of a repeated key while the index still advances: rows a,
    // b, a give a = 0 and b = 1.
    for (const FoodInfo& row : *table) _foodIndexTable.emplace(row.key, index++);
}

void FoodData::Save() const {
    SaveNLoadManager::SaveDataToLocal(std::string(SaveId));
}

bool FoodData::AddFood(const std::string& key, int count) {
    const std::string id = WithoutGem(key);
    if (!IsValidFoodID(id)) {
        CustomLogger::Logger::LogError("Invalid food id : " + id);
        return false;
    }
    auto it = FoodDict.find(id);
    if (it != FoodDict.end()) {
        it->second += count;
    } else {
        FoodDict.emplace(id, count);
        FoodKeys.push_back(id);
    }
    foodAction.Invoke(FoodActionInfo{FoodActionInfo::FoodActionType::Add, count, id});
    Save();
    return true;
}

bool FoodData::TrySubtractFood(const std::string& key, int count, bool isfoodAction) {
    const std::string id = WithoutGem(key);
    auto it = FoodDict.find(id);
    // All or nothing: taking 5 from a stock of 3 changes nothing, calls no listener and saves
    // nothing.
    if (it == FoodDict.end() || it->second < count) return false;
    it->second -= count;
    // A used-up food leaves both fields, so adding it again puts it last in FoodKeys.
    if (it->second == 0) {
        FoodDict.erase(it);
        std::erase(FoodKeys, id);
    }
    if (isfoodAction) foodAction.Invoke(FoodActionInfo{FoodActionInfo::FoodActionType::Subtract, count, id});
    Save();
    return true;
}

std::optional<int> FoodData::IndexOfFood(const std::string& key) const {
    auto it = _foodIndexTable.find(WithoutGem(key));
    if (it == _foodIndexTable.end()) return std::nullopt;
    return it->second;
}

int FoodData::GetCount(const std::string& key) const {
    auto it = FoodDict.find(WithoutGem(key));
    return it == FoodDict.end() ? 0 : it->second;
}

engine::rx::Subscription FoodData::SubscribeFood(const FoodListener& action) {
    foodAction.Add(action);
    std::weak_ptr<int> alive = _aliveToken.alive;
    return engine::rx::Subscription([this, alive, action] {
        if (alive.lock()) UnsubscribeFood(action);
    });
}

}  // namespace Data
