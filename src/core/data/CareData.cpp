/*
 * Maps a care type to its stored value and builds reads, subscriptions and clamped changes on that
 * one lookup. A change made through UpdateAndSaveIfValueChanged reaches the value's own observers
 * first, then the general event, then the delayed save.
 */
#include "core/data/CareData.h"

#include <algorithm>

namespace {
// Position decides, not how low a value is: with Clearness at 8 and Play at 2, Clearness is
// picked.
constexpr CareType PriorityOrder[] = {CareType::Clearness, CareType::Hungry, CareType::Sleepy,
                                      CareType::Play};
constexpr CareType AllTypes[] = {CareType::Play, CareType::Hungry, CareType::Sleepy, CareType::Clearness};
}  // namespace

engine::rx::ReactiveProperty<int>* CareData::careValue(CareType type) {
    // Reuses the const lookup; the cast only takes back the const added here, as this object is
    // not const in this overload.
    return const_cast<engine::rx::ReactiveProperty<int>*>(std::as_const(*this).careValue(type));
}

const engine::rx::ReactiveProperty<int>* CareData::careValue(CareType type) const {
    switch (type) {
        case CareType::Play:
            return &Play;
        case CareType::Hungry:
            return &Hungry;
        case CareType::Sleepy:
            return &Sleepy;
        case CareType::Clearness:
            return &Clearness;
        default:
            return nullptr;
    }
}

void CareData::UpdateAndSaveIfValueChanged(CareType type, int delta) {
    auto* value = careValue(type);
    if (!value) return;
    const int previous = value->Value();
    // Summed in 64 bits, so a very large delta cannot overflow before the clamp: 90 plus 25 gives
    // 115, stored as 100.
    const long long sum = static_cast<long long>(previous) + delta;
    const int next = static_cast<int>(std::clamp<long long>(sum, 0, 100));
    // Compared after the clamp, so raising a value already at 100 notifies nobody and saves
    // nothing.
    if (next == previous) return;
    value->SetValue(next);
    onValueChanged.Invoke(type, previous, next);
    SaveWithDelay();
}

int CareData::GetCareValue(CareType type) const {
    const auto* value = careValue(type);
    // An unmapped type reads as 0, which also counts as critical in ShouldBlockMoveToWaypoint.
    return value ? value->Value() : 0;
}

int CareData::GetLowestCareValue() const {
    int lowest = GetCareValue(CareType::Play);
    for (CareType type : AllTypes) lowest = std::min(lowest, GetCareValue(type));
    return lowest;
}

CareType CareData::GetHighestPriorityCareType() const {
    for (CareType type : PriorityOrder)
        if (GetCareValue(type) <= CriticalValue) return type;
    return CareType::None;
}

bool CareData::ShouldBlockMoveToWaypoint(CareType type) const {
    if (GetCareValue(type) <= CriticalValue) return true;
    // With Hungry at 40 and Play at 5, asking for Hungry gives false; with Play at 30 and the
    // others above 10 too, it gives true.
    for (CareType other : AllTypes)
        if (other != type && GetCareValue(other) <= CriticalValue) return false;
    return true;
}

engine::rx::Subscription CareData::SubscribeCareValue(CareType type,
                                                      std::function<void(const int&)> observer) const {
    const auto* value = careValue(type);
    if (!value) return {};
    return value->Subscribe(std::move(observer));
}

engine::rx::Subscription CareData::SubscribeIsSleep(std::function<void(const bool&)> observer) const {
    return IsSleep.Subscribe(std::move(observer));
}
engine::rx::Subscription CareData::SubscribeIsClear(std::function<void(const bool&)> observer) const {
    return IsClear.Subscribe(std::move(observer));
}
engine::rx::Subscription CareData::SubscribeIsShower(std::function<void(const bool&)> observer) const {
    return IsShower.Subscribe(std::move(observer));
}

void CareData::SaveWithDelay() {
    _saveWithDelay.Save(0.5f, "CharacterCareSaveData");
}

void CareData::ResetCareValueIfUnder50() {
    for (CareType type : AllTypes) {
        // No null check is needed, since AllTypes holds only types the lookup knows.
        auto* value = careValue(type);
        // Setting the property directly goes round UpdateAndSaveIfValueChanged, so neither
        // onValueChanged nor the save request is triggered.
        if (value->Value() <= 50) value->SetValue(50);
    }
}
