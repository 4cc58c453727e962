#include "core/input/TouchObject.h"

#include <exception>

#include "core/Logger.h"
#include "core/Seams.h"
#include "core/input/ObjectTouchHandler.h"

namespace {
bool Ask(const std::function<bool()>& seam) {
    return seam && seam();
}
}  // namespace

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
    const core::Seams& seams = core::Seams::Get();
    return Ask(seams.IsDecorateMode) || Ask(seams.IsEvolutionViewOpen);
}

void TouchObject::OnObjectTouchedHandler(engine::GameObject* touched) {
    // An earlier subscriber may have destroyed this object within the same event.
    if (!_interactable || IsDestroyed()) return;
    try {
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
        ObjectTouchHandler::OnObjectReleased.Remove({this, &TouchObject::OnObjectReleasedHandler});
    }
}
