#pragma once
#include <vector>

#include "core/IngameWaypoint.h"
#include "core/services/IPopupRelay.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class VisualCollection;
class PoopGenerator;
class RewardPackController;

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

    // The entry popups of a start of play, in the order they open: the offline reward when one is due,
    // the attendance check when a day is left to claim and, last, the level-up popup when a level's
    // rewards were left unclaimed.
    static std::vector<core::IPopupRelay::Entry> EntryPopups();

    engine::Ref<VisualCollection> visualCollection;
    engine::Ref<Rooms::RoomDecorator> roomDecorator;
    engine::Ref<PoopGenerator> poopGenerator;
    engine::Ref<RewardPackController> rewardPackController;

    // Starts play with the camera at waypoint (the bedroom while the pet sleeps).
    void AfterTutorial(IngameWaypoint waypoint);
    // The back key, after the main UI and the room decorator declined it; always consumes it.
    bool OnEscapeKeyPressed();

    void Start() override;
    void OnDestroy() override;

private:
    void BeforeTutorial();
};
