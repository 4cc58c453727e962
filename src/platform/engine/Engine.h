#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/engine/Delegate.h"
#include "platform/render/Renderer.h"

namespace engine {

class Component;
class Object;
class Scheduler;

// Physics runs after the Starts and before the Updates, so an Update sees the bodies where the last
// fixed steps left them.
enum class FramePhase { Input, UIEvents, Layout, Physics, Count };

// The frame loop. One per process (tests make one per test). Tick runs exactly one frame:
// OS events, input, UI events, scene loading, Start, physics steps, Update, routines, tweens, LateUpdate,
// layout, render, end-of-frame waits, deferred destroys.
class Engine {
public:
    explicit Engine(std::unique_ptr<Renderer> renderer = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    void Tick(double realDelta);
    // Ends the run: OnApplicationQuit, then every scene and routine is destroyed.
    void Shutdown();

    Renderer* GetRenderer() const { return renderer_.get(); }
    Scheduler& GetScheduler() const { return *scheduler_; }

    // Runs at the start of the next frame; safe from any thread.
    void Post(std::function<void()> fn);

    // Hooks for engine services that run in a phase of the frame (input, UI events, layout), in the
    // order added. A hook that throws is logged (with its owner, when given) and the others still run.
    // A hook added while hooks run first runs in the next pass; one removed never runs again, even
    // later in the pass that removes it.
    int AddPhaseHook(FramePhase phase, std::function<void()> fn, const Object* owner = nullptr);
    void RemovePhaseHook(int id);

    // Component registry (internal to the engine).
    void OnComponentEnabled(Component* c);
    void OnComponentDisabled(Component* c);
    void QueueDestroy(Object* obj, double atTime);
    void Bury(std::unique_ptr<Object> obj);
    size_t ActiveComponentCount() const;

    // Logs an exception from a component callback and goes on.
    static void ReportException(const std::exception& e, const Object* context);

private:
    void RunStarts();
    void RunUpdates(bool late);
    void RunDestroys(bool all);
    void BroadcastFocus(bool focused);
    void RunPhaseHooks(FramePhase phase);
    void BroadcastPause(bool paused);

    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Scheduler> scheduler_;
    struct PendingStart {
        Component* component;
        std::shared_ptr<bool> alive;
    };
    std::vector<PendingStart> pendingStart_;
    std::vector<Component*> updates_;
    bool updatesDirty_ = false;
    struct PendingDestroy {
        std::shared_ptr<bool> alive;
        Object* obj;
        double atTime;
    };
    std::vector<PendingDestroy> destroys_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
        std::shared_ptr<bool> ownerAlive;  // the owner's alive token, when there is an owner
        const Object* owner;
        bool removed = false;
    };
    // Owned one by one so a hook stays put while it runs, whatever it adds; removed ones are swept
    // once no pass is running.
    std::vector<std::unique_ptr<Hook>> hooks_;
    int hookPasses_ = 0;
    int nextHookId_ = 1;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    Delegate<void(bool)> focusHandler_;
    Delegate<void(bool)> pauseHandler_;
    bool shutDown_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace engine
