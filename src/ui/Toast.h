#pragma once
#include <string>

#include "core/audio/UIAudioType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/engine/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

// A short message over the game that stays at full opacity for a moment, then fades out while rising.
// It never takes input and is not on the popup stack. Its life runs on real time, so toasts fade on time
// while the game is paused.
class Toast : public engine::Component {
public:
    Toast() = default;

    engine::Ref<engine::Text> textMessage;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float FadeOutTime = 0.48f;
    float ToAddPosY = 80.f;
    engine::Fresh<std::string> Message;
    engine::Fresh<bool> IsShowParticle = false;
    engine::Fresh<UIAudioType> AudioType = UIAudioType::Toast;

    void SetMessage(const std::string& message);
    void SetParticle(bool isShow) { IsShowParticle = isShow; }
    void SetSound(UIAudioType audioType) { AudioType = audioType; }
    // Activates the toast, plays its sound and starts its life.
    void StartFade();

protected:
    virtual engine::Task<> Fade() = 0;
};

class PopupToast : public Toast {
public:
    PopupToast() = default;
    TIBBELOT_CLONEABLE(PopupToast)

    float LifeTime = 1.6f;
    engine::Fresh<bool> IsPause = false;
    engine::Fresh<bool> IsStartFade = false;

    void Pause() {
        if (!IsStartFade) IsPause = true;
    }
    void UnPause() { IsPause = false; }

    void OnDisable() override;

protected:
    engine::Task<> Fade() override;

private:
    engine::Fresh<engine::tween::Tween> _fade;
    engine::Fresh<engine::tween::Tween> _rise;
};
