/*
 * Runs the frame loop and keeps the component lists it works from. An enabled component waits in
 * pendingStart_ until RunStarts calls its Start, then holds a slot in updates_; disabling it
 * empties the slot, and RunDestroys closes the gaps at the end of the frame. Objects handed to
 * Bury stay in memory until graveyard_ is cleared, so raw pointers taken earlier in the frame can
 * still be checked. Post takes a lock; the other lists have none and belong to the thread that
 * calls Tick.
 */
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/device/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"
#include "platform/engine/tween/Manager.h"
#include "platform/store/FileWriter.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(std::unique_ptr<Renderer> renderer)
    : renderer_(std::move(renderer)), scheduler_(std::make_unique<Scheduler>()), previous_(g_current) {
    g_current = this;
    Time::Reset();
    Input::Reset();
    SceneManager::Initialize();
    Application::SetPlaying(true);
    // Kept as members because a delegate made from a lambda equals only its own copies; the
    // destructor needs these to remove the handlers, which capture this.
    focusHandler_ = Delegate<void(bool)>([this](bool focused) { BroadcastFocus(focused); });
    Application::focusChanged.Add(focusHandler_);
    pauseHandler_ = Delegate<void(bool)>([this](bool paused) { BroadcastPause(paused); });
    Application::pauseChanged.Add(pauseHandler_);
}

// g_current is put back last, so the teardown still finds this engine through Current(). Engines
// that overlap must end in the reverse order of their start.
Engine::~Engine() {
    Shutdown();
    Application::focusChanged.Remove(focusHandler_);
    Application::pauseChanged.Remove(pauseHandler_);
    scheduler_.reset();
    g_current = previous_;
}

Engine* Engine::Current() {
    return g_current;
}

void Engine::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    // Walks a copy, as a callback may enable or disable components. Those still waiting for Start
    // are not in updates_ and get no quit call.
    for (Component* c : std::vector<Component*>(updates_))
        if (c && !c->IsDestroyed()) {
            try {
                c->OnApplicationQuit();
            } catch (const std::exception& e) {
                ReportException(e, c);
            }
        }
    SceneManager::Shutdown();
    RunDestroys(true);
    Scheduler::DestroyAllFrames();
    tween::Manager::Clear();
    graveyard_.clear();
    // Quitting waits until every save asked for is on the disk.
    store::FileWriter::Flush();
    Application::SetPlaying(false);
}

void Engine::ReportException(const std::exception& e, const Object* context) {
    Debug::LogException(e, context);
}

void Engine::Post(std::function<void()> fn) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(fn));
}

int Engine::AddPhaseHook(FramePhase phase, std::function<void()> fn, const Object* owner) {
    // The token tells whether the owner can still be named when the hook throws. A dead owner does
    // not stop the hook.
    std::shared_ptr<bool> ownerAlive = owner ? owner->AliveToken() : nullptr;
    hooks_.push_back(
        std::make_unique<Hook>(Hook{nextHookId_, phase, std::move(fn), std::move(ownerAlive), owner}));
    return nextHookId_++;
}

// While a pass runs the hook is only marked: erasing it would shift the indexes the pass uses and
// could free the function being run.
void Engine::RemovePhaseHook(int id) {
    for (auto& h : hooks_)
        if (h->id == id) h->removed = true;
    if (hookPasses_ == 0) std::erase_if(hooks_, [](const auto& h) { return h->removed; });
}

void Engine::RunPhaseHooks(FramePhase phase) {
    ++hookPasses_;
    const size_t count = hooks_.size();  // hooks added during the pass wait for the next one
    for (size_t i = 0; i < count; ++i) {
        Hook& h = *hooks_[i];
        if (h.removed || h.phase != phase) continue;
        try {
            h.fn();
        } catch (const std::exception& e) {
            ReportException(e, h.ownerAlive && *h.ownerAlive ? h.owner : nullptr);
        }
    }
    if (--hookPasses_ == 0) std::erase_if(hooks_, [](const auto& h) { return h->removed; });
}

// The slot index lets a component leave updates_ without a search. One enabled again before its
// Start gets a new pendingStart_ entry, since disabling cleared the old one.
void Engine::OnComponentEnabled(Component* c) {
    if (!c->started_) {
        pendingStart_.push_back({c, c->AliveToken()});
        return;
    }
    if (c->updateSlot_ >= 0) return;
    c->updateSlot_ = static_cast<int>(updates_.size());
    updates_.push_back(c);
}

void Engine::OnComponentDisabled(Component* c) {
    if (c->updateSlot_ >= 0) {
        // Left as a hole: RunUpdates may be walking the list by index, and erasing would make it
        // skip the next component.
        updates_[static_cast<size_t>(c->updateSlot_)] = nullptr;
        c->updateSlot_ = -1;
        updatesDirty_ = true;
    }
    for (auto& p : pendingStart_)
        if (p.component == c) p.component = nullptr;
}

size_t Engine::ActiveComponentCount() const {
    return static_cast<size_t>(
        std::count_if(updates_.begin(), updates_.end(), [](Component* c) { return c; }));
}

void Engine::QueueDestroy(Object* obj, double atTime) {
    destroys_.push_back({obj->AliveToken(), obj, atTime});
}
void Engine::Bury(std::unique_ptr<Object> obj) {
    if (obj) graveyard_.push_back(std::move(obj));
}

void Engine::RunStarts() {
    // Components enabled during a Start get theirs in the same pass, as they would the next frame.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].component;
        // The token is read before anything in c, which may be gone by now.
        if (!c || !*pendingStart_[i].alive || c->started_ || !c->enabledCalled_) continue;
        // Set before Start, so a Start that disables and re-enables its component goes straight
        // into updates_; the slot check below then avoids a second entry.
        c->started_ = true;
        try {
            c->Start();
        } catch (const std::exception& e) {
            ReportException(e, c);
        }
        if (!c->IsDestroyed() && c->enabledCalled_ && c->updateSlot_ < 0) {
            c->updateSlot_ = static_cast<int>(updates_.size());
            updates_.push_back(c);
        }
    }
    pendingStart_.clear();
}

void Engine::RunUpdates(bool late) {
    // Components added during this pass start next frame; removed ones leave a hole.
    const size_t n = updates_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updates_[i];
        if (!c) continue;
        try {
            if (late)
                c->LateUpdate();
            else
                c->Update();
        } catch (const std::exception& e) {
            ReportException(e, c);
        }
    }
}

void Engine::RunDestroys(bool all) {
    if (!destroys_.empty()) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        // The small margin absorbs rounding: a destroy set for 2.0 is already due at 1.9999999999.
        for (auto& d : destroys_) (all || d.atTime <= Time::time() + 1e-9 ? due : later).push_back(d);
        // Replaced before the loop below, so a Destroy asked for by a callback is kept for the
        // next call.
        destroys_ = std::move(later);
        for (auto& d : due)
            if (*d.alive) DestroyImmediate(d.obj);
    }
    graveyard_.clear();
    if (updatesDirty_) {
        // Closes the holes in place and keeps the order: [A, null, B] becomes [A, B], and B's slot
        // goes from 2 to 1.
        size_t w = 0;
        for (size_t r = 0; r < updates_.size(); ++r) {
            if (!updates_[r]) continue;
            updates_[w] = updates_[r];
            updates_[w]->updateSlot_ = static_cast<int>(w);
            ++w;
        }
        updates_.resize(w);
        updatesDirty_ = false;
    }
}

void Engine::BroadcastFocus(bool focused) {
    for (Component* c : std::vector<Component*>(updates_)) {
        if (!c || c->IsDestroyed() || !c->enabledCalled_) continue;
        try {
            c->OnApplicationFocus(focused);
        } catch (const std::exception& e) {
            ReportException(e, c);
        }
    }
}

void Engine::BroadcastPause(bool paused) {
    for (Component* c : std::vector<Component*>(updates_)) {
        if (!c || c->IsDestroyed() || !c->enabledCalled_) continue;
        try {
            c->OnApplicationPause(paused);
        } catch (const std::exception& e) {
            ReportException(e, c);
        }
    }
}

void Engine::Tick(double realDelta) {
    Time::Advance(realDelta);
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(postMutex_);
        // Swapped out so the functions run without the lock: one that calls Post would otherwise
        // deadlock. What it posts runs next frame.
        posted.swap(posted_);
    }
    for (auto& fn : posted) {
        try {
            fn();
        } catch (const std::exception& e) {
            ReportException(e, nullptr);
        }
    }
    if (renderer_) renderer_->PumpEvents();
    Input::BeginFrame();
    RunPhaseHooks(FramePhase::Input);
    RunPhaseHooks(FramePhase::UIEvents);
    // Comes before RunStarts, so components enabled by scene loading get Start and their first
    // Update in this frame.
    SceneManager::UpdateLoading();
    RunStarts();
    RunPhaseHooks(FramePhase::Physics);
    RunUpdates(false);
    scheduler_->RunRoutines();
    tween::Manager::Tick(Time::deltaTime(), Time::unscaledDeltaTime());
    RunUpdates(true);
    RunPhaseHooks(FramePhase::Layout);
    if (renderer_) renderer_->Render();
    scheduler_->RunEndOfFrame();
    RunDestroys(false);
    // The frame's saves go to the writer now, each record once, with what the frame left in it.
    store::FileWriter::EndFrame();
}

}  // namespace engine
