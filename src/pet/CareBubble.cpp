/*
 * Animates the floating items that show what the pet needs. A care bubble grows and fades in each
 * time it is enabled, driven by Update until it reaches full size, while the sleepy letters loop
 * for as long as they are updated. The settings classes prepare an item from outside: one picks
 * the bubble's icon, the other resets the item's transform.
 */
#include "pet/CareBubble.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/world/SpriteRenderer.h"

const char* CareBubble::IconSpriteName(CareType type) {
    switch (type) {
        case CareType::Play:
            return "Heart2";
        case CareType::Hungry:
            return "talk_hungry";
        case CareType::Sleepy:
            return "talk_sleepy";
        case CareType::Clearness:
            return "talk_clean";
        default:
            // The empty name tells ApplySettings to leave the current icon alone.
            return "";
    }
}

void CareBubble::OnEnable() {
    FloatingUIItem::OnEnable();
    _elapsed = 0.f;
    CorScaleUpAnimation = true;
    // Applied at once so that the bubble does not appear at its old size before the first Update.
    Apply(0.f);
}

void CareBubble::OnDisable() {
    CorScaleUpAnimation = false;
    FloatingUIItem::OnDisable();
}

void CareBubble::Update() {
    if (!CorScaleUpAnimation) return;
    _elapsed += engine::Time::deltaTime();
    if (_elapsed >= kScaleUpSeconds) {
        // The last step sets exactly 1, however far the frame overshot the duration.
        Apply(1.f);
        CorScaleUpAnimation = false;
        return;
    }
    Apply(std::clamp(_elapsed / kScaleUpSeconds, 0.f, 1.f));
}

// One value drives both size and opacity: t = 0.5 gives half scale and half alpha. Any alpha a
// renderer had before is overwritten.
void CareBubble::Apply(float t) {
    engine::Transform* tr = BubbleTr.Get();
    if (!tr) return;
    tr->SetLocalScale(glm::vec3(t));
    for (engine::SpriteRenderer* sr :
         tr->GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        sr->SetColor(sr->GetColor().WithAlpha(t));
}

void CareBubbleSettings::ApplySettings(FloatingUIItem* floatingUIItem) const {
    auto* bubble = dynamic_cast<CareBubble*>(floatingUIItem);
    if (!bubble) return;
    // The type is recorded even when it has no icon of its own.
    bubble->BubbleCareType = careType;
    const char* name = CareBubble::IconSpriteName(careType);
    if (*name == '\0') return;
    if (engine::SpriteRenderer* icon = bubble->BubbleIcon.Get())
        icon->SetSprite(engine::SpriteRegistry::Get(name));
}

void SleepyEffect::Update() {
    _time += engine::Time::deltaTime();
    const size_t n = letters.size();
    for (size_t i = 0; i < n; ++i) {
        engine::SpriteRenderer* sr = letters[i].Get();
        if (!sr) continue;
        // Each letter runs the same cycle, a share of it behind the one before.
        float phase = std::fmod(_time / kCycleSeconds + static_cast<float>(i) / static_cast<float>(n), 1.f);
        // With three letters at time 0 the phases are 0, 1/3 and 2/3. Over a cycle a letter climbs
        // from y 40 to 130, grows from 0.55 to full size, and sways once to each side of its own
        // column.
        engine::Transform* tr = sr->GetTransform();
        const float x = 18.f * static_cast<float>(i) + 10.f * std::sin(phase * 6.2832f);
        tr->SetLocalPosition({x, 40.f + 90.f * phase, 0.f});
        const float size = 0.55f + 0.45f * phase;
        tr->SetLocalScale({size, size, 1.f});
        // Fades in over the first fifth and out over the last three tenths: phase 0.1 gives 0.5,
        // and so does 0.85. Alpha is near 0 at both ends, which hides the jump back to the bottom.
        const float alpha = phase < 0.2f ? phase / 0.2f : (phase > 0.7f ? (1.f - phase) / 0.3f : 1.f);
        sr->SetColor(sr->GetColor().WithAlpha(std::clamp(alpha, 0.f, 1.f)));
    }
}

void SleepyEffectSettings::ApplySettings(FloatingUIItem* floatingUIItem) const {
    if (!floatingUIItem) return;
    engine::Transform* tr = floatingUIItem->GetTransform();
    tr->SetLocalScale(glm::vec3(0.005f));
    tr->SetLocalPosition(glm::vec3(0.f));
    // The quaternion takes w first, so this is no rotation.
    tr->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
}
