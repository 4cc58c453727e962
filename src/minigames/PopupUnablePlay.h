#pragma once
#include <functional>

#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "ui/UIPopup.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class Setting;
class UIItem;

// A pet too sleepy to play: skip its sleep for one gem or for a video, and the refused game opens.
class PopupUnablePlay : public UIPopup {
public:
    static constexpr int kSkipGemPrice = 1;
    static constexpr int kSkipSleepy = 100;

    engine::Ref<UIItem> GemSkipSleepTime, AdSkipSleepTime;
    engine::Ref<engine::Image> thumnailImage;

    static UIPopup* Build(engine::GameObject* parent);

    // An UnablePlaySetting replaces the retry; another kind keeps the last one. The tired portrait of
    // the pet's present look shows either way.
    void Setup(const Setting& inputSetting);
    void OnClickGemSkipSleepTime();
    void OnClickAdSkipSleepTime();
    bool IsAdSkipRunning() const { return _isAdSkipClicked; }

private:
    void Wire();
    void SkipSleep();
    engine::Task<> AdSkip();

    bool _isAdSkipClicked = false;
    std::function<void()> onSleepTimeSkipped;
};
