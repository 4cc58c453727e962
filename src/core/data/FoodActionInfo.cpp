/*
 * Builds the one-line text of a food action, writing the type as a word.
 */
#include "core/data/FoodActionInfo.h"

namespace Data {
namespace {
const char* Name(FoodActionInfo::FoodActionType type) {
    switch (type) {
        case FoodActionInfo::FoodActionType::Add:
            return "Add";
        case FoodActionInfo::FoodActionType::Subtract:
            return "Subtract";
        // Covers None and any number without an enumerator, so ToString always gets a valid text.
        default:
            return "None";
    }
}
}  // namespace

std::string FoodActionInfo::ToString() const {
    return std::string("FoodActionInfo") + " { " + "ActionType" + " = " + Name(ActionType) + ", " + "Count" +
           " = " + std::to_string(Count) + ", " + "FoodId" + " = " + FoodId + " " + "}";
}

}  // namespace Data
