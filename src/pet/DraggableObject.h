#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/IngameWaypoint.h"
#include "platform/engine/Component.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/engine/rx/CompositeDisposable.h"
#include "platform/engine/tween/Sequence.h"
#include "platform/world/SpriteRenderer.h"

namespace engine {
class Camera;
class Sprite;
class Transform;
}  // namespace engine

// One soap bubble on the pet.
class Bubble : public engine::Component {
public:
    Bubble() = default;
    TIBBELOT_CLONEABLE(Bubble)
    // Drawn over the soap; the pet's eyes are drawn over this, so a soaped pet still looks out.
    static constexpr int SortingOrder = 32;
    std::vector<std::shared_ptr<engine::Sprite>> bubbleSprites;
    engine::Ref<engine::SpriteRenderer> image;
    // One of the sprites, each with equal odds.
    void SetBubbleSprite();
};

// The soap of the bathtub. Dragged over the pet it leaves up to 30 bubbles; with all of them on, the
// shower head shows, and while it showers (CareData.IsShower) the bubbles pop one by one, top first;
// when the last has popped the bath completes. Leaving the bathtub view resets it at any stage.
class DraggableObject : public engine::Component {
public:
    DraggableObject() = default;
    TIBBELOT_CLONEABLE(DraggableObject)

    static constexpr float soundCooldownTime = 0.1f;
    static constexpr const char* CharacterTag = "Character";
    engine::Ref<Bubble> bubbleTemplate;
    engine::Ref<engine::Transform> bubbleContainer;
    float fixedDistanceFromCamera = 1.5f;
    int maxBubbles = 30;

    engine::Fresh<bool> IsDragging = false;
    int TotalBubblesCreated() const { return totalBubblesCreated; }
    int CurrentBubbleIndex() const { return currentBubbleIndex; }
    const std::vector<engine::Ref<Bubble>>& BubbleQueue() const { return bubbleQueue; }
    const std::vector<engine::Ref<Bubble>>& BubblePool() const { return bubblePool; }
    bool HasPoppingRoutine() const { return static_cast<bool>(corShowerBubble); }
    int WaterAudioId() const { return audioID; }
    bool IsWiggling() const { return rotationSequence.IsPlaying(); }

    // Places the next bubble in front of the soap (the soap is over the pet); with all placed, shows
    // the shower head instead.
    void PlaceBubble();
    void OnWaypointChanged(IngameWaypoint waypoint);
    void OnShowerChanged(bool isShower);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HandleDrag(engine::Camera* camera);
    void PutBack();
    void StopWaterSound();
    engine::Task<> ShowerBubble();
    engine::Task<> PopBubble(engine::Ref<Bubble> bubble);
    engine::Task<> CompleteBath();
    // The completion's last step: the block lifted, the popping routine forgotten.
    void EndCompletion();

    engine::Fresh<int> audioID = -1;
    engine::Fresh<std::vector<engine::Ref<Bubble>>> bubblePool;
    engine::Fresh<std::vector<engine::Ref<Bubble>>> bubbleQueue;
    engine::OwnedRoutine corShowerBubble;
    engine::Fresh<int> currentBubbleIndex = 0;
    engine::Fresh<glm::vec3> initialPosition{0.f};
    engine::Fresh<glm::quat> initialRotation{1.f, 0.f, 0.f, 0.f};
    engine::Fresh<float> lastSoundPlayTime = -1.f;
    engine::Fresh<engine::tween::Sequence> rotationSequence{nullptr};
    engine::Fresh<int> totalBubblesCreated = 0;
    engine::Fresh<bool> _completing = false;
    engine::Fresh<engine::rx::CompositeDisposable> _subscriptions;
};
