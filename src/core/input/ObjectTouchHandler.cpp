#include "core/input/ObjectTouchHandler.h"

#include <algorithm>
#include <optional>

#include "core/Seams.h"
#include "platform/ui/EventSystem.h"
#include "platform/world/Camera.h"
#include "platform/world/Physics.h"

using engine::GameObject;
using engine::Input;
using engine::Physics;
using engine::Touch;
using engine::TouchPhase;

bool ObjectTouchHandler::TouchHandle::Contains(const GameObject* g) const {
    if (!g) return false;
    return std::any_of(TouchedObjects.begin(), TouchedObjects.end(),
                       [g](const engine::Ref<GameObject>& r) { return r.Get() == g; });
}

void ObjectTouchHandler::Awake() {
    Singleton::Awake();
    if (IsDestroyed()) return;
    eventSystem.Reset(engine::EventSystem::Current());
}

void ObjectTouchHandler::Update() {
    DetectTouchEvent();
}

engine::Camera* ObjectTouchHandler::RayCamera() {
    const auto& seam = core::Seams::Get().MainCamera;
    if (seam)
        if (engine::Camera* c = seam()) return c;
    return engine::Camera::main();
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
                if (auto it = _touchHandles.find(touch.fingerId); it != _touchHandles.end())
                    it->second.TotalDistanceTraveled += glm::length(touch.deltaPosition);
                break;
            case TouchPhase::Ended:
                TouchEnded(touch);
                break;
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
    if (IsOverUI(touch.fingerId)) return;
    engine::Camera* camera = RayCamera();
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(touch.position);

    if (_mode == Mode::Single) {
        const std::optional<engine::RaycastHit> hit = Physics::Raycast(ray);
        if (!hit) return;
        GameObject* touched = hit->GetGameObject();
        TouchHandle handle;
        handle.IsObjectDown = true;
        handle.TouchedObjects.emplace_back(touched);
        OnObjectTouched.Invoke(touched);
        _touchHandles[touch.fingerId] = std::move(handle);
        return;
    }

    TouchHandle handle;
    handle.IsObjectDown = true;
    for (const engine::RaycastHit& hit : Physics::RaycastAll(ray))
        handle.TouchedObjects.emplace_back(hit.GetGameObject());
    // A handler may destroy a later hit; that one is no longer announced.
    for (const auto& g : handle.TouchedObjects)
        if (GameObject* obj = g.Get()) OnObjectTouched.Invoke(obj);
    _touchHandles[touch.fingerId] = std::move(handle);
}

void ObjectTouchHandler::TouchEnded(const Touch& touch) {
    auto it = _touchHandles.find(touch.fingerId);
    if (it == _touchHandles.end()) return;
    const TouchHandle handle = std::move(it->second);
    _touchHandles.erase(it);

    if (IsOverUI(touch.fingerId) || !handle.IsObjectDown || handle.TotalDistanceTraveled > kMaxReleaseTravel)
        return;
    engine::Camera* camera = RayCamera();
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(touch.position);

    if (_mode == Mode::Single) {
        const std::optional<engine::RaycastHit> hit = Physics::Raycast(ray);
        if (!hit) return;
        GameObject* released = hit->GetGameObject();
        if (handle.Contains(released)) OnObjectReleased.Invoke(released);
        return;
    }

    std::vector<engine::Ref<GameObject>> released;
    for (const engine::RaycastHit& hit : Physics::RaycastAll(ray))
        if (handle.Contains(hit.GetGameObject())) released.emplace_back(hit.GetGameObject());
    for (const auto& g : released)
        if (GameObject* obj = g.Get()) OnObjectReleased.Invoke(obj);
}
