#pragma once
#include <memory>
#include <string>

#include "platform/engine/Task.h"

// Debounces the saves of one record: the first request saves after the given seconds of game time;
// requests made while one is pending are dropped, their ids too. A pending save is written at once when
// the app loses focus or quits (FlushAll), and when the frame loop ends before the delay is over.
class SaveWithDelay {
public:
    SaveWithDelay();

    void Save(float delay, const std::string& id);
    bool IsPending() const { return state_ && state_->_saveRequested; }

    // Writes every pending request now (focus loss, quit).
    static void FlushAll();

private:
    struct State {
        bool _saveRequested = false;
        std::string id;
    };
    static engine::Task<> Wait(std::shared_ptr<State> state, int milliseconds);
    static void WritePending(State& state);

    std::shared_ptr<State> state_;
};
