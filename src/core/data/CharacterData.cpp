/*
 * Turns rises of the care values into experience for the pet and the player, and tracks the look
 * in force, where a custom look hides the original one. OnLoaded does the wiring: care changes
 * reach OnCareDataAnyValueChanged, which raises Exp, while changes of either look refresh
 * _currentAppearance. Init replaces the reactive properties that OnLoaded subscribes to, so
 * OnLoaded belongs after it. The callbacks capture this, so the object must stay at its address
 * while they are in use.
 */
#include "core/data/CharacterData.h"

#include <memory>

#include "core/ExtendClass.h"
#include "core/Logger.h"
#include "core/data/CharacterCollection.h"
#include "core/data/DataTableLoader.h"
#include "core/data/PlayerData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"

namespace Data {

void CharacterData::Init() {
    appearance = engine::rx::ReactiveProperty<Appearance>(Appearance(CharacterType::Cheese));
    Exp = engine::rx::ReactiveProperty<int>(0);
    CareData = ::CareData();
    CareData.Init();
    Stat = Stats::CreateStartStat();
    upExpByPlay = 0;
    customAppearance = engine::rx::ReactiveProperty<std::optional<CustomAppearance>>();
}

void CharacterData::OnLoaded() {
    // Drops the handles of an earlier load, which would otherwise pile up with each new one.
    _subscriptions.clear();
    CareData.OnLoaded();
    CareData.SubscribeAnyValueChanged(
        ::CareData::ValueChanged(this, &CharacterData::OnCareDataAnyValueChanged));

    // A fall of Exp (an evolution or a reset) starts the play allowance again.
    auto previous = std::make_shared<int>(Exp.Value());
    // The last value is shared with the callback so that it outlives this call. Exp going from 300
    // to 0 clears upExpByPlay, while 0 to 20 leaves it; a first call with the starting value
    // changes nothing.
    _subscriptions.push_back(Exp.Subscribe([this, previous](const int& value) {
        if (value < *previous) upExpByPlay = 0;
        *previous = value;
    }));

    // Not among the stored fields, so it is derived from the two looks here, before the
    // subscriptions below start writing to it.
    _currentAppearance = engine::rx::ReactiveProperty<CharacterType>(GetAppearance().CType());
    _subscriptions.push_back(customAppearance.Subscribe([this](const std::optional<CustomAppearance>&) {
        _currentAppearance.SetValue(GetAppearance().CType());
    }));
    _subscriptions.push_back(appearance.Subscribe(
        [this](const Appearance&) { _currentAppearance.SetValue(GetAppearance().CType()); }));
}

const IAppearance& CharacterData::GetAppearance() const {
    if (const auto& custom = customAppearance.Value()) return *custom;
    return appearance.Value();
}

void CharacterData::SetAppearance(const Appearance& appear) {
    // Cleared first so that the second notification resolves to the new original look. An observer
    // of both looks hears the previous original once in between.
    customAppearance.SetValueAndForceNotify(std::nullopt);
    // A new look object: observers hear of it even for the same species.
    appearance.SetValueAndForceNotify(appear);
}

void CharacterData::SetAppearance(const CustomAppearance& appear) {
    customAppearance.SetValueAndForceNotify(appear);
}

void CharacterData::ChangeCustomAppearance(CharacterType type) {
    customAppearance.SetValueAndForceNotify(CustomAppearance(type));
}

void CharacterData::ToOriginalAppearance() {
    // Only a change notifies, as when the look already was the original one.
    if (customAppearance.Value().has_value()) customAppearance.SetValueAndForceNotify(std::nullopt);
}

void CharacterData::CheatAppearance(CharacterType type) {
    StaticData::CharacterCollection().UnlockCharacter(type, false);
    appearance.SetValueAndForceNotify(Appearance(type));
    // A fall to 0 also clears upExpByPlay, through the subscription made in OnLoaded.
    Exp.SetValue(0);
    ToOriginalAppearance();
    SaveNLoadManager::SaveDataToLocal(std::string(SaveId));
}

engine::rx::Subscription CharacterData::SubscribeAppearanceChanged(
    std::function<void(const IAppearance&)> action) const {
    action(GetAppearance());
    auto shared = std::make_shared<std::function<void(const IAppearance&)>>(std::move(action));
    // Both properties replay their present value on subscribing. Skip(1) drops it, otherwise the
    // action would run three times at the start instead of once.
    auto custom = customAppearance.AsObservable().Skip(1).Subscribe(
        [this, shared](const std::optional<CustomAppearance>&) { (*shared)(GetAppearance()); });
    auto original = appearance.AsObservable().Skip(1).Subscribe(
        [this, shared](const Appearance&) { (*shared)(GetAppearance()); });
    // Held by shared pointer so that the one returned handle can dispose both subscriptions.
    auto both = std::make_shared<std::pair<engine::rx::Subscription, engine::rx::Subscription>>(
        std::move(custom), std::move(original));
    return engine::rx::Subscription([both] {
        both->first.Dispose();
        both->second.Dispose();
    });
}

engine::rx::Subscription CharacterData::SubscribeCustomAppearanceChanged(
    std::function<void(const std::optional<CustomAppearance>&)> action, bool isFirstValueSkip) const {
    if (isFirstValueSkip) return customAppearance.AsObservable().Skip(1).Subscribe(std::move(action));
    return customAppearance.Subscribe(std::move(action));
}

int CharacterData::GetEvolutionNeedExp() const {
    try {
        auto* loader = DataTableLoader::Instance();
        const auto* byLevel = loader ? loader->GetDataAsDict<LevelUpExpData>() : nullptr;
        // Caught below, so a missing table takes the same logged fallback as a failed read,
        // whereas a level without a row gives 0 with no log entry.
        if (!byLevel) throw std::runtime_error("the level-up experience table is not available");
        const auto it = byLevel->find(StaticData::Player().GetLevel());
        return it == byLevel->end() ? 0 : it->second.Exp;
    } catch (const std::exception& e) {
        CustomLogger::Logger::LogException(e);
        return 560;
    }
}

void CharacterData::AddStats(const Stats& additionalStats) {
    const float min = core::ExtendClass::ToFloat(core::ExtendClass::ToCommon("stat_min"));
    const float max = core::ExtendClass::ToFloat(core::ExtendClass::ToCommon("stat_max"));
    // The clamp follows the sum, so any excess is lost: with a maximum of 100, 95 plus 10 stores
    // 100.
    Stat = (Stat + additionalStats).ClampValue(min, max);
    CustomLogger::Logger::LogFormat("CharacterData.AddStats() - {0}", Stat.ToString());
    SaveNLoadManager::SaveDataToLocal(std::string(SaveId));
}

void CharacterData::OnCareDataAnyValueChanged(CareType careType, int prevValue, int newValue) {
    int gain = newValue - prevValue;
    // A falling care value costs no experience.
    if (gain <= 0) return;
    if (careType == CareType::Play) {
        const int playCap = GetEvolutionNeedExp() / 5;
        // With a need of 560 the cap is 112. If play has earned 105 so far, a rise of 20 is cut to
        // 7, and further play earns nothing until Exp falls.
        if (upExpByPlay + gain > playCap) gain = playCap - upExpByPlay;
        // Checked again because the cut can leave 0, or less when the cap has dropped below what
        // play already earned.
        if (gain <= 0) return;
        upExpByPlay += gain;
    }
    Exp.SetValue(Exp.Value() + gain);
    StaticData::Player().AddExp(gain);
}

}  // namespace Data
