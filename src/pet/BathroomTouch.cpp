#include "pet/BathroomTouch.h"

#include "core/data/CharacterData.h"
#include "core/data/StaticData.h"
#include "pet/VisualController.h"

void Bathtub::OnClick() {
    if (!Interactable()) return;
    if (auto* view = VisualController::Instance()) view->MoveToWaypoint(IngameWaypoint::Bathtub);
}

void Toilet::OnClick() {
    if (!Interactable()) return;
    if (Data::StaticData::Character().CareData.GetCareValue(CareType::Clearness) < kMinClearness) return;
    if (auto* view = VisualController::Instance()) view->MoveToWaypoint(IngameWaypoint::Toilets);
}
