/*
 * Listens to the Toggle found in Awake until OnDestroy, and filters the changes before playing the
 * sound.
 */
#include "core/audio/ToggleSound.h"

#include "core/Logger.h"
#include "core/audio/PlayUISound.h"
#include "core/audio/UIAudioType.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Toggle.h"

void ToggleSound::Awake() {
    engine::Toggle* toggle = GetComponent<engine::Toggle>();
    if (!toggle) {
        CustomLogger::Logger::LogError("ToggleSound needs a Toggle on the same object", this);
        return;
    }
    _toggle.Reset(toggle);
    toggle->onValueChanged().AddListener({this, &ToggleSound::OnValueChanged});
}

void ToggleSound::OnDestroy() {
    // The reference stays unset when Awake found no Toggle, so removal is skipped.
    if (engine::Toggle* toggle = _toggle.Get())
        toggle->onValueChanged().RemoveListener({this, &ToggleSound::OnValueChanged});
}

void ToggleSound::OnValueChanged(bool isOn) {
    // Switching on passes in either mode; switching off is silent unless playAnyCondition is set.
    if (!isOn && !playAnyCondition) return;
    core::PlayUISound(UIAudioType::ButtonClick, false, false);
}
