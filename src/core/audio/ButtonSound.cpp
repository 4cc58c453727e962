/*
 * Hooks the click sound to the Button found in Awake and unhooks it in OnDestroy through the kept
 * reference.
 */
#include "core/audio/ButtonSound.h"

#include "core/Logger.h"
#include "core/audio/PlayUISound.h"
#include "core/audio/UIAudioType.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

void ButtonSound::Awake() {
    engine::Button* button = GetComponent<engine::Button>();
    if (!button) {
        CustomLogger::Logger::LogError("ButtonSound needs a Button on the same object", this);
        return;
    }
    _button.Reset(button);
    button->onClick().AddListener({this, &ButtonSound::PlayClickSound});
}

void ButtonSound::OnDestroy() {
    // Removal names the same object and method pair that Awake added, so the two must change
    // together. Without a Button in Awake there is nothing to remove.
    if (engine::Button* button = _button.Get())
        button->onClick().RemoveListener({this, &ButtonSound::PlayClickSound});
}

void ButtonSound::PlayClickSound() {
    core::PlayUISound(UIAudioType::ButtonClick, false, false);
}
