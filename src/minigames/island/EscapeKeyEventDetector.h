#pragma once
#include <memory>

#include "core/boot/GameManager.h"
#include "platform/engine/Component.h"

class AbstractGameEvent;

namespace CollectiblesLand::Scripts::Events {

// The island's place in the back-key chain: it takes the key in every state and raises its event; only
// the main state acts on it. Handlers ahead of it (the top popup's) still come first.
class EscapeKeyEventDetector : public engine::Component {
public:
    std::shared_ptr<AbstractGameEvent> escapeKeyEvent;
    int priority = 2;

    void Start() override;
    void OnDestroy() override;
    bool OnEscapeKeyPressed();

private:
    bool _registered = false;
};

// Reads the scene's parameter once, hands it to the sequence and clears it, so a later visit starts
// without it.
class CollectiblesLandInitializer : public engine::Component {
public:
    engine::Ref<class SequenceManager> sequenceManager;
    void Start() override;
};

}  // namespace CollectiblesLand::Scripts::Events
