/*
 * Gates the taps on the bathtub and the toilet by the waypoint the home view is at, and sends the
 * view on to the close-up when a tap is accepted. Both subscribe in Start and let go in OnDestroy,
 * but the bathtub switches its colliders while the toilet switches its interactable state.
 */
#include "pet/BathroomTouch.h"

#include "core/Services.h"
#include "core/data/CharacterData.h"
#include "core/data/StaticData.h"
#include "pet/CharacterManager.h"
#include "pet/HomeView.h"
#include "platform/engine/GameObject.h"
#include "platform/world/Collider.h"

namespace {
pet::IHomeView& Home() {
    return core::Services::Get<pet::IHomeView>();
}
}  // namespace

void Bathtub::Start() {
    // The colliders are gathered before subscribing, so the callback has the full list to switch.
    for (engine::Collider* c : GetGameObject()->GetComponentsInChildren<engine::Collider>(true))
        _colliders.emplace_back(c);
    _waypoint = Home().CurrentWaypoint().Subscribe([this](const IngameWaypoint& waypoint) {
        for (auto& c : _colliders)
            if (c) c->SetEnabled(waypoint == IngameWaypoint::Bathroom);
    });
}

void Bathtub::OnDestroy() {
    // The callback captures this, so the subscription ends before the base class is torn down.
    _waypoint.Dispose();
    TouchObject::OnDestroy();
}

void Bathtub::OnClick() {
    if (!Interactable()) return;
    Home().MoveToWaypoint(IngameWaypoint::Bathtub);
}

void Toilet::Start() {
    _waypoint = Home().CurrentWaypoint().Subscribe(
        [this](const IngameWaypoint& waypoint) { SetInteractable(waypoint == IngameWaypoint::Bathroom); });
}

void Toilet::OnDestroy() {
    _waypoint.Dispose();
    TouchObject::OnDestroy();
}

void Toilet::OnClick() {
    if (!Interactable()) return;
    // At 19 the pet refuses, at 20 the view moves. Without a character manager the refusal is
    // silent, but the view still stays put.
    if (Data::StaticData::Character().CareData.GetCareValue(CareType::Clearness) < kMinClearness) {
        if (CharacterManager* pets = CharacterManager::Instance()) {
            pets->PlayCharacterSound(CharacterSoundType::Refusal, false);
            pets->PlayAction(CharacterActionType::RotateHead, false);
        }
        return;
    }
    Home().MoveToWaypoint(IngameWaypoint::Toilets);
}
