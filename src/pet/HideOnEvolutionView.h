#pragma once
#include "core/EvolutionViewState.h"
#include "platform/engine/Component.h"
#include "platform/engine/rx/Subscription.h"

// Hides its object while the evolution view is open and gives it back its own active flag afterwards.
class HideOnEvolutionView : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override { _subscription.Dispose(); }

private:
    void OnEvolutionViewOpened(const EvolutionViewStatus::StatePtr& state);

    bool _initState = true;
    engine::rx::Subscription _subscription;
};
