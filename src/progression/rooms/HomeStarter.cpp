/*
 * Init runs before the view moves, so the rooms are filled first; the view needs its collection
 * before MoveToWaypoint, and a missing decorator or view skips only its own part.
 */
#include "progression/rooms/HomeStarter.h"

#include "pet/VisualCollection.h"
#include "pet/VisualController.h"
#include "progression/rooms/RoomDecorator.h"

namespace Rooms {

void HomeStarter::Start() {
    if (RoomDecorator* decorator = roomDecorator.Get()) decorator->Init();
    if (auto* view = VisualController::Instance()) {
        view->Init();
        view->SetVisualCollection(visualCollection.Get());
        view->MoveToWaypoint(VisualController::CurrentIngameWaypoint().Value());
    }
}

}  // namespace Rooms
