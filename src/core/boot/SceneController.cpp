#include "core/boot/SceneController.h"

#include <algorithm>
#include <cmath>

#include "core/Logger.h"
#include "core/Services.h"
#include "core/services/IMainUi.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/StaticState.h"

UniqueEvent<SceneName> SceneController::onSceneBeforeLoad;
UniqueEvent<bool> SceneController::onLoadingStateChanged;
UniqueEvent<SceneName> SceneController::onSceneChanged;

namespace {
[[maybe_unused]] const bool kBeforeLoadReset = engine::StaticState::Register(
    "SceneController::onSceneBeforeLoad", [] { SceneController::onSceneBeforeLoad.Clear(); });
[[maybe_unused]] const bool kLoadingStateReset = engine::StaticState::Register(
    "SceneController::onLoadingStateChanged", [] { SceneController::onLoadingStateChanged.Clear(); });
[[maybe_unused]] const bool kSceneChangedReset = engine::StaticState::Register(
    "SceneController::onSceneChanged", [] { SceneController::onSceneChanged.Clear(); });
}  // namespace

void SceneController::LoadSceneAsync(SceneName sceneName, bool useCloud, std::function<bool()> condition,
                                     std::any customParam) {
    if (IsLoading()) return;
    _customParam[sceneName] = std::move(customParam);
    _loadSceneName = sceneName;
    _isLoading = true;  // the load counts as running from its first step on
    // Not kept: a load that fails is logged at once with its error, and its end clears _isLoading.
    StartRoutine(
        [&] { return LoadRoutine(std::string(ToString(sceneName)), useCloud, std::move(condition)); });
}

std::any SceneController::GetCustomParam(SceneName sceneName) const {
    auto it = _customParam.find(sceneName);
    return it == _customParam.end() ? std::any{} : it->second;
}

engine::Task<> SceneController::CloudIn() {
    return core::Services::Get<core::IMainUi>().LoadingCloudIn();
}
engine::Task<> SceneController::CloudOut() {
    return core::Services::Get<core::IMainUi>().LoadingCloudOut();
}

namespace {
// Ends the load however the routine ends: a failed step (an error from the engine, the cloud or the
// condition) or a cancelled routine also tells the listeners that loading is over, so nobody goes on
// waiting for a load that no longer runs.
struct LoadingScope {
    bool& isLoading;
    std::shared_ptr<engine::AsyncOperation>& operation;
    bool raised = false;
    bool ended = false;
    ~LoadingScope() {
        if (ended) return;
        isLoading = false;
        // The engine would hold the half-made scene for ever and every later load behind it.
        engine::SceneManager::CancelLoad(operation);
        if (!raised) return;
        try {
            SceneController::onLoadingStateChanged.Invoke(false);
        } catch (const std::exception& e) {
            CustomLogger::Logger::LogException(e);
        }
    }
};
}  // namespace

engine::Task<> SceneController::LoadRoutine(std::string sceneName, bool useCloud,
                                            std::function<bool()> condition) {
    LoadingScope scope{_isLoading, _asyncOperation};
    onSceneBeforeLoad.Invoke(_loadSceneName);
    scope.raised = true;
    onLoadingStateChanged.Invoke(true);
    if (useCloud) co_await CloudIn();
    _asyncOperation = engine::SceneManager::LoadSceneAsync(sceneName);
    _asyncOperation->SetAllowSceneActivation(false);
    while (true) {
        if (_asyncOperation->isDone()) {
            _onProgressUpdate = nullptr;
            scope.ended = true;
            _isLoading = false;
            onLoadingStateChanged.Invoke(false);
            onSceneChanged.Invoke(m_CurrentSceneName);
            if (useCloud) co_await CloudOut();
            co_return;
        }
        float engineProgress = _asyncOperation->progress();
        float p = std::clamp(engineProgress / 0.9f, 0.f, 1.f);
        if (std::fabs(_updateProgress - p) > 0.001f) {
            if (_onProgressUpdate) _onProgressUpdate(p);
            _updateProgress = p;
        }
        if (engineProgress >= 0.9f && (!condition || condition())) {
            m_CurrentSceneName = _loadSceneName;
            _asyncOperation->SetAllowSceneActivation(true);
        }
        co_await engine::NextFrame();
    }
}
