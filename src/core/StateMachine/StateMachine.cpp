#include "core/StateMachine/StateMachine.h"

#include <stdexcept>

StateMachine::~StateMachine() {
    StopPlay();
    RoutineRunner::StopRoutine(m_LoopRoutine);
}

void StateMachine::SetCurrentState(IState* state) {
    if (!state) throw std::invalid_argument("Value cannot be null. (Parameter 'state')");
    if (m_CurrentState && m_PlayLock) {
        StopPlay();
        m_CurrentState->Exit();
        m_PlayLock = false;
    }
    m_CurrentState = state;
    _currentStateRP.SetValue(state);
    Play(state);
}

void StateMachine::Run(IState* state) {
    SetCurrentState(state);
    Run();
}

void StateMachine::Run() {
    if (m_LoopRoutine) return;
    m_LoopRoutine = RoutineRunner::StartRoutine([this] { return Loop(); });
}

void StateMachine::Skip() {
    if (!m_CurrentState) throw std::runtime_error("CurrentState is null!");
    if (!m_CurrentPlayRoutine) return;
    StopPlay();
    m_CurrentState->Exit();
    m_PlayLock = false;
}

void StateMachine::Stop() {
    if (!m_LoopRoutine) return;
    if (m_CurrentPlayRoutine) Skip();
    RoutineRunner::StopRoutine(m_LoopRoutine);
    m_PlayLock = false;
    m_CurrentState = nullptr;
}

engine::rx::Subscription StateMachine::SubscribeStateChanged(std::function<void(IState*)> action) const {
    return _currentStateRP.Subscribe([action = std::move(action)](IState* const& state) {
        if (action) action(state);
    });
}

engine::Task<> StateMachine::Loop() {
    for (;;) {
        LoopStep();
        co_await engine::NextFrame();
    }
}

void StateMachine::LoopStep() {
    if (!m_CurrentState || m_CurrentPlayRoutine) return;
    std::optional<IState*> next = m_CurrentState->ValidateLinks();
    if (!next) return;
    if (m_PlayLock) {
        m_CurrentState->Exit();
        m_PlayLock = false;
    }
    m_CurrentState->DisableLinks();
    SetCurrentState(*next);
    if (m_CurrentState) m_CurrentState->EnableLinks();
}

void StateMachine::Play(IState* state) {
    if (m_PlayLock) return;
    m_PlayLock = true;
    state->Enter();
    // Enter moved the machine on by itself: that state's play has already started.
    if (m_CurrentState != state) return;
    auto done = std::make_shared<bool>(false);
    m_PlayDone = done;
    auto handle = RoutineRunner::StartRoutine([this, state, done] { return RunExecute(state, done); });
    // An Execute that ended inside the call leaves no play running.
    if (!*done) m_CurrentPlayRoutine = std::move(handle);
}

// A member routine rather than a capturing lambda: a state may stop its own play from inside Execute,
// and the routine's frame must not depend on a wrapper that the stop frees.
engine::Task<> StateMachine::RunExecute(IState* state, std::shared_ptr<bool> done) {
    co_await state->Execute();
    *done = true;
    if (m_PlayDone == done) {
        m_CurrentPlayRoutine.Reset();
        m_PlayDone.reset();
    }
}

void StateMachine::StopPlay() {
    RoutineRunner::StopRoutine(m_CurrentPlayRoutine);
    m_PlayDone.reset();
}
