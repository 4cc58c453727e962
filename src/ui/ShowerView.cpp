/*
 * Turns drags of the shower head into water. A drag sets the shower flag in the shared care data,
 * and Update then makes bursts of drops at intervals while the waypoint is the bathtub. The end of
 * the drag, or a move to another waypoint, clears the flag and returns the head to the position
 * recorded in Start. Each drop then moves, fades and destroys itself on its own.
 */
#include "ui/ShowerView.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "core/RandomUtil.h"
#include "core/boot/SceneController.h"
#include "core/data/CharacterData.h"
#include "core/data/StaticData.h"
#include "pet/VisualController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
float Uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(core::RandomUtil::Generator());
}
CareData& Care() {
    return Data::StaticData::Character().CareData;
}
}  // namespace

void ShowerController::Start() {
    rect.Reset(GetGameObject()->GetComponent<engine::RectTransform>());
    if (rect) initialPosition = rect->AnchoredPosition();
    showerView.Reset(GetGameObject()->GetComponentInParent<ShowerView>());
    _started = true;
    // The callback captures this, so the subscription must not outlive the component; OnDestroy
    // disposes of it.
    _waypoint = VisualController::CurrentIngameWaypoint().Subscribe([this](const IngameWaypoint& waypoint) {
        if (waypoint == IngameWaypoint::Bathtub) return;
        auto* scenes = SceneController::Instance();
        // Only a known scene other than the in-game one stops the reset; without a scene
        // controller it goes ahead.
        if (scenes && scenes->CurrentSceneName() != SceneName::Ingame) return;
        ResetForWaypoint();
    });
}

void ShowerController::OnDestroy() {
    _waypoint.Dispose();
}

// Clears the drag state and the shower flag itself, so a drag cut short by the move does not
// depend on OnEndDrag to stop the water.
void ShowerController::ResetForWaypoint() {
    if (auto* view = showerView.Get()) {
        if (view->IsInteractable()) view->SetVisible(false);
        // Both hints hide, and the head with them: it shows again only when all bubbles are on.
        if (view->DragShoweHeadText) view->DragShoweHeadText->GetGameObject()->SetActive(false);
        if (view->DragSoapText) view->DragSoapText->GetGameObject()->SetActive(false);
    }
    isDragging = false;
    Care().SetIsShower(false);
    PutBack();
    GetGameObject()->SetActive(false);
}

void ShowerController::PutBack() {
    if (rect) rect->SetAnchoredPosition(initialPosition);
}

void ShowerController::OnBeginDrag(engine::PointerEventData&) {
    if (auto* view = showerView.Get(); view && view->DragShoweHeadText)
        view->DragShoweHeadText->GetGameObject()->SetActive(false);
    isDragging = true;
    Care().SetIsShower(true);
    // The timer starts full, so the first Update in the bathtub makes a burst without waiting for
    // dropInterval.
    timeSinceLastDrop = dropInterval;
}

void ShowerController::OnDrag(engine::PointerEventData& e) {
    if (!rect) return;
    glm::vec2 p = rect->AnchoredPosition();
    // Only x follows the pointer. With a resting x of 50 the range is -150 to 250, so a move of 30
    // from 240 stops at 250.
    p.x = std::clamp(p.x + e.delta.x, initialPosition.x - kMaxXOffset, initialPosition.x + kMaxXOffset);
    rect->SetAnchoredPosition(p);
}

void ShowerController::OnEndDrag(engine::PointerEventData&) {
    if (auto* view = showerView.Get(); view && view->IsInteractable() && view->DragShoweHeadText)
        view->DragShoweHeadText->GetGameObject()->SetActive(true);
    isDragging = false;
    Care().SetIsShower(false);
    PutBack();
}

void ShowerController::Update() {
    if (!isDragging || VisualController::CurrentIngameWaypoint().Value() != IngameWaypoint::Bathtub) return;
    timeSinceLastDrop += engine::Time::deltaTime();
    if (timeSinceLastDrop < dropInterval) return;
    MakeBurst();
    // Time beyond the interval is dropped, so a frame makes at most one burst: 0.25 seconds at an
    // interval of 0.1 still gives one.
    timeSinceLastDrop = 0.f;
}

void ShowerController::MakeBurst() {
    if (!waterObjectTemplate || !waterObjectCreatePoint) return;
    const int drops = core::RandomUtil::Range(1, 3);
    for (int i = 0; i < drops; ++i) {
        const float y = Uniform(-10.f, 10.f);
        // After a drop at 20, an x of 35 is only 15 away and is drawn again, while -15 is 35 away
        // and stays. The guard ends the redraws after 64 tries.
        float x = Uniform(-80.f, 80.f);
        // Drops spread out: never two in a row in nearly the same column.
        for (int guard = 0; std::abs(x - lastXOffset) < 30.f && guard < 64; ++guard) x = Uniform(-80.f, 80.f);
        lastXOffset = x;
        engine::GameObject* drop =
            engine::Instantiate(waterObjectTemplate.Get(), waterObjectCreatePoint->GetGameObject());
        drop->SetActive(true);
        if (auto* r = drop->GetComponent<engine::RectTransform>())
            r->SetAnchoredPosition({x, y});
        else
            drop->GetTransform()->SetLocalPosition({x, y, 0.f});
    }
}

void WaterDrop::Update() {
    _age += engine::Time::deltaTime();
    if (auto* r = GetGameObject()->GetComponent<engine::RectTransform>()) {
        glm::vec2 p = r->AnchoredPosition();
        p.y -= fallSpeed * engine::Time::deltaTime();
        r->SetAnchoredPosition(p);
    }
    // The alpha falls in a straight line: with a lifetime of 0.55, an age of 0.275 gives 0.5. The
    // clamp covers a last frame that overshoots the lifetime.
    if (auto* image = GetGameObject()->GetComponent<engine::Image>())
        image->SetColor(image->GetColor().WithAlpha(std::clamp(1.f - _age / lifetime, 0.f, 1.f)));
    if (_age >= lifetime) engine::Destroy(GetGameObject());
}
