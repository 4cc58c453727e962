/*
 * Connects each enabled object to the two static events of ObjectTouchHandler. Every subscriber
 * hears of every touched object, so the handlers filter: this object must be interactable and
 * alive, no blocking mode or view may be open, and the reported game object must be its own. Only
 * then does the subclass's OnClick or OnReleased run.
 */
#include "core/input/TouchObject.h"

#include <exception>

#include "core/Logger.h"
#include "core/Services.h"
#include "core/input/ObjectTouchHandler.h"
#include "core/services/IMainUi.h"
#include "core/services/IRoomDecorator.h"

void TouchObject::OnEnable() {
    Subscribe();
}

void TouchObject::OnDisable() {
    Unsubscribe();
}

void TouchObject::OnDestroy() {
    Unsubscribe();
}

void TouchObject::Subscribe() {
    ObjectTouchHandler::OnObjectTouched.AddUnique({this, &TouchObject::OnObjectTouchedHandler});
    ObjectTouchHandler::OnObjectReleased.AddUnique({this, &TouchObject::OnObjectReleasedHandler});
}

void TouchObject::Unsubscribe() {
    ObjectTouchHandler::OnObjectTouched.Remove({this, &TouchObject::OnObjectTouchedHandler});
    ObjectTouchHandler::OnObjectReleased.Remove({this, &TouchObject::OnObjectReleasedHandler});
}

bool TouchObject::Blocked() {
    return core::Services::Get<core::IRoomDecorator>().IsDecorateMode() ||
           core::Services::Get<core::IMainUi>().IsEvolutionViewOpened();
}

void TouchObject::OnObjectTouchedHandler(engine::GameObject* touched) {
    // An earlier subscriber may have destroyed this object within the same event.
    if (!_interactable || IsDestroyed()) return;
    try {
        // The service lookups in Blocked also run inside the try, so a std::exception from them is
        // caught here as well.
        if (!Blocked() && touched == GetGameObject()) OnClick();
    } catch (const std::exception& e) {
        // A faulty object stops reacting to touches until it is enabled again; the others go on.
        CustomLogger::Logger::LogException(e, this);
        ObjectTouchHandler::OnObjectTouched.Remove({this, &TouchObject::OnObjectTouchedHandler});
    }
}

void TouchObject::OnObjectReleasedHandler(engine::GameObject* released) {
    if (!_interactable || IsDestroyed()) return;
    try {
        if (!Blocked() && released == GetGameObject()) OnReleased();
    } catch (const std::exception& e) {
        CustomLogger::Logger::LogException(e, this);
        // Only the release handler goes; touches can still reach OnClick, and the next OnEnable
        // adds both handlers again.
        ObjectTouchHandler::OnObjectReleased.Remove({this, &TouchObject::OnObjectReleasedHandler});
    }
}
