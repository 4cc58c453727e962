/*
 * Creates the runner object on first use, or again once s_Instance yields none, and keeps it
 * across scene loads.
 */
#include "core/RoutineRunner.h"

#include "platform/engine/GameObject.h"

namespace core {

RoutineRunner::RunnerComponent* RoutineRunner::Instance() {
    if (auto* r = s_Instance.Get()) return r;
    auto* go = engine::GameObject::Create("RoutineRunner");
    engine::DontDestroyOnLoad(go);
    auto* runner = go->AddComponent<RunnerComponent>();
    s_Instance.Reset(runner);
    return runner;
}

}  // namespace core
