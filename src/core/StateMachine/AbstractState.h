#pragma once
#include <memory>
#include <vector>

#include "core/StateMachine/IState.h"

namespace Core::StateMachine {

// The common part of states: an ordered set of links.
class AbstractState : public IState {
public:
    void Enter() override {}
    engine::Task<> Execute() override = 0;
    void Exit() override {}
    // Appends the link unless it is already there.
    void AddLink(std::shared_ptr<ILink> link) override;
    std::optional<IState*> ValidateLinks() override;
    void EnableLinks() final;
    void DisableLinks() final;

protected:
    std::vector<std::shared_ptr<ILink>> m_Links;
};

}  // namespace Core::StateMachine
