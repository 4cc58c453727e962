/*
 * Runs the bath from the first touch of the soap to the return to the bathroom. Start fills a pool
 * of inactive bubbles; HandleDrag moves the soap with the finger and has PlaceBubble take them
 * from the pool into bubbleQueue. The shower flag starts ShowerBubble, which empties that queue
 * and hands over to CompleteBath. corShowerBubble stays set from the start of the shower until the
 * completion ends or the view is left, and no new drag can begin in between.
 */
#include "pet/DraggableObject.h"

#include <algorithm>

#include "core/RandomUtil.h"
#include "core/Services.h"
#include "core/audio/PlayUISound.h"
#include "core/audio/SoundManager.h"
#include "core/audio/UIAudioClips.h"
#include "core/data/CharacterData.h"
#include "core/data/MissionData.h"
#include "core/data/StaticData.h"
#include "core/services/IMainUi.h"
#include "pet/CareActionUi.h"
#include "pet/DidovazoduController.h"
#include "pet/HomeView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Factory.h"
#include "platform/world/Camera.h"
#include "platform/world/Collider.h"
#include "platform/world/Physics.h"
#include "platform/world/SpriteRenderer.h"

namespace {
CareData& Care() {
    return Data::StaticData::Character().CareData;
}
pet::ICareActionUi& Ui() {
    return core::Services::Get<pet::ICareActionUi>();
}
pet::IHomeView& Home() {
    return core::Services::Get<pet::IHomeView>();
}
// Only finger 0 drags, so a second finger cannot pull the soap away; null while that finger is not
// on the screen.
const engine::Touch* PrimaryTouch() {
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.fingerId == 0) return &touch;
    return nullptr;
}
bool HitsCharacter(const std::optional<engine::RaycastHit>& hit) {
    return hit && hit->collider && hit->collider->GetGameObject()->Tag() == DraggableObject::CharacterTag;
}
}  // namespace

void Bubble::SetBubbleSprite() {
    // With no sprites there is no index to draw, so the image stays as it is.
    if (!image || bubbleSprites.empty()) return;
    image->SetSprite(bubbleSprites[static_cast<size_t>(
        core::RandomUtil::Range(0, static_cast<int>(bubbleSprites.size())))]);
}

void DraggableObject::Start() {
    // Without a template the pool stays empty, and PlaceBubble then goes straight to the shower
    // head.
    if (bubbleTemplate) {
        engine::GameObject* parent = bubbleContainer ? bubbleContainer->GetGameObject() : GetGameObject();
        for (int i = 0; i < maxBubbles; ++i) {
            Bubble* bubble = engine::Instantiate(bubbleTemplate.Get(), parent);
            bubble->GetGameObject()->SetActive(false);
            bubblePool.emplace_back(bubble);
        }
    }
    engine::Transform* t = GetGameObject()->GetTransform();
    initialPosition = t->Position();
    initialRotation = t->Rotation();
    // The idle wiggle: a quick shake twice, a rest, over and over; paused until the bathtub view.
    engine::Ref<engine::Transform> ref(t);
    // Six steps of 0.1 s and a rest of 0.75 s make a cycle of 1.35 s. Each shake ends at -90, the
    // angle held during the rest.
    rotationSequence = engine::tween::Sequence();
    for (int twice = 0; twice < 2; ++twice)
        for (float x : {-100.f, -80.f, -90.f})
            rotationSequence.Append(engine::tween::To([ref] { return ref->LocalEulerAngles(); },
                                                      [ref](glm::vec3 e) { ref->SetLocalEulerAngles(e); },
                                                      glm::vec3(x, 0.f, 0.f), 0.1f));
    rotationSequence.AppendInterval(0.75f).SetLoops(-1).SetLink(*GetGameObject());
    rotationSequence.Pause();
    // Subscribed last, so a handler called from here on finds the pool, the start pose and the
    // sequence ready.
    _subscriptions.Add(Care().SubscribeIsShower([this](const bool& on) { OnShowerChanged(on); }));
    _subscriptions.Add(Home().CurrentWaypoint().Subscribe(
        [this](const IngameWaypoint& waypoint) { OnWaypointChanged(waypoint); }));
}

void DraggableObject::OnDestroy() {
    // The handlers capture this object, so they have to go before it does.
    _subscriptions.Dispose();
    rotationSequence.Kill();
    StopWaterSound();
}

void DraggableObject::OnWaypointChanged(IngameWaypoint waypoint) {
    if (waypoint == IngameWaypoint::Bathtub) {
        rotationSequence.Play();
        return;
    }
    // The whole pool and not just the queue: a bubble that is popping has already left the queue
    // but still shows.
    for (auto& bubble : bubblePool)
        if (bubble) bubble->GetGameObject()->SetActive(false);
    rotationSequence.Pause();
    bubbleQueue.clear();
    IsDragging = false;
    totalBubblesCreated = 0;
    currentBubbleIndex = 0;
    PutBack();
}

void DraggableObject::StopWaterSound() {
    if (audioID == -1) return;
    SoundManager::StopAudio(audioID);
    audioID = -1;
}

void DraggableObject::OnShowerChanged(bool isShower) {
    if (isShower) {
        // CompleteBath is already finishing this bath; a second popping routine would complete it
        // twice.
        if (_completing) return;
        // Showering a pet without soap on it is no bath; but a popping routine stopped after it took
        // the last bubble still has the bath to finish, so it starts again.
        if (bubbleQueue.empty() && !corShowerBubble) return;
        corShowerBubble = engine::OwnedRoutine::Start(this, [this] { return ShowerBubble(); });
        // A sound paused by an earlier stop goes on; if the manager no longer knows the id, a new
        // one starts.
        if (audioID != -1 && SoundManager::Find(audioID)) {
            SoundManager::PauseAudio(audioID, false);
        } else if (auto* clips = UIAudioClips::instance()) {
            if (auto info = clips->GetAudioInfo(UIAudioType::WaterBoiling))
                audioID = SoundManager::PlayUISound(info->clip, true, false);
        }
        return;
    }
    if (!corShowerBubble) return;
    // Stopped but not reset: the handle still counts as set, which keeps the soap from being
    // dragged and lets the next shower take up the rest of the queue.
    corShowerBubble.Stop();
    if (audioID != -1) SoundManager::PauseAudio(audioID, true);
}

void DraggableObject::Update() {
    if (Home().CurrentWaypoint().Value() != IngameWaypoint::Bathtub) {
        // Leaving the view drops an unfinished shower, so the soap can be dragged again next time.
        // A completion is left alone, as it changes the view itself and frees the routine at its
        // end.
        if (corShowerBubble && !_completing) {
            corShowerBubble.Stop();
            corShowerBubble.Reset();
            StopWaterSound();
        }
        return;
    }
    HandleDrag(core::Services::Get<core::IMainUi>().MainCamera());
}

void DraggableObject::HandleDrag(engine::Camera* camera) {
    const engine::Touch* touch = PrimaryTouch();
    if (!touch || !camera) return;
    if (touch->phase == engine::TouchPhase::Began && !IsDragging) {
        auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(touch->position));
        const bool onSoap = hit && hit->collider && hit->collider->GetGameObject() == GetGameObject();
        if (onSoap && !Ui().IsBlockScreen() && !corShowerBubble) {
            Ui().SetSoapHintVisible(false);
            IsDragging = true;
            rotationSequence.Pause();
        }
        return;
    }
    if ((touch->phase == engine::TouchPhase::Ended || touch->phase == engine::TouchPhase::Canceled) &&
        IsDragging) {
        // The wiggle and the hint invite another drag, so they return only while bubbles are still
        // to be placed.
        if (totalBubblesCreated < maxBubbles) {
            rotationSequence.Play();
            Ui().SetSoapHintVisible(true);
        }
        IsDragging = false;
        PutBack();
        return;
    }
    if (!IsDragging) return;
    engine::Transform* t = GetGameObject()->GetTransform();
    const engine::Ray ray = camera->ScreenPointToRay(touch->position);
    // The direction is normalized, so the soap keeps its fixed distance from the ray's origin
    // wherever the finger is. Facing along the same ray makes its forward cast go on towards what
    // lies behind it.
    t->SetPosition(ray.origin + glm::normalize(ray.direction) * fixedDistanceFromCamera);
    t->LookAt(t->Position() + glm::normalize(ray.direction));
    // Runs once a frame, so a drag over the pet places at most one bubble a frame.
    if (HitsCharacter(engine::Physics::Raycast(t->Position(), t->Forward()))) PlaceBubble();
}

void DraggableObject::PlaceBubble() {
    // Both limits are needed: the total falls as bubbles pop, the index does not. After 3 of 30
    // have popped, the total of 27 would allow more, but the pool is used up.
    if (totalBubblesCreated >= maxBubbles || currentBubbleIndex >= static_cast<int>(bubblePool.size())) {
        Ui().ShowShowerHead();
        return;
    }
    engine::Ref<Bubble> bubble = bubblePool[static_cast<size_t>(currentBubbleIndex)];
    ++currentBubbleIndex;
    ++totalBubblesCreated;
    bubbleQueue.push_back(bubble);
    engine::Transform* t = GetGameObject()->GetTransform();
    if (bubble) {
        bubble->GetGameObject()->GetTransform()->SetPosition(t->Position() + t->Forward() * 0.1f);
        bubble->SetBubbleSprite();
        bubble->GetGameObject()->SetActive(true);
    }
    const float now = static_cast<float>(engine::Time::time());
    // A negative time means no sound yet. The cooldown matters because bubbles can come every
    // frame: at 60 frames a second, about one in six is heard.
    if (lastSoundPlayTime < 0.f || now - lastSoundPlayTime >= soundCooldownTime) {
        core::PlayUISound(UIAudioType::Bubble);
        lastSoundPlayTime = now;
    }
    // Highest first, as ShowerBubble takes from the front. The stable sort keeps bubbles of equal
    // height in the order they were placed, and a lost bubble counts as height 0.
    std::stable_sort(bubbleQueue.begin(), bubbleQueue.end(), [](const auto& a, const auto& b) {
        const float ha = a ? a->GetGameObject()->GetTransform()->Position().y : 0.f;
        const float hb = b ? b->GetGameObject()->GetTransform()->Position().y : 0.f;
        return ha > hb;
    });
}

void DraggableObject::PutBack() {
    engine::Transform* t = GetGameObject()->GetTransform();
    t->SetPosition(initialPosition);
    t->SetRotation(initialRotation);
}

engine::Task<> DraggableObject::ShowerBubble() {
    co_await engine::Seconds(0.5f);
    while (!bubbleQueue.empty()) {
        engine::Ref<Bubble> bubble = bubbleQueue.front();
        bubbleQueue.erase(bubbleQueue.begin());
        // Each pop is a routine of its own, so they overlap: 0.4 s long and started 0.08 s apart,
        // about five bubbles sink at once. Stopping the shower does not freeze them halfway.
        StartRoutine([this, bubble] { return PopBubble(bubble); });
        co_await engine::Seconds(0.08f);
    }
    // Also started on its own: CompleteBath turns the shower off, which can stop corShowerBubble,
    // and a completion awaited inside that routine would stop with it.
    StartRoutine([this] { return CompleteBath(); });
}

engine::Task<> DraggableObject::PopBubble(engine::Ref<Bubble> bubble) {
    if (bubble) {
        engine::Transform* t = bubble->GetGameObject()->GetTransform();
        const glm::vec3 from = t->Position();
        float elapsed = 0.f;
        // The bubble is tested again after each wait, since it can be destroyed between frames.
        while (elapsed < 0.4f && bubble) {
            co_await engine::NextFrame();
            elapsed += engine::Time::deltaTime();
            if (!bubble) break;
            // Measured from the start height and capped at 1, so a long last frame still ends
            // exactly 0.1 lower.
            bubble->GetGameObject()->GetTransform()->SetPosition(
                from - glm::vec3(0.f, 0.1f * std::min(elapsed / 0.4f, 1.f), 0.f));
        }
        if (bubble) bubble->GetGameObject()->SetActive(false);
    }
    // A pop may finish after a reset has already set the count to 0; the floor keeps it from going
    // negative.
    totalBubblesCreated = std::max(0, totalBubblesCreated - 1);
}

void DraggableObject::EndCompletion() {
    Ui().BlockScreenTouch(false);
    corShowerBubble.Reset();
    _completing = false;
}

engine::Task<> DraggableObject::CompleteBath() {
    // Set before the shower is turned off, so that neither OnShowerChanged nor Update interferes
    // from here on.
    _completing = true;
    Care().SetIsShower(false);
    StopWaterSound();
    Ui().BlockScreenTouch(true);
    // Runs when this frame goes, so the block is lifted and the soap freed however the completion
    // ends: at its end, or cut short with the soap (deactivated, destroyed, gone with its scene).
    struct EndOnExit {
        DraggableObject* soap;
        ~EndOnExit() { soap->EndCompletion(); }
    } endOnExit{this};
    Ui().HideShowerHead();
    // The last bubble began to pop about 0.08 s earlier and takes 0.4 s, so it is about gone when
    // the counts are cleared.
    co_await engine::Seconds(0.4f);
    totalBubblesCreated = 0;
    currentBubbleIndex = 0;
    if (auto* care = DidovazoduController::Instance()) care->BathtubActionComplete();
    Data::StaticData::MissionData().IncrementMissionProgressCount("DailyCareClearness", 1);
    co_await engine::Seconds(1.51f);
    // This comes last, while _completing is still set, so Update leaves the routine for endOnExit
    // to release.
    Home().MoveToWaypoint(IngameWaypoint::Bathroom);
}
