/*
 * An unconditional link: links added to a state after it are not reached.
 */
#pragma once
#include "core/StateMachine/ILink.h"

// Always taken.
class Link : public ILink {
public:
    explicit Link(IState* nextState) : m_NextState(nextState) {}
    std::optional<IState*> Validate() override { return m_NextState; }

private:
    IState* m_NextState;
};
