#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "core/Singleton.h"
#include "core/boot/SceneName.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Event.h"
#include "platform/engine/Task.h"

// An event to which a handler is never added twice: adding removes an equal handler first.
template <class... Args>
class UniqueEvent {
public:
    using Handler = engine::Delegate<void(Args...)>;
    void Add(const Handler& h) { event_.AddUnique(h); }
    void Remove(const Handler& h) { event_.Remove(h); }
    UniqueEvent& operator+=(const Handler& h) {
        Add(h);
        return *this;
    }
    UniqueEvent& operator-=(const Handler& h) {
        Remove(h);
        return *this;
    }
    void Invoke(Args... args) const { event_.Invoke(args...); }
    size_t Count() const { return event_.Count(); }
    void Clear() { event_.Clear(); }

private:
    engine::Event<Args...> event_;
};

// The one way the game changes scenes: one load at a time, held until ready and agreed.
class SceneController : public Singleton<SceneController> {
public:
    static constexpr std::string_view TypeName = "SceneController";

    static UniqueEvent<SceneName> onSceneBeforeLoad;
    static UniqueEvent<bool> onLoadingStateChanged;
    static UniqueEvent<SceneName> onSceneChanged;

    SceneName CurrentSceneName() const { return m_CurrentSceneName; }
    void SetCurrentSceneName(SceneName s) { m_CurrentSceneName = s; }

    // A request made while another load runs is dropped.
    void LoadSceneAsync(SceneName sceneName, bool useCloud = false, std::function<bool()> condition = {},
                        std::any customParam = {});
    // True from the request until the load routine ends, however it ends.
    bool IsLoading() const { return _isLoading; }

    void SetProgressUpdateCallback(std::function<void(float)> callback) {
        _onProgressUpdate = std::move(callback);
    }
    void RemoveProgressUpdateCallback() { _onProgressUpdate = nullptr; }

    std::any GetCustomParam(SceneName sceneName) const;
    void ClearCustomParam(SceneName sceneName) { _customParam[sceneName] = std::any{}; }

    engine::Task<> CloudIn();
    engine::Task<> CloudOut();

    float LastReportedProgress() const { return _updateProgress; }

private:
    engine::Task<> LoadRoutine(std::string sceneName, bool useCloud, std::function<bool()> condition);

    SceneName m_CurrentSceneName = SceneName::None;
    std::shared_ptr<engine::AsyncOperation> _asyncOperation;
    std::map<SceneName, std::any> _customParam;
    SceneName _loadSceneName = SceneName::None;
    std::function<void(float)> _onProgressUpdate;
    float _updateProgress = 0;
    bool _isLoading = false;
};
