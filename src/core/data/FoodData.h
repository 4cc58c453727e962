#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/FoodActionInfo.h"
#include "core/data/ISavable.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Event.h"
#include "platform/engine/rx/Subscription.h"

namespace Data {

// The food stock (save id "FoodSaveData"): ids in the order each was added while absent, with counts.
// Ids of gem-priced shop offers ("..._gem") count as the plain food.
class FoodData : public core::Savable<FoodData> {
public:
    static constexpr std::string_view TypeName = "Data.FoodData";
    static constexpr std::string_view SaveId = "FoodSaveData";

    using FoodListener = engine::Delegate<void(const FoodActionInfo&)>;

    FoodData() = default;
    FoodData(FoodData&&) = default;
    FoodData& operator=(FoodData&&) = default;

    // Stored.
    std::vector<std::string> FoodKeys;
    std::map<std::string, int> FoodDict;

    template <class V>
    void VisitFields(V& v) {
        v("FoodKeys", FoodKeys);
        v("FoodDict", FoodDict);
    }

    void Init() override {}
    // Drops every listener and indexes the food table.
    void OnLoaded() override;

    bool AddFood(const std::string& key, int count);
    bool TrySubtractFood(const std::string& key, int count, bool isfoodAction = true);
    // The food's position in the food table.
    std::optional<int> IndexOfFood(const std::string& key) const;
    bool IsValidFoodID(const std::string& foodId) const { return _foodIndexTable.contains(foodId); }
    int GetCount(const std::string& key) const;

    // Listeners are not called at subscription; disposing unsubscribes.
    engine::rx::Subscription SubscribeFood(const FoodListener& action);
    void UnsubscribeFood(const FoodListener& action) { foodAction.Remove(action); }

    static std::string WithoutGem(std::string key);

private:
    void Save() const;

    std::map<std::string, int> _foodIndexTable;
    engine::Event<const FoodActionInfo&> foodAction;
    // Lives exactly as long as this object (a moved or copied record gets its own), so a handle of
    // SubscribeFood that outlives its record does nothing when disposed.
    struct AliveToken {
        std::shared_ptr<int> alive = std::make_shared<int>(0);
        AliveToken() = default;
        AliveToken(const AliveToken&) {}
        AliveToken(AliveToken&&) noexcept {}
        AliveToken& operator=(const AliveToken&) { return *this; }
        AliveToken& operator=(AliveToken&&) noexcept { return *this; }
    };
    AliveToken _aliveToken;
};

}  // namespace Data
