/*
 * Waits before calling the stored action, so a routine stopped during that frame never calls it.
 */
#include "core/StateMachine/State.h"

namespace Core::StateMachine {

engine::Task<> State::Execute() {
    co_await engine::NextFrame();
    if (m_OnExecute) m_OnExecute();
}

}  // namespace Core::StateMachine
