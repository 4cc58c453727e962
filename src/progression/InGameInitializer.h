#pragma once
#include <functional>

#include "core/IngameWaypoint.h"
#include "core/OrderedRegistry.h"
#include "core/services/IPopupRelay.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class VisualCollection;
class PoopGenerator;

namespace Rooms {
class RoomDecorator;
}

// Brings the home to life each time the in-game scene is entered: the rooms, the pet woken, then the
// first-run tutorial or play at once (the pet, the care loop, the camera, the back key). Once per
// process it also starts the entry popups. Leaving the scene takes the pet and the care loop down.
class InGameInitializer : public engine::Component {
public:
    TIBBELOT_CLONEABLE(InGameInitializer)
    static constexpr int kBackPriority = 2;

    // Set when the one-time part of the start has run; it outlives the scene.
    static bool OneTimeChecked;

    // One entry of the entry popup chain: asked once at the run's first start of play, it answers the
    // opener of its popup when one is due, or an empty function when not. Entries run in key order:
    // the offline reward at 10, the attendance check at 20, the level-up popup at 30.
    using EntryPopup = std::function<std::function<engine::GameObject*()>()>;
    using EntryPopupRegistry = core::OrderedRegistry<EntryPopup>;
    static EntryPopupRegistry& EntryPopups();

    engine::Ref<VisualCollection> visualCollection;
    engine::Ref<Rooms::RoomDecorator> roomDecorator;
    engine::Ref<PoopGenerator> poopGenerator;

    // Starts play with the camera at waypoint (the bedroom while the pet sleeps).
    void AfterTutorial(IngameWaypoint waypoint);
    // The back key, after the main UI and the room decorator declined it; always consumes it.
    bool OnEscapeKeyPressed();

    void Start() override;
    void OnDestroy() override;

private:
    void BeforeTutorial();
};
