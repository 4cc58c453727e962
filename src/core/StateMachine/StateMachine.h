#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "core/RoutineRunner.h"
#include "core/StateMachine/IState.h"
#include "platform/engine/rx/ReactiveProperty.h"

// Runs states that move on through their links, on RoutineRunner so that no scene object owns it.
// Once per frame, after the current state's Execute has ended, the first valid link is taken.
// Destroying the machine stops its routines.
class StateMachine {
public:
    StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;
    virtual ~StateMachine();

    IState* CurrentState() const { return m_CurrentState; }
    void SetCurrentStateField(IState* state) { m_CurrentState = state; }

    // Exits the entered current state, publishes `state`, enters it and starts its Execute. The new
    // state's links stay as they are. Throws std::invalid_argument naming "state" for none.
    virtual void SetCurrentState(IState* state);
    virtual void Run(IState* state);
    // Starts the loop unless it already runs.
    virtual void Run();
    // Ends the current state's Execute early and exits it. Throws std::runtime_error without a state.
    void Skip();
    // Ends the loop and forgets the current state (its published value stays).
    void Stop();
    bool IsRunning() const { return static_cast<bool>(m_LoopRoutine); }

    // Called at once with the published state (none at first), then on every change.
    engine::rx::Subscription SubscribeStateChanged(std::function<void(IState*)> action) const;

protected:
    virtual engine::Task<> Loop();

private:
    void Play(IState* state);
    engine::Task<> RunExecute(IState* state, std::shared_ptr<bool> done);
    void StopPlay();
    void LoopStep();

    engine::rx::ReactiveProperty<IState*> _currentStateRP{nullptr};
    IState* m_CurrentState = nullptr;
    engine::OwnedRoutine m_CurrentPlayRoutine;
    engine::OwnedRoutine m_LoopRoutine;
    // Set by the Execute routine that is the current play when it ends.
    std::shared_ptr<bool> m_PlayDone;
    bool m_PlayLock = false;
};
