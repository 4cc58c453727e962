#pragma once
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/data/Appearance.h"
#include "core/data/CareData.h"
#include "core/data/CustomAppearance.h"
#include "core/data/ISavable.h"
#include "core/data/Stats.h"
#include "platform/engine/rx/ReactiveProperty.h"
#include "platform/engine/rx/Subscription.h"

namespace Data {

// The pet (save id "CharacterCareSaveData"): evolution experience, care values, stats and look.
// Every rise of a care value becomes experience for the pet and the player.
class CharacterData : public core::Savable<CharacterData> {
public:
    static constexpr std::string_view TypeName = "Data.CharacterData";
    static constexpr std::string_view SaveId = "CharacterCareSaveData";

    CharacterData() = default;
    CharacterData(CharacterData&&) = default;
    CharacterData& operator=(CharacterData&&) = default;

    // Stored.
    engine::rx::ReactiveProperty<int> Exp{0};
    ::CareData CareData;
    engine::rx::ReactiveProperty<Appearance> appearance{Appearance(CharacterType::Cheese)};
    engine::rx::ReactiveProperty<std::optional<CustomAppearance>> customAppearance;
    int upExpByPlay = 0;
    Stats Stat;

    template <class V>
    void VisitFields(V& v) {
        v("Exp", Exp);
        v("CareData", CareData);
        v("appearance", appearance);
        v("customAppearance", customAppearance);
        v("upExpByPlay", upExpByPlay);
        v("Stat", Stat);
    }

    void Init() override;
    void OnLoaded() override;

    // The custom look when one is set, otherwise the original one.
    const IAppearance& GetAppearance() const;
    const Appearance& OriginalAppearance() const { return appearance.Value(); }
    bool IsCustomApperance() const { return customAppearance.Value().has_value(); }

    // A new original look first clears the custom look (observers are told even when there was none).
    void SetAppearance(const Appearance& appear);
    void SetAppearance(const CustomAppearance& appear);
    void ChangeCustomAppearance(CharacterType type);
    void ToOriginalAppearance();
    // Developer tool: unlocks the species, makes it the pet with no experience, saves at once.
    void CheatAppearance(CharacterType type);

    // Called with the look in force at once and after every change of either look.
    engine::rx::Subscription SubscribeAppearanceChanged(std::function<void(const IAppearance&)> action) const;
    engine::rx::Subscription SubscribeCustomAppearanceChanged(
        std::function<void(const std::optional<CustomAppearance>&)> action, bool isFirstValueSkip) const;

    // The level-up experience row's Exp for the player level; 0 without a row, 560 when reading fails.
    int GetEvolutionNeedExp() const;
    // Adds, clamps to the common "stat_min".."stat_max", logs and saves at once.
    void AddStats(const Stats& additionalStats);

    // The care-value listener: rises earn experience, play at most a fifth of an evolution's need.
    void OnCareDataAnyValueChanged(CareType careType, int prevValue, int newValue);

    CharacterType CurrentAppearance() const { return _currentAppearance.Value(); }

private:
    engine::rx::ReactiveProperty<CharacterType> _currentAppearance{CharacterType::Cheese};
    std::vector<engine::rx::Subscription> _subscriptions;
};

}  // namespace Data
