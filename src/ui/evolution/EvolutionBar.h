#pragma once
#include <memory>
#include <vector>

#include "core/data/tables/CharacterType.h"
#include "platform/engine/Component.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/engine/rx/Subscription.h"
#include "ui/UIItem.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

// The shimmer of the evolution bar: a soft light band that sweeps to and fro over the bar image, whose
// fill amount shows the share.
class BarAnimation : public engine::Component {
public:
    BarAnimation() = default;
    TIBBELOT_CLONEABLE(BarAnimation)
    // A copy keeps the settings and the parts, not the running sweep.

    enum class Direction { Horizontal = 0, Vertical = 1, Angle = 2, Diagonal = 3 };

    bool prepareOnCreate = true;
    bool playOnCreate = false;
    bool stopOnCreate = true;
    bool playWhenEnabled = false;
    float speed = 0.025f;
    Direction direction = Direction::Horizontal;
    // The bar image and the light band that stands for the colour and gradient effects.
    engine::Ref<engine::Image> _barImage;
    engine::Ref<engine::Image> _uiEffect;
    engine::Fresh<float> offset = -1.f;
    engine::Fresh<float> rotation = 0.f;
    engine::Fresh<bool> IsPlaying = false;

    void Prepare();
    void Play();
    void Stop(bool colorReset);
    // Stops the sweep where it is, leaving the light on.
    void Freeze();
    void SetProgress(float progress);
    float TargetProgress() const { return _targetProgress; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task<> Shimmer();
    engine::Task<> Fill();
    void SetEffectsOn(bool on);
    void PlaceBand();
    engine::OwnedRoutine _shimmer;
    engine::OwnedRoutine _fill;
    engine::Fresh<float> _targetProgress = 0.f;
    // The running fill: where it started, when (game time), and whether it has reached its target.
    static constexpr double kFillSeconds = 0.5;
    engine::Fresh<float> _fillFrom = 0.f;
    engine::Fresh<double> _fillStart = 0.0;
    engine::Fresh<bool> _fillPending = false;
};

// The bottom bar's evolution bar: the pet's thumbnail, its experience as a share of what the next
// evolution needs, and the evolve button that pulses while the pet is ready.
class EvolutionBar : public engine::Component {
public:
    EvolutionBar() = default;
    TIBBELOT_CLONEABLE(EvolutionBar)
    // A copy keeps the parts and the icons; it starts again with Init.

    engine::Ref<BarAnimation> barAnimation;
    engine::Ref<UIItem> characterUIItem;
    engine::Ref<UIItem> evolutionButton;
    std::shared_ptr<engine::Sprite> evolutionDefaultIcon, evolutionAvailableIcon, evolutionMaxLevelIcon;
    engine::Ref<UIItem> levelNormalUI, levelMaxUI;
    // Opens the tree of the species collected so far.
    engine::Ref<UIItem> treeButton;

    void Init();
    void UpdateBarUI();
    void OnClickEvolutionButton();
    void OnClickCharacterButton();
    void OnClickTreeButton();

    // The share of the bar: experience over the need, clamped to 0..1; a need of 0 or less is full.
    static float Share(int exp, int needExp);
    bool IsReadyLook() const { return _playedOnce; }
    bool IsPulsing() const { return _buttonScaleTween.IsRunning(); }

    void OnDestroy() override;

private:
    void OnUnlock(CharacterType type, int count);
    void StopReadyLook();
    void StartEvolutionButtonScaleAnimation();
    engine::Task<> Pulse();
    void SetIcon(const std::shared_ptr<engine::Sprite>& sprite);

    engine::OwnedRoutine _buttonScaleTween;
    engine::Fresh<bool> _hasPulse = false;
    engine::Fresh<bool> _playedOnce = false;
    engine::Fresh<bool> _initialised = false;
    engine::Fresh<std::vector<engine::rx::Subscription>> _subscriptions;
};
