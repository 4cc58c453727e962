/*
 * Switches the object off while the evolution view is open and otherwise sets the flag recorded in
 * Awake.
 */
#include "pet/HideOnEvolutionView.h"

#include "platform/engine/GameObject.h"

void HideOnEvolutionView::Awake() {
    // Read before subscribing, because the handler overwrites the active flag.
    _initState = GetGameObject()->ActiveSelf();
    _subscription = EvolutionViewStatus::Subscribe(
        [this](const EvolutionViewStatus::StatePtr& s) { OnEvolutionViewOpened(s); });
}

void HideOnEvolutionView::OnEvolutionViewOpened(const EvolutionViewStatus::StatePtr& state) {
    // A null state counts as closed.
    GetGameObject()->SetActive(state && state->IsOpened ? false : _initState);
}
