#pragma once
#include <vector>

#include "core/data/CareType.h"
#include "pet/FloatingUIItem.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

// The bubble over the pet that asks for one care value. Each time it shows it grows and fades in over
// 0.15 s.
class CareBubble : public FloatingUIItem {
public:
    static constexpr float kScaleUpSeconds = 0.15f;
    CareBubble() = default;
    TIBBELOT_CLONEABLE(CareBubble)

    CareType BubbleCareType = CareType::None;
    engine::Ref<engine::SpriteRenderer> BubbleIcon;
    // The part that grows in; every sprite under it fades in with it.
    engine::Ref<engine::Transform> BubbleTr;

    bool IsScalingUp() const { return CorScaleUpAnimation; }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The sprite name of a care type's icon; empty for a type outside the four.
    static const char* IconSpriteName(CareType type);

private:
    void Apply(float t);
    bool CorScaleUpAnimation = false;
    float _elapsed = 0.f;
};

// Gives a new bubble its care type and that care's icon; a type outside the four keeps the icon.
class CareBubbleSettings : public FloatingUIItemSettings {
public:
    explicit CareBubbleSettings(CareType type) : careType(type) {}
    CareType careType = CareType::None;
    void ApplySettings(FloatingUIItem* floatingUIItem) const override;
};

// The "z z z" over the sleeping pet: it drifts up and fades, again and again.
class SleepyEffect : public FloatingUIItem {
public:
    static constexpr float kCycleSeconds = 2.4f;
    SleepyEffect() = default;
    TIBBELOT_CLONEABLE(SleepyEffect)

    // The drifting sprites, in the order they rise.
    std::vector<engine::Ref<engine::SpriteRenderer>> letters;
    void Update() override;

private:
    float _time = 0.f;
};

// Places the sleep effect on its anchor: a world canvas's scale, no offset, no turn.
class SleepyEffectSettings : public FloatingUIItemSettings {
public:
    void ApplySettings(FloatingUIItem* floatingUIItem) const override;
};
