#include "core/boot/SceneController.h"

#include <algorithm>
#include <cmath>

#include "core/Services.h"
#include "core/services/IMainUi.h"
#include "platform/engine/SceneManager.h"

void SceneController::LoadSceneAsync(SceneName sceneName, bool useCloud, std::function<bool()> condition,
                                     std::any customParam) {
    if (IsLoading()) return;
    _customParam[sceneName] = std::move(customParam);
    _loadSceneName = sceneName;
    _sceneLoadRoutine.emplace();  // the load counts as running from its first step on
    auto routine = StartRoutine(
        [&] { return LoadRoutine(std::string(ToString(sceneName)), useCloud, std::move(condition)); });
    if (routine.IsDone())
        _sceneLoadRoutine.reset();  // it failed at once (its error is logged)
    else if (_sceneLoadRoutine)
        *_sceneLoadRoutine = std::move(routine);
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

engine::Task<> SceneController::LoadRoutine(std::string sceneName, bool useCloud,
                                            std::function<bool()> condition) {
    onSceneBeforeLoad.Invoke(_loadSceneName);
    onLoadingStateChanged.Invoke(true);
    if (useCloud) co_await CloudIn();
    _asyncOperation = engine::SceneManager::LoadSceneAsync(sceneName);
    _asyncOperation->SetAllowSceneActivation(false);
    while (true) {
        if (_asyncOperation->isDone()) {
            _onProgressUpdate = nullptr;
            _sceneLoadRoutine.reset();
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
