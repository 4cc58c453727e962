#pragma once
#include <memory>
#include <string>

#include "platform/engine/Event.h"

namespace engine {

// Progress of an asynchronous scene load. progress stops at 0.9 while allowSceneActivation is false.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    const std::string& SceneName() const { return sceneName_; }
    Event<AsyncOperation*> completed;

private:
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
    bool allowActivation_ = true;
};

}  // namespace engine
