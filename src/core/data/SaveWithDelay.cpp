#include "core/data/SaveWithDelay.h"

#include <algorithm>
#include <vector>

#include "core/Logger.h"
#include "core/data/SaveNLoadManager.h"

namespace {
// The savers with a request pending; expired entries are dropped as they are met.
std::vector<std::weak_ptr<void>>& PendingStates() {
    static std::vector<std::weak_ptr<void>> pending;
    return pending;
}
}  // namespace

SaveWithDelay::SaveWithDelay() : state_(std::make_shared<State>()) {}

void SaveWithDelay::Save(float delay, const std::string& id) {
    if (!state_) state_ = std::make_shared<State>();
    if (state_->_saveRequested) return;
    state_->_saveRequested = true;
    state_->id = id;
    auto& pending = PendingStates();
    std::erase_if(pending, [](const std::weak_ptr<void>& w) { return w.expired(); });
    pending.push_back(state_);
    const int milliseconds = static_cast<int>(delay * 1000.0f);
    // The wait belongs to no scene object: a save asked for from a routine of the pet must not be
    // cancelled with the pet.
    engine::AmbientCancellation detached(nullptr);
    auto task = Wait(state_, milliseconds);
    (void)task;
}

engine::Task<> SaveWithDelay::Wait(std::shared_ptr<State> state, int milliseconds) {
    // If the frame loop ends first this frame is destroyed while waiting; the request is written then.
    struct WriteIfStillPending {
        std::shared_ptr<State> state;
        ~WriteIfStillPending() {
            if (state->_saveRequested) WritePending(*state);
        }
    } guard{state};
    try {
        co_await engine::Seconds(milliseconds / 1000.0);
    } catch (const std::exception&) {
        // No frame loop is running: there is nothing to wait on, so the save is written now.
    }
    if (state->_saveRequested) WritePending(*state);
}

void SaveWithDelay::WritePending(State& state) {
    state._saveRequested = false;
    try {
        SaveNLoadManager::SaveDataToLocal(state.id);
    } catch (const std::exception& e) {
        CustomLogger::Logger::LogError(e);
    }
}

void SaveWithDelay::FlushAll() {
    auto pending = std::move(PendingStates());
    PendingStates().clear();
    for (auto& weak : pending)
        if (auto locked = std::static_pointer_cast<State>(weak.lock()); locked && locked->_saveRequested)
            WritePending(*locked);
}
