/*
 * Animates trailing dots with a routine that runs from OnEnable to OnDisable. Each round reads the
 * shown text back, strips its dots to get the base text, and writes the base with the next number
 * of dots.
 */
#include "ui/TextDotAnimation.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

engine::Text* TextDotAnimation::TargetText() {
    if (!dotText) dotText.Reset(GetComponent<engine::Text>());
    return dotText.Get();
}

void TextDotAnimation::Awake() {
    if (auto* text = TargetText()) _originalText = text->GetText();
    _dotCount = 0;
}

void TextDotAnimation::OnEnable() {
    // The wait is made once; a later change of the interval has no effect.
    if (_delay < 0.f) _delay = interval;
    StartRoutine([this] { return Loop(); });
}

void TextDotAnimation::OnDisable() {
    StopAllRoutines();
}

engine::Task<> TextDotAnimation::Loop() {
    for (;;) {
        if (auto* text = TargetText()) {
            std::string present = text->GetText();
            std::erase(present, '.');
            if (present != _originalText) _originalText = std::move(present);
            // The count runs 1, 2, 3, 0: after three dots, (3 + 1) % 4 gives none.
            _dotCount = (_dotCount + 1) % 4;
            text->SetText(_originalText + std::string(static_cast<size_t>(_dotCount), '.'));
        }
        co_await engine::Seconds(_delay);
    }
}
