/*
 * Turns a tap on a food model into a meal in two stages. At the tap the unit is taken from the
 * stock and a detached copy of the model starts its flight; when the copy arrives, Hungry, the
 * stats and the daily mission are updated. The copy runs the flight on its own FoodObject, which
 * holds the FoodID and a reference back to the model for the flight count. Several copies can be
 * in the air at once, so the pet's state on landing may differ from the state at the tap.
 */
#include "pet/food/FoodObject.h"

#include <algorithm>

#include "core/Services.h"
#include "core/audio/PlayUISound.h"
#include "core/data/CharacterData.h"
#include "core/data/DataTableLoader.h"
#include "core/data/FoodData.h"
#include "core/data/MissionData.h"
#include "core/data/StaticData.h"
#include "core/data/tables/FoodInfo.h"
#include "core/rooms/DecorateState.h"
#include "core/services/IMainUi.h"
#include "pet/CareActionUi.h"
#include "pet/CharacterManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/Camera.h"
#include "platform/world/Collider.h"
#include "platform/world/Physics.h"

namespace {
CareData& Care() {
    return Data::StaticData::Character().CareData;
}
// The running action is stopped first so that the head shake takes its place. Without a
// CharacterManager nothing happens.
void Refuse() {
    if (CharacterManager* pets = CharacterManager::Instance()) {
        pets->StopAction();
        pets->PlayCharacterSound(CharacterSoundType::Refusal, false);
        pets->PlayAction(CharacterActionType::RotateHead, true);
    }
}
// One finger over the UI is enough: Update then ignores all touches of that frame, including those
// on the model.
bool AnyTouchOverUi() {
    auto* events = engine::EventSystem::Current();
    if (!events) return false;
    for (const engine::Touch& touch : engine::Input::touches())
        if (events->IsPointerOverGameObject(touch.fingerId)) return true;
    return false;
}
}  // namespace

void FoodObject::Start() {
    // Kept as the rest scale that each tap animation starts from and returns to.
    initLocalScale = GetGameObject()->GetTransform()->LocalScale();
}

void FoodObject::Update() {
    const auto& touches = engine::Input::touches();
    if (touches.empty() || AnyTouchOverUi()) return;
    engine::Camera* camera = core::Services::Get<core::IMainUi>().MainCamera();
    if (!camera) return;
    for (const engine::Touch& touch : touches) {
        // Only the frame in which a finger lands counts, so holding it down feeds once.
        if (touch.phase != engine::TouchPhase::Began) continue;
        auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(touch.position));
        if (!hit || !hit->collider) continue;
        engine::GameObject* hitObject = hit->collider->GetGameObject();
        // The collider may sit on a child of the model, so the search climbs from the hit object
        // through its parents.
        for (engine::Transform* t = hitObject->GetTransform(); t; t = t->Parent())
            if (t == GetGameObject()->GetTransform()) {
                FoodAction();
                break;
            }
    }
}

void FoodObject::FoodAction() {
    // While the room is being decorated a tap arranges the room; it feeds nobody.
    if (Rooms::DecorateState::IsDecorateMode()) return;
    auto& food = Data::StaticData::Food();
    // Checked before the stock is touched, so a refusal costs no unit: at Hungry 90 the pet still
    // eats, at 91 it refuses. With no stock the tap falls through to the next check and ends there
    // without a sound.
    if (food.GetCount(FoodID) > 0 && Care().GetCareValue(CareType::Hungry) > kRefuseAbove) {
        core::PlayUISound(UIAudioType::ButtonClick);
        StartScaleAnimation();
        Refuse();
        return;
    }
    // The subtraction is also the final stock check; the flight starts only when it succeeds.
    if (!IsActiveAction || !food.TrySubtractFood(FoodID, 1, true)) return;
    core::PlayUISound(UIAudioType::ButtonClick);
    StartScaleAnimation();
    DuplicateAndMoveObject();
}

void FoodObject::ShowShop() {
    core::Services::Get<pet::ICareActionUi>().ShowFoodShop();
}

void FoodObject::StartScaleAnimation() {
    scaleAnimationRoutine.Reset();
    scaleAnimationRoutine = engine::OwnedRoutine::Start(this, [this] { return ScaleAnimation(); });
}

engine::Task<> FoodObject::ScaleAnimation() {
    engine::Transform* t = GetGameObject()->GetTransform();
    // A tap may cut off an earlier animation halfway, so the scale is set back first; otherwise
    // the model would jump from a half-grown size.
    t->SetLocalScale(initLocalScale);
    // Two halves of 0.125 s each: from 1 up to 1.25, then back. k is capped at 1 so a long frame
    // can't overshoot; halfway through the first half the factor is 1.125.
    for (float from : {1.f, kTapScale}) {
        const float to = from == 1.f ? kTapScale : 1.f;
        float elapsed = 0.f;
        while (elapsed <= kTapHalf) {
            co_await engine::NextFrame();
            elapsed += engine::Time::deltaTime();
            const float k = std::min(elapsed / kTapHalf, 1.f);
            t->SetLocalScale(initLocalScale * (from + (to - from) * k));
        }
    }
    t->SetLocalScale(initLocalScale);
    scaleAnimationRoutine.Reset();
}

void FoodObject::DuplicateAndMoveObject() {
    engine::Transform* t = GetGameObject()->GetTransform();
    engine::GameObject* copy = engine::Instantiate(GetGameObject(), nullptr);
    // The copy takes no taps; it carries the flight itself, so the flight does not stop with this model
    // (a carousel slide deactivates models that leave the view).
    auto* flyer = copy->GetComponent<FoodObject>();
    if (!flyer) flyer = copy->AddComponent<FoodObject>();
    flyer->FoodID = FoodID;
    flyer->speed = speed;
    flyer->_isCopy = true;
    flyer->_origin.Reset(this);
    // The copy's own Update must not react to touches, and its colliders are switched off next so
    // that they can't catch a raycast meant for the model.
    flyer->SetEnabled(false);
    for (auto* c : copy->GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(false);
    copy->GetTransform()->SetPosition(t->Position());
    copy->GetTransform()->SetRotation(t->Rotation());
    // The copy has no parent, so the model's world scale becomes its local scale and it keeps the
    // size seen in the carousel.
    copy->GetTransform()->SetLocalScale(t->LossyScale());
    // Without a pet the target stays at the model's own position, so the copy lands on its first
    // pass and the landing effects still run.
    glm::vec3 target = t->Position();
    if (CharacterManager* pets = CharacterManager::Instance())
        if (engine::GameObject* pet = pets->CurrentCharacterObj()) {
            target = pet->GetTransform()->Position();
            if (auto* box = pet->GetComponentInChildren<engine::BoxCollider>())
                target += 1.5f * box->Center();
        }
    // Counted before the routine starts, because the landing takes it off again.
    ++_flights;
    flyer->StartRoutine([flyer, ref = engine::Ref<engine::GameObject>(copy), target] {
        return flyer->MoveToPosition(ref, target);
    });
}

engine::Task<> FoodObject::MoveToPosition(engine::Ref<engine::GameObject> copy, glm::vec3 target) {
    if (!copy) co_return;
    // The flight shrinks from one and a half times the copied scale down to zero.
    const glm::vec3 startScale = copy->GetTransform()->LocalScale() * 1.5f;
    const float total = glm::distance(copy->GetTransform()->Position(), target);
    while (copy) {
        engine::Transform* t = copy->GetTransform();
        const glm::vec3 p = t->Position();
        const glm::vec3 d = target - p;
        if (glm::dot(d, d) < 1e-10f) {
            // The model may have been destroyed during the flight; there is then no count to
            // lower.
            if (FoodObject* origin = _origin.Get()) --origin->_flights;
            PerformPostMoveActions(copy.Get());
            Data::StaticData::MissionData().IncrementMissionProgressCount("DailyCareHungry", 1);
            co_return;
        }
        const float step = speed * engine::Time::deltaTime();
        const float remaining = glm::length(d);
        t->SetPosition(step >= remaining ? target : p + d / remaining * step);
        const float left = glm::distance(t->Position(), target);
        // k is the share of the way covered. With a total of 4 and 3 left it is 0.25, so the scale
        // is 1.5 * 0.75 = 1.125 times the copied one.
        const float k = total > 0.f ? std::clamp(1.f - left / total, 0.f, 1.f) : 1.f;
        t->SetLocalScale(startScale * (1.f - k));
        co_await engine::NextFrame();
    }
}

void FoodObject::PerformPostMoveActions(engine::GameObject* copy) {
    // Read before this meal is added, so the reaction depends on how full the pet was on landing.
    // It can be full despite the check at the tap: two quick taps at Hungry 60 both pass, and the
    // first landing adds 45 before the second.
    const int hungry = Care().GetCareValue(CareType::Hungry);
    CharacterManager* pets = CharacterManager::Instance();
    if (hungry < 100) {
        if (pets) {
            pets->StopAction();
            pets->PlayAction(CharacterActionType::Jump, true);
        }
    } else {
        if (pets) {
            pets->PlayCharacterSound(CharacterSoundType::MaxCareHungry, false);
            pets->PlayAnimation(CharacterAnimationState::MaxCareHungry);
        }
        core::Services::Get<pet::ICareActionUi>().BlockScreenTouchForDuration(kFullPetBlockSeconds);
    }
    if (pets) {
        pets->PlayEatAction();
        pets->PlayParticle();
    }
    core::PlayUISound(UIAudioType::Eating);
    // The first row with this food's key supplies the stats. Without a table or a matching row no
    // stats are added, but Hungry still rises below.
    if (DataTableLoader* loader = DataTableLoader::Instance())
        if (const auto* rows = loader->GetData<FoodInfo>())
            for (const FoodInfo& row : *rows)
                if (row.key == FoodID) {
                    Data::StaticData::Character().AddStats(row.ToStats());
                    break;
                }
    Care().UpdateCareValue(CareType::Hungry, kHungryGain);
    // Comes last because the copy owns this component, and FoodID is still needed above.
    engine::Destroy(copy);
}
