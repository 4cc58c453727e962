/*
 * Boots the game behind the title screen and then asks for the in-game scene. Start launches Run,
 * which hides the main UI, fills the queue with the registered boot steps and hands over to
 * LoadMultiple. That runs the steps strictly one after another, with LoadOperation polling the
 * current one once a frame until it is done, then initialises the GameManager and requests the
 * scene. Both phases feed SetLoadingGaugeWidth, and the scene is held back until the gauge's glide
 * has ended.
 */
#include "core/boot/TitleController.h"

#include "core/Localize.h"
#include "core/Services.h"
#include "core/boot/BootSteps.h"
#include "core/boot/GameManager.h"
#include "core/boot/SceneController.h"
#include "core/boot/UserPermissionManager.h"
#include "core/boot/VersionCheckManager.h"
#include "core/data/DataTableLoader.h"
#include "core/data/SaveNLoadManager.h"
#include "core/services/IMainUi.h"
#include "platform/engine/tween/Factory.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// Collects every step before any is started, so an entry with no action, or one whose action
// yields null, throws here and no step of the queue has begun.
std::vector<Load::IAsyncInit*> TitleController::DefaultBootSteps() {
    std::vector<Load::IAsyncInit*> steps;
    const auto entries = Load::BootSteps().Entries();
    for (const auto& entry : entries) {
        Load::IAsyncInit* step = entry.action ? entry.action() : nullptr;
        if (!step) throw std::logic_error("boot step " + entry.name + " is not available");
        steps.push_back(step);
    }
    return steps;
}

void TitleController::Start() {
    StartRoutine([this] { return Run(); });
}

engine::Task<> TitleController::Run() {
    core::Services::Get<core::IMainUi>().SetUIVisibility(false);
    _loadingQueue = {};
    for (Load::IAsyncInit* step : DefaultBootSteps()) _loadingQueue.push(step);
    SetLoadingGaugeWidth(loadingGaugeInitValue);
    co_await LoadMultiple();
}

engine::Task<> TitleController::LoadMultiple() {
    // One share more than there are steps, kept for the scene load; it must be taken before the
    // loop pops the queue. Four steps give 5.
    _requiredLoadingCount = static_cast<int>(_loadingQueue.size()) + 1;
    while (!_loadingQueue.empty()) {
        Load::IAsyncInit* step = _loadingQueue.front();
        _loadingQueue.pop();
        step->StartProcess();
        auto operation = step->GetAsyncOperation();
        // Counts down to 2, leaving 1 for the scene. With four steps the first has 3 left in the
        // queue, so its number is 5 and its share starts at (5 - 5) / 5 = 0; the last has number 2
        // and ends at 3/5 + 1/5 = 4/5.
        int loadingNumber = static_cast<int>(_loadingQueue.size()) + 2;
        co_await LoadOperation(std::move(operation), loadingNumber);
    }
    OnLoadFinished();
    // When every step finishes at once, this runs while the title scene's own load is still being
    // wrapped up, and the scene controller would drop the request: wait for it to be idle.
    co_await engine::Until([] { return !SceneController::Instance()->IsLoading(); });
    LoadIngameScene();
}

engine::Task<> TitleController::LoadOperation(std::shared_ptr<CustomizableAsyncOperation> initAsync,
                                              int loadingNumber) {
    const float count = static_cast<float>(_requiredLoadingCount);
    while (true) {
        // done is read first but acted on last, so a finished step's final progress still reaches
        // the gauge before the return.
        bool done = initAsync->IsDone();
        float p = initAsync->Progress();
        float target = (1.f / count * (count - static_cast<float>(loadingNumber)) + p * (1.f / count)) *
                           loadingGaugeCalcValue +
                       loadingGaugeInitValue;
        SetLoadingGaugeWidth(target);
        if (done) co_return;
        co_await engine::NextFrame();
    }
}

void TitleController::OnLoadFinished() {
    GameManager::Initialize();
}

void TitleController::LoadIngameScene() {
    auto* scenes = SceneController::Instance();
    scenes->SetProgressUpdateCallback([this](float p) { OnProgressLoadingScene(p); });
    // The condition keeps the loaded scene from activating while a glide runs. LoadRoutine reports
    // progress before it asks, so a glide started by the last report is waited for too.
    scenes->LoadSceneAsync(SceneName::Ingame, false, [this] { return !_loadingGaugeTween.has_value(); });
}

void TitleController::OnProgressLoadingScene(float progress) {
    const float count = static_cast<float>(_requiredLoadingCount);
    SetLoadingGaugeWidth((1.f / count * (count - 1.f) + 1.f / count * progress) * loadingGaugeCalcValue +
                         loadingGaugeInitValue);
}

float TitleController::GaugeWidth() const {
    auto* img = ImageLoadingGauge.Get();
    auto* rt = img ? img->GetComponent<engine::RectTransform>() : nullptr;
    return rt ? rt->SizeDelta().x : 0.f;
}

void TitleController::SetLoadingGaugeWidth(float width) {
    // A glide still running is dropped, so two never write the width at once; the new one starts
    // from the width reached so far.
    if (_loadingGaugeTween) {
        _loadingGaugeTween->Kill(false);
        _loadingGaugeTween.reset();
    }
    auto* img = ImageLoadingGauge.Get();
    auto* rt = img ? img->GetComponent<engine::RectTransform>() : nullptr;
    // With no gauge no tween is stored, so the scene condition in LoadIngameScene is met at once.
    if (!rt) return;
    engine::Ref<engine::RectTransform> target(rt);
    glm::vec2 end(width, rt->SizeDelta().y);
    auto tween = engine::tween::To([target] { return target ? target->SizeDelta() : glm::vec2(0); },
                                   [target](glm::vec2 v) {
                                       if (target) target->SetSizeDelta(v);
                                   },
                                   end, 0.5f);
    tween.SetLink(*rt).OnComplete([this] { _loadingGaugeTween.reset(); });
    _loadingGaugeTween = tween;
}

float TitleController::GetLoadingProcess(int loadingNumber, float eachProgress) const {
    const float count = static_cast<float>(_requiredLoadingCount);
    return 1.f / count * (count - static_cast<float>(loadingNumber)) + 1.f / count * eachProgress;
}

void TitleController::UpdateLoadingUI(float progress) {
    // Progress 0 gives a width of 64 and progress 1 gives 512.
    SetLoadingGaugeWidth(progress * loadingGaugeCalcValue + loadingGaugeInitValue);
}

void TitleController::ResetLoadingUI() {
    SetLoadingGaugeWidth(loadingGaugeInitValue);
}
