/*
 * Turns each frame's touches into touched and released events for world objects. A touch-down that
 * hits something stores a record under its finger id, moves add to the distance in that record,
 * and the lift takes it out and compares it with what lies under the finger then. A touch that
 * begins over the UI or over nothing leaves no record, so its later phases have no effect.
 */
#include "core/input/ObjectTouchHandler.h"

#include <algorithm>
#include <optional>

#include "core/Services.h"
#include "core/services/IMainUi.h"
#include "platform/ui/EventSystem.h"
#include "platform/world/Camera.h"
#include "platform/world/Physics.h"

using engine::GameObject;
using engine::Input;
using engine::Physics;
using engine::Touch;
using engine::TouchPhase;

bool ObjectTouchHandler::TouchHandle::Contains(const GameObject* g) const {
    // A reference whose object is gone yields null too, so a null g would otherwise match it.
    if (!g) return false;
    return std::any_of(TouchedObjects.begin(), TouchedObjects.end(),
                       [g](const engine::Ref<GameObject>& r) { return r.Get() == g; });
}

void ObjectTouchHandler::Awake() {
    Singleton::Awake();
    // The base Awake may leave this object destroyed; it must then set up nothing more.
    if (IsDestroyed()) return;
    eventSystem.Reset(engine::EventSystem::Current());
}

void ObjectTouchHandler::Update() {
    DetectTouchEvent();
}

std::optional<engine::Ray> ObjectTouchHandler::RayForTouch(glm::vec2 screenPoint) {
    engine::Camera* camera = core::Services::Get<core::IMainUi>().MainCamera();
    if (!camera) camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    return camera->ScreenPointToRay(screenPoint);
}

std::vector<GameObject*> ObjectTouchHandler::ObjectsUnder(glm::vec2 screenPoint) const {
    std::vector<GameObject*> hits;
    const std::optional<engine::Ray> ray = RayForTouch(screenPoint);
    if (!ray) return hits;
    if (_mode == Mode::Single) {
        if (const std::optional<engine::RaycastHit> hit = Physics::Raycast(*ray))
            hits.push_back(hit->GetGameObject());
        return hits;
    }
    for (const engine::RaycastHit& hit : Physics::RaycastAll(*ray)) hits.push_back(hit.GetGameObject());
    return hits;
}

bool ObjectTouchHandler::IsOverUI(int fingerId) {
    // The UI's event system may come up after this service; without one nothing covers the world.
    if (!eventSystem) eventSystem.Reset(engine::EventSystem::Current());
    engine::EventSystem* es = eventSystem.Get();
    return es && es->IsPointerOverGameObject(fingerId);
}

void ObjectTouchHandler::DetectTouchEvent() {
    if (Input::touchCount() == 0) return;
    // A copy: handlers may queue input of their own.
    const std::vector<Touch> touches = Input::touches();
    for (const Touch& touch : touches) {
        switch (touch.phase) {
            case TouchPhase::Began:
                TouchBegan(touch);
                break;
            case TouchPhase::Moved:
                // Adds up the path, not the straight distance: 10 pixels out and 10 back make 20,
                // over the limit of 15, although the finger ends where it began. The lookup uses
                // find because indexing would create a record for an untracked finger.
                if (auto it = _touchHandles.find(touch.fingerId); it != _touchHandles.end())
                    it->second.TotalDistanceTraveled += glm::length(touch.deltaPosition);
                break;
            case TouchPhase::Ended:
                TouchEnded(touch);
                break;
            // A cancelled touch raises nothing, and its record stays until the same finger id
            // begins again.
            case TouchPhase::Stationary:
            case TouchPhase::Canceled:
                break;
        }
    }
}

void ObjectTouchHandler::TouchBegan(const Touch& touch) {
    // A new touch-down starts the finger afresh: a record left by a cancelled touch must not turn a
    // later lift into a release.
    _touchHandles.erase(touch.fingerId);
    // Tested after the erase, so a press on the UI also drops the finger's old record.
    if (IsOverUI(touch.fingerId)) return;
    const std::vector<GameObject*> hits = ObjectsUnder(touch.position);
    if (hits.empty()) return;

    TouchHandle handle;
    handle.IsObjectDown = true;
    for (GameObject* hit : hits) handle.TouchedObjects.emplace_back(hit);
    // A handler may destroy a later hit; that one is no longer announced.
    for (const auto& g : handle.TouchedObjects)
        if (GameObject* obj = g.Get()) OnObjectTouched.Invoke(obj);
    // Stored once the handlers have run; until then the loop walks a local record that changes to
    // the map cannot disturb.
    _touchHandles[touch.fingerId] = std::move(handle);
}

void ObjectTouchHandler::TouchEnded(const Touch& touch) {
    auto it = _touchHandles.find(touch.fingerId);
    if (it == _touchHandles.end()) return;
    // Taken out of the map before the checks and events, so every way out leaves the finger
    // without a record and handlers cannot invalidate it.
    const TouchHandle handle = std::move(it->second);
    _touchHandles.erase(it);

    // The limit is inclusive: a path of exactly 15 pixels still counts as a tap.
    if (IsOverUI(touch.fingerId) || !handle.IsObjectDown || handle.TotalDistanceTraveled > kMaxReleaseTravel)
        return;
    // Collected as references before the first event, because a handler may destroy an object
    // further on. In Multi mode, touching A and B and lifting over B and C releases only B.
    std::vector<engine::Ref<GameObject>> released;
    for (GameObject* hit : ObjectsUnder(touch.position))
        if (handle.Contains(hit)) released.emplace_back(hit);
    for (const auto& g : released)
        if (GameObject* obj = g.Get()) OnObjectReleased.Invoke(obj);
}
