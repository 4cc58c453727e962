/*
 * Builds scenes from registered callbacks and swaps them in. LoadSceneAsync queues an operation
 * and UpdateLoading steps the head of that queue, while LoadScene skips the queue; both routes end
 * in Activate. A scene must be registered before its load is requested, whereas contributions are
 * looked up at activation. The registry, the queue and both scenes sit in one state object shared
 * by the static methods.
 */
#include "platform/engine/SceneManager.h"

#include <stdexcept>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/StaticState.h"

namespace engine {

Event<Scene*> SceneManager::sceneLoaded;
Event<Scene*> SceneManager::sceneUnloaded;

namespace {
struct State {
    std::map<std::string, SceneManager::Builder> registry;
    std::map<std::string, std::map<int, SceneManager::Builder>> contributions;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::deque<std::shared_ptr<AsyncOperation>> loads;
};
// Created on first use, so static initialisers elsewhere can already register scenes.
State& S() {
    static State s;
    return s;
}
[[maybe_unused]] const bool kReset =
    StaticState::Register("engine::SceneManager", &SceneManager::ClearRegistry);

// Runs until the count is zero, so roots that callbacks add to this scene during the teardown are
// destroyed too.
void DestroyRoots(Scene& scene) {
    // Roots may destroy other roots in their callbacks; take them one at a time, from the back so
    // each removal is cheap.
    while (scene.RootCount() > 0) DestroyImmediate(scene.GetRoot(scene.RootCount() - 1));
}
}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    if (!S().registry.emplace(name, std::move(builder)).second)
        throw std::logic_error("Scene '" + name + "' is registered already");
}
void SceneManager::AddSceneContribution(const std::string& scene, int order, Builder builder) {
    if (!S().contributions[scene].emplace(order, std::move(builder)).second)
        throw std::logic_error("Scene '" + scene + "' has a contribution at order " + std::to_string(order) +
                               " already");
}
bool SceneManager::HasScene(const std::string& name) {
    return S().registry.count(name) != 0;
}
void SceneManager::ClearRegistry() {
    S().registry.clear();
    S().contributions.clear();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name))
        throw std::runtime_error("Scene '" + name +
                                 "' couldn't be loaded because it has not been registered");
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = name;
    S().loads.push_back(op);
    return op;
}

void SceneManager::CancelLoad(const std::shared_ptr<AsyncOperation>& operation) {
    if (!operation || operation->isDone()) return;
    std::erase(S().loads, operation);
}

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name))
        throw std::runtime_error("Scene '" + name +
                                 "' couldn't be loaded because it has not been registered");
    AsyncOperation op;
    op.sceneName_ = name;
    Activate(op);
}

Scene* SceneManager::GetActiveScene() {
    if (!S().active) S().active = std::make_unique<Scene>("Untitled");
    return S().active.get();
}

Scene* SceneManager::PersistentScene() {
    if (!S().persistent) S().persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    return S().persistent.get();
}

void SceneManager::ForEachLoadedObject(const std::function<void(GameObject*)>& fn) {
    // Visits a parent before its children and skips a destroyed object with its whole subtree.
    // Children are counted afresh at each step, so one appended by fn is visited as well.
    std::function<void(GameObject*)> walk = [&](GameObject* g) {
        if (g->IsDestroyed()) return;
        fn(g);
        for (size_t i = 0; i < g->ChildCount(); ++i) walk(g->GetChild(i));
    };
    // Reads the pointers directly, since GetActiveScene and PersistentScene would create a missing
    // scene.
    for (Scene* s : {S().active.get(), S().persistent.get()}) {
        if (!s) continue;
        for (GameObject* r : s->GetRootGameObjects()) walk(r);
    }
}

void SceneManager::UpdateLoading() {
    auto& loads = S().loads;
    if (loads.empty()) return;
    auto op = loads.front();
    if (op->progress_ < 0.9f) {
        // From zero, three calls give 0.3, 0.6 and 0.9, and the fourth can activate. The min pins
        // the value to exactly 0.9f, which ends this branch.
        op->progress_ = std::min(0.9f, op->progress_ + kProgressStep);
        return;  // the assets take at least one more frame
    }
    // A load held here also holds up the loads queued behind it.
    if (!op->allowActivation_) return;
    // Popped before activation, so callbacks that queue or cancel loads see the queue without it;
    // the local op keeps the operation alive.
    loads.pop_front();
    Activate(*op);
}

void SceneManager::Activate(AsyncOperation& op) {
    auto& s = S();
    if (s.active) {
        Scene* old = s.active.get();
        DestroyRoots(*old);
        old->loaded_ = false;
        // Listeners receive a scene already emptied but still allocated. The assignment below
        // frees it, so they must not keep the pointer.
        sceneUnloaded.Invoke(old);
    }
    s.active = std::make_unique<Scene>(op.sceneName_);
    Scene* scene = s.active.get();
    auto builder = s.registry[op.sceneName_];
    // A failing builder does not abort the load: what it had built stays, the contributions still
    // run and the operation still completes.
    try {
        builder(*scene);
    } catch (const std::exception& e) {
        Debug::LogError("Building scene '" + op.sceneName_ + "' failed: " + e.what());
    }
    // A copy: a contribution may add another for a later load.
    const auto contributions = s.contributions[op.sceneName_];
    for (const auto& [order, contribute] : contributions) {
        // One layer's failure leaves the others' objects in place.
        try {
            contribute(*scene);
        } catch (const std::exception& e) {
            Debug::LogError("Contribution " + std::to_string(order) + " to scene '" + op.sceneName_ +
                            "' failed: " + e.what());
        }
    }
    // sceneLoaded fires before done_ is set, and completed fires after it, so only the latter's
    // listeners see a finished operation.
    sceneLoaded.Invoke(scene);
    op.progress_ = 1.f;
    op.done_ = true;
    op.completed.Invoke(&op);
}

void SceneManager::Initialize() {
    auto& s = S();
    s.loads.clear();
    if (!s.active) s.active = std::make_unique<Scene>("Untitled");
    PersistentScene();
}

void SceneManager::Shutdown() {
    auto& s = S();
    s.loads.clear();
    // Both scenes are emptied before either is freed, so callbacks of the active scene's objects
    // can still reach the persistent one.
    if (s.active) DestroyRoots(*s.active);
    if (s.persistent) DestroyRoots(*s.persistent);
    s.active.reset();
    s.persistent.reset();
}

}  // namespace engine
