#pragma once
#include <string_view>

#include "core/data/CareType.h"
#include "core/data/SaveWithDelay.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Event.h"
#include "platform/engine/rx/ReactiveProperty.h"
#include "platform/engine/rx/Subscription.h"

// The pet's four care values (0..100, high is good) and three situation flags. Part of the pet record,
// stored with it under "CharacterCareSaveData". Every change of a value goes through UpdateCareValue.
class CareData {
public:
    static constexpr int NewPetValue = 60;
    static constexpr int CriticalValue = 10;

    using ValueChanged = engine::Delegate<void(CareType, int, int)>;

    CareData() = default;
    CareData(CareData&&) = default;
    CareData& operator=(CareData&&) = default;

    // Stored: the four values and the three flags.
    engine::rx::ReactiveProperty<int> Play{NewPetValue};
    engine::rx::ReactiveProperty<int> Hungry{NewPetValue};
    engine::rx::ReactiveProperty<int> Sleepy{NewPetValue};
    engine::rx::ReactiveProperty<int> Clearness{NewPetValue};
    engine::rx::ReactiveProperty<bool> IsSleep{false};
    engine::rx::ReactiveProperty<bool> IsClear{false};
    engine::rx::ReactiveProperty<bool> IsShower{false};

    template <class V>
    void VisitFields(V& v) {
        v("Play", Play);
        v("Hungry", Hungry);
        v("Sleepy", Sleepy);
        v("Clearness", Clearness);
        v("IsSleep", IsSleep);
        v("IsClear", IsClear);
        v("IsShower", IsShower);
    }

    // Save contract. A value or flag the stored record lacks keeps its new-pet default (60, false).
    void Init() {}
    void OnLoaded() {}

    void UpdateCareValue(CareType type, int delta) { UpdateAndSaveIfValueChanged(type, delta); }
    // Clamps to 0..100; on a real change notifies the value's observers, raises onValueChanged with
    // (type, previous, new) and asks for the delayed save. A type outside the four changes nothing.
    void UpdateAndSaveIfValueChanged(CareType type, int delta);

    int GetCareValue(CareType type) const;
    int GetLowestCareValue() const;
    // The first critical (10 or less) type in the order Clearness, Hungry, Sleepy, Play; None without.
    CareType GetHighestPriorityCareType() const;
    // True when the value of `type` is critical, or when no other value is.
    bool ShouldBlockMoveToWaypoint(CareType type) const;

    // Empty for a type outside the four.
    engine::rx::Subscription SubscribeCareValue(CareType type,
                                                std::function<void(const int&)> observer) const;
    engine::rx::Subscription SubscribeIsSleep(std::function<void(const bool&)> observer) const;
    engine::rx::Subscription SubscribeIsClear(std::function<void(const bool&)> observer) const;
    engine::rx::Subscription SubscribeIsShower(std::function<void(const bool&)> observer) const;
    // Stays registered for the life of this record object.
    void SubscribeAnyValueChanged(const ValueChanged& listener) { onValueChanged.Add(listener); }

    void SetIsSleep(bool value) { IsSleep.SetValue(value); }
    void SetIsClear(bool value) { IsClear.SetValue(value); }
    void SetIsShower(bool value) { IsShower.SetValue(value); }
    bool GetIsSleep() const { return IsSleep.Value(); }
    bool GetIsClear() const { return IsClear.Value(); }
    bool GetIsShower() const { return IsShower.Value(); }

    // Saves "CharacterCareSaveData" 0.5 s of game time later; a request while one is pending is dropped.
    void SaveWithDelay();
    // Raises each value of 50 or less to 50 without the change event and without a save.
    void ResetCareValueIfUnder50();

private:
    engine::rx::ReactiveProperty<int>* careValue(CareType type);
    const engine::rx::ReactiveProperty<int>* careValue(CareType type) const;

    ::SaveWithDelay _saveWithDelay;
    engine::Event<CareType, int, int> onValueChanged;
};
