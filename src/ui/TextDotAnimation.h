#pragma once
#include <string>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/ui/Text.h"

// Dots that count up after a text while it shows ("Loading.", "..", "...", none, ...). A text changed
// meanwhile (a new language) is followed, its own dots left out.
class TextDotAnimation : public engine::Component {
public:
    TextDotAnimation() = default;
    TIBBELOT_CLONEABLE(TextDotAnimation)
    TextDotAnimation(const TextDotAnimation& other)
        : Component(other), dotText(other.dotText), interval(other.interval) {}

    // The text of its own object when unset.
    engine::Ref<engine::Text> dotText;
    // Read once, when the animation first runs.
    float interval = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(dotText); }

private:
    engine::Task<> Loop();
    engine::Text* TargetText();

    float _delay = -1.f;
    int _dotCount = 0;
    std::string _originalText;
};
