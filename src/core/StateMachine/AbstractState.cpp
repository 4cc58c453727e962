/*
 * Keeps a state's links in insertion order, so the first one added that validates decides the next
 * state, and switches them on or off together.
 */
#include "core/StateMachine/AbstractState.h"

#include <algorithm>

namespace Core::StateMachine {

void AbstractState::AddLink(std::shared_ptr<ILink> link) {
    if (!link) return;
    if (std::find(m_Links.begin(), m_Links.end(), link) == m_Links.end()) m_Links.push_back(std::move(link));
}

std::optional<IState*> AbstractState::ValidateLinks() {
    // A link that validates with a null state still ends the search, since its optional holds a
    // value.
    for (const auto& link : m_Links)
        if (auto next = link->Validate()) return next;
    return std::nullopt;
}

void AbstractState::EnableLinks() {
    for (const auto& link : m_Links) link->Enable();
}

void AbstractState::DisableLinks() {
    for (const auto& link : m_Links) link->Disable();
}

}  // namespace Core::StateMachine
