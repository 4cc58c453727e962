#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Event.h"
#include "platform/engine/Scene.h"

namespace engine {

class GameObject;

// Scenes are registered by name with a builder that creates their skeleton; each layer then adds its own
// objects through ordered contributions. Loading climbs over a few frames, holds at 0.9 until
// activation is allowed, then replaces the active scene.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // A name registered twice throws std::logic_error naming it: the second would silently replace
    // the first.
    static void RegisterScene(const std::string& name, Builder builder);
    // Adds objects to a scene after its skeleton is built, lowest order first; the scene may be
    // registered later. Two contributions at one order of one scene throw std::logic_error.
    static void AddSceneContribution(const std::string& scene, int order, Builder builder);
    static bool HasScene(const std::string& name);
    // Forgets every scene and contribution.
    static void ClearRegistry();

    // Throws std::runtime_error for a scene that was never registered.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Drops a load that has not activated yet, so the loads queued behind it can go on; the scene it
    // was preparing is never activated. A finished or unknown operation is left alone.
    static void CancelLoad(const std::shared_ptr<AsyncOperation>& operation);
    // Replaces the active scene at once (the first scene of a run).
    static void LoadScene(const std::string& name);

    static Scene* GetActiveScene();
    static Scene* PersistentScene();  // holds the objects that survive scene loads
    static void ForEachLoadedObject(const std::function<void(GameObject*)>& fn);

    static Event<Scene*> sceneLoaded;
    static Event<Scene*> sceneUnloaded;

    // Frame loop: advances the head load by one step.
    static void UpdateLoading();
    // Engine start and shutdown.
    static void Initialize();
    static void Shutdown();

    // Progress added per frame while a scene's assets are prepared.
    static constexpr float kProgressStep = 0.3f;

private:
    static void Activate(AsyncOperation& op);
};

}  // namespace engine
