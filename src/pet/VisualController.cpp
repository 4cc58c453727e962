/*
 * Acts as the home view: it moves the camera between waypoints, publishes the current one, and
 * keeps the lamp's light on the lamp item. Moves do nothing until SetVisualCollection has supplied
 * the scene's references. Changes to the bedroom's lamp slot and each room set-up lead to
 * OnLampChanged, which copies the pose of the item's light point to the scene light. The current
 * waypoint is static, so it outlives a single controller.
 */
#include "pet/VisualController.h"
#include "core/Services.h"

#include <algorithm>
#include <memory>

#include "core/Logger.h"
#include "core/data/RoomSaveData.h"
#include "core/data/StaticData.h"
#include "core/rooms/DecorateState.h"
#include "core/rooms/IRoomItemObjects.h"
#include "core/rooms/RoomItemObject.h"
#include "pet/VisualCollection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/StaticState.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Factory.h"
#include "platform/world/Camera.h"
#include "platform/world/Light.h"
#include "platform/world/WorldPainter.h"

using CustomLogger::Logger;
using Rooms::Data::RoomItemCategory;

namespace {
// Built on first use, so it does not depend on the order in which static objects are initialised.
std::unique_ptr<engine::rx::ReactiveProperty<IngameWaypoint>>& WaypointSlot() {
    static auto slot =
        std::make_unique<engine::rx::ReactiveProperty<IngameWaypoint>>(IngameWaypoint::Mainroom);
    return slot;
}
// The flag's value is not read; it exists so that the reset is registered during static
// initialisation.
[[maybe_unused]] const bool kReset = engine::StaticState::Register("VisualController::CurrentIngameWaypoint",
                                                                   &VisualController::ResetForTests);
}  // namespace

// The reference holds only until ResetForTests, which replaces the property object itself.
engine::rx::ReactiveProperty<IngameWaypoint>& VisualController::CurrentIngameWaypoint() {
    return *WaypointSlot();
}

// A new property starts at Mainroom, and subscribers of the old one do not carry over to it.
void VisualController::ResetForTests() {
    WaypointSlot() = std::make_unique<engine::rx::ReactiveProperty<IngameWaypoint>>(IngameWaypoint::Mainroom);
}

void VisualController::Init() {
    // A second call would otherwise register the service and add every subscription twice.
    if (_isInitialized) return;
    _isInitialized = true;
    core::Services::Register<pet::IHomeView>(this);
    mainCamera = engine::Camera::main();
    // Taken again once the rooms follow the record, so the lamp follower runs after the lamp's slot
    // has shown the new item whichever of the two was set up first.
    _subscriptions.Add(
        Rooms::DecorateState::OnInitializeRoomItems().Subscribe([this](const engine::rx::Unit&) {
            SubscribeLampSlot();
            OnLampChanged();
        }));
    _subscriptions.Add(EvolutionViewStatus::Subscribe(
        [this](const EvolutionViewStatus::StatePtr& s) { OnEvolutionViewOpened(s); }));
    // Covers a record that is already loaded; if there is none yet, the room set-up event tries
    // again.
    SubscribeLampSlot();
}

void VisualController::SubscribeLampSlot() {
    // Taken again at each scene set-up: a record reloaded since (a cloud load) holds new slots.
    _lampSlotSubscriptions.Dispose();
    auto& record = Data::StaticData::Room();
    // Without room data there is no slot to follow, and the old subscriptions have already been
    // dropped.
    if (!record._roomData) return;
    // Filling an empty slot and swapping its item are separate events, so both are followed.
    _lampSlotSubscriptions.Add(
        record.Subscribe(Rooms::RoomType::Bedroom, RoomItemCategory::Lamp,
                         Rooms::Data::RoomSaveData::ItemAdded([this](const auto&) { OnLampChanged(); })));
    _lampSlotSubscriptions.Add(
        record.Subscribe(Rooms::RoomType::Bedroom, RoomItemCategory::Lamp,
                         Rooms::Data::RoomSaveData::ItemReplaced([this](const auto&) { OnLampChanged(); })));
}

// The callbacks capture this controller, so they are released here, before they could run on a
// destroyed object.
void VisualController::OnDestroy() {
    core::Services::Unregister<pet::IHomeView>(this);
    _subscriptions.Dispose();
    _lampSlotSubscriptions.Dispose();
    _lampPress.Kill();
}

engine::Camera* VisualController::MainCamera() {
    // The camera belongs to the in-game scene; a new scene brings a new one.
    if (!mainCamera) mainCamera = engine::Camera::main();
    return mainCamera.Get();
}

// A new collection means new scene objects: the camera is taken again, the other views are due for
// prefetching once more, and the new lamp light has to be placed. Before Init the slot
// subscription is left out, because Init makes it.
void VisualController::SetVisualCollection(VisualCollection* collection) {
    visualCollection = collection;
    _otherViewsPrefetched = false;
    mainCamera = engine::Camera::main();
    if (_isInitialized) SubscribeLampSlot();
    OnLampChanged();
}

void VisualController::MoveToWaypoint(IngameWaypoint waypoint) {
    VisualCollection* collection = visualCollection.Get();
    engine::Camera* camera = MainCamera();
    // Without a collection or a camera the move is dropped whole, and the waypoint is not
    // published either.
    if (!collection || !camera) return;
    if (engine::Transform* pose = collection->GetCameraWaypoint(waypoint)) {
        // The room's sprites go to the raster workers together, before anything reacts to the move.
        engine::WorldPainter::PrefetchView(*camera, pose->Position(), pose->Rotation());
        camera->GetTransform()->SetPosition(pose->Position());
        camera->GetTransform()->SetRotation(pose->Rotation());
    }
    // Published after the camera has moved, so subscribers that read its pose see the new view. A
    // waypoint with no camera pose is still published, while the camera stays where it was.
    CurrentIngameWaypoint().SetValue(waypoint);
    if (!_otherViewsPrefetched) {
        // After the first room is shown, the other views are made in the background, so a first
        // visit finds them ready.
        _otherViewsPrefetched = true;
        // The view just shown is skipped, as are those without a pose: a first move to Kitchen
        // prefetches at most the other five.
        for (IngameWaypoint other :
             {IngameWaypoint::Mainroom, IngameWaypoint::Kitchen, IngameWaypoint::Bedroom,
              IngameWaypoint::Bathroom, IngameWaypoint::Toilets, IngameWaypoint::Bathtub})
            if (engine::Transform* pose = other == waypoint ? nullptr : collection->GetCameraWaypoint(other))
                engine::WorldPainter::PrefetchView(*camera, pose->Position(), pose->Rotation());
    }
}

engine::Transform* VisualController::GetCharacterWayPoint(IngameWaypoint waypoint) {
    VisualCollection* c = visualCollection.Get();
    return c ? c->GetCharacterWaypoint(waypoint) : nullptr;
}

engine::Transform* VisualController::GetSmellVfxWayPoint(IngameWaypoint waypoint) {
    VisualCollection* c = visualCollection.Get();
    return c ? c->GetSmellVfxWaypoint(waypoint) : nullptr;
}

engine::Light* VisualController::GetLampLight() const {
    VisualCollection* c = visualCollection.Get();
    return c ? c->LampLight() : nullptr;
}

void VisualController::OnEvolutionViewOpened(const EvolutionViewStatus::StatePtr& state) {
    if (state && state->IsOpened) {
        // Must be read before the move, which overwrites the current waypoint with Mainroom.
        _beforeEvolutionWayPoint = CurrentIngameWaypoint().Value();
        MoveToWaypoint(IngameWaypoint::Mainroom);
        return;
    }
    // On closing, the pet's view goes back only if the state asks for it and the place differs.
    // Opened from Kitchen, the current waypoint is Mainroom, so the view returns to Kitchen;
    // opened from Mainroom, both are equal and nothing moves.
    if (_beforeEvolutionWayPoint == CurrentIngameWaypoint().Value() || !state ||
        !state->IsRequireMoveToOriginalRoom)
        return;
    // The close-up views are not restored: opened from Toilets or Bathtub, the view comes back to
    // Bathroom.
    if (_beforeEvolutionWayPoint == IngameWaypoint::Toilets ||
        _beforeEvolutionWayPoint == IngameWaypoint::Bathtub)
        _beforeEvolutionWayPoint = IngameWaypoint::Bathroom;
    MoveToWaypoint(_beforeEvolutionWayPoint);
}

void VisualController::OnLampChanged() {
    auto* lamp = core::Services::Get<Rooms::IRoomItemObjects>().GetRoomItemObject(Rooms::RoomType::Bedroom,
                                                                                  RoomItemCategory::Lamp);
    // With no lamp item in the room the light keeps its last pose.
    if (!lamp) return;
    auto* lightPoint = lamp->GetCustomObject<engine::GameObject>("lightPoint");
    if (!lightPoint) {
        Logger::LogError("Light point not found.");
        return;
    }
    SetLampLightTransform(lightPoint->GetTransform());
}

// The pose is copied once rather than linked, so this has to run again whenever the lamp item
// changes.
void VisualController::SetLampLightTransform(engine::Transform* lightPoint) {
    VisualCollection* c = visualCollection.Get();
    if (!c || !lightPoint) return;
    if (engine::Light* light = c->LampLight()) {
        light->GetTransform()->SetPosition(lightPoint->Position());
        light->GetTransform()->SetRotation(lightPoint->Rotation());
    }
}

void VisualController::AnimateMainLightColor(engine::Color target, float duration) {
    if (!visualCollection) return;
    StartRoutine([this, target, duration] { return ChangeLightColorOverTime(target, duration); });
}

// Blends the main light from its present colour to the target, one step a frame, and stops quietly
// if the light goes away. The parameters are taken by value, so they live in the coroutine across
// its waits.
engine::Task<> VisualController::ChangeLightColorOverTime(engine::Color target, float duration) {
    // A reference of its own keeps the fade on the collection it began with, even if the
    // controller is given another meanwhile.
    engine::Ref<VisualCollection> collection = visualCollection;
    // The light is looked up again after each wait, as the scene may have ended in between.
    auto light = [&]() -> engine::Light* { return collection ? collection->MainLight() : nullptr; };
    if (!light()) co_return;
    const engine::Color from = light()->GetColor();
    float elapsed = 0.f;
    if (duration > 0.f) {
        while (elapsed < duration) {
            engine::Light* l = light();
            if (!l) co_return;
            // With a duration of 2 s and 0.5 s elapsed, t is 0.25, so a red of 0.2 heading for 1.0
            // stands at 0.4.
            const float t = std::clamp(elapsed / duration, 0.f, 1.f);
            l->SetColor(engine::Color{from.r + (target.r - from.r) * t, from.g + (target.g - from.g) * t,
                                      from.b + (target.b - from.b) * t, from.a + (target.a - from.a) * t});
            co_await engine::NextFrame();
            elapsed += engine::Time::deltaTime();
        }
    }
    // The loop ends without drawing t = 1, so the exact target is set here; a duration of zero or
    // less comes straight to this line.
    if (engine::Light* l = light()) l->SetColor(target);
}

void VisualController::SetActiveLampLight(bool active) {
    VisualCollection* c = visualCollection.Get();
    if (!c) return;
    // A press still running is ended at the lamp's rest scale, so presses never grow the lamp.
    if (_lampPress.IsActive()) {
        _lampPress.Kill();
        if (engine::Transform* pressed = _pressedLamp.Get()) pressed->SetLocalScale(_lampRestScale);
    }
    if (engine::Transform* lamp = c->Lamp()) {
        _pressedLamp = lamp;
        // Read only after a running press has been undone above; read earlier, it would take a
        // half-pressed size as the rest scale.
        _lampRestScale = lamp->LocalScale();
        const glm::vec3 rest = _lampRestScale;
        // The tween's functions hold a checked reference, so a step after the lamp is gone writes
        // nothing.
        engine::Ref<engine::Transform> target(lamp);
        auto get = [target]() { return target ? target->LocalScale() : glm::vec3(1.f); };
        auto set = [target](glm::vec3 s) {
            if (target) target->SetLocalScale(s);
        };
        _lampPress = engine::tween::Sequence();
        // Two equal halves: to the rest scale times kLampPressScale, then back to rest.
        _lampPress.Append(engine::tween::To(get, set, rest * kLampPressScale, kLampPressHalf))
            .Append(engine::tween::To(get, set, rest, kLampPressHalf))
            .SetLink(*lamp->GetGameObject());
    }
    // The light switches at once, without waiting for the press, and also when the room has no
    // lamp item.
    if (engine::Light* light = c->LampLight()) light->GetGameObject()->SetActive(active);
}
