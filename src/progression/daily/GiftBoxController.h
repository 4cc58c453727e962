#pragma once
#include "core/OwnedSubscriptions.h"
#include "core/input/TouchObject.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"

namespace engine {
class Animator;
struct AnimationEvent;
}  // namespace engine

// The gift box of the living room. Tapped while it is out, it opens after the gift-box placement and
// gives coins, or gems about one time in ten. It waits shaking while it can be claimed, and hides during
// an evolution, while the evolution view is open and while the avoid-poops game shows.
class GiftBoxController : public TouchObject {
public:
    static constexpr float kGemChance = 0.1f;
    // How long the opening is seen after a claim.
    static constexpr float kOpenSeconds = 0.45f;

    bool isActive = false;
    engine::Ref<engine::Animator> _animator;

    bool IsClickable() const;
    void Appear();
    // Played by the box's shaking clip: only while the camera is in the living room and no popup shows.
    void PlayClickableSound();
    bool IsClaiming() const { return _claiming; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void OnClick() override;
    void OnReleased() override {}

private:
    engine::Task<> ClaimRoutine();
    void ShowIfClickable();
    void OnEvolutionStart();
    void OnEvolutionFinished() { ShowIfClickable(); }
    void OnClipEvent(const engine::AnimationEvent& e);

    core::OwnedSubscriptions _subscriptions;
    engine::OwnedRoutine _claim;
    bool _clickable = false;
    bool _claiming = false;
    bool _evolutionHandlers = false;
};
