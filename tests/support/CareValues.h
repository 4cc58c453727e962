#pragma once
#include "core/data/CareType.h"
#include "core/data/CharacterData.h"
#include "core/data/StaticData.h"

namespace testing_support {

// Sets the pet's care value of type to value, as the care loop's changes do (events and all).
inline void SetCare(CareType type, int value) {
    auto& care = Data::StaticData::Character().CareData;
    care.UpdateCareValue(type, value - care.GetCareValue(type));
}

}  // namespace testing_support
