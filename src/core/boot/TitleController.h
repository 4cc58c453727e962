#pragma once
#include <memory>
#include <queue>

#include "core/boot/IAsyncInit.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/tween/Tween.h"

namespace engine {
class Image;
}

// The title scene: runs the start-up queue one boot step at a time and glides the loading gauge
// through one equal share per step plus one for loading the in-game scene.
class TitleController : public engine::Component {
public:
    TIBBELOT_CLONEABLE(TitleController)
    TitleController() = default;

    static constexpr float loadingGaugeInitValue = 64.f;
    static constexpr float loadingGaugeCalcValue = 448.f;

    engine::Ref<engine::Image> ImageLoadingGauge;

    void Start() override;

    engine::Task<> LoadMultiple();
    engine::Task<> LoadOperation(std::shared_ptr<CustomizableAsyncOperation> initAsync, int loadingNumber);
    void OnLoadFinished();
    void LoadIngameScene();
    void OnProgressLoadingScene(float progress);
    void SetLoadingGaugeWidth(float width);

    float GetLoadingProcess(int loadingNumber, float eachProgress) const;
    void UpdateLoadingUI(float progress);
    void ResetLoadingUI();

    // The queue's boot steps, in the order of the boot-step registry.
    static std::vector<Load::IAsyncInit*> DefaultBootSteps();

    int RequiredLoadingCount() const { return _requiredLoadingCount; }
    bool IsGaugeTweenRunning() const { return _loadingGaugeTween.has_value(); }

private:
    engine::Task<> Run();
    float GaugeWidth() const;

    std::optional<engine::tween::Tween> _loadingGaugeTween;
    std::queue<Load::IAsyncInit*> _loadingQueue;
    int _requiredLoadingCount = 0;
};
