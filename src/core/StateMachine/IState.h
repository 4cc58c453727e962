#pragma once
#include <memory>
#include <optional>

#include "core/StateMachine/ILink.h"
#include "platform/engine/Task.h"

// One state of a StateMachine. States are owned by whoever builds the machine and must outlive it;
// the machine and the links only point at them.
class IState {
public:
    virtual ~IState() = default;
    virtual void Enter() = 0;
    // The state's work; its links are tested once it has ended.
    virtual engine::Task<> Execute() = 0;
    virtual void Exit() = 0;
    virtual void AddLink(std::shared_ptr<ILink> link) = 0;
    // The next state of the first link, in insertion order, that validates.
    virtual std::optional<IState*> ValidateLinks() = 0;
    virtual void EnableLinks() = 0;
    virtual void DisableLinks() = 0;
};
