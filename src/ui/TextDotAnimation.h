#pragma once
#include <string>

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

    // The text of its own object when unset.
    engine::Ref<engine::Text> dotText;
    // Read once, when the animation first runs.
    float interval = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task<> Loop();
    engine::Text* TargetText();

    engine::Fresh<float> _delay = -1.f;
    engine::Fresh<int> _dotCount = 0;
    engine::Fresh<std::string> _originalText;
};
