#pragma once
#include "core/EvolutionViewState.h"
#include "core/IngameWaypoint.h"
#include "core/Singleton.h"
#include "pet/HomeView.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/engine/rx/CompositeDisposable.h"
#include "platform/engine/rx/ReactiveProperty.h"
#include "platform/engine/tween/Sequence.h"

namespace engine {
class Camera;
class Light;
class Transform;
}  // namespace engine
class VisualCollection;

// The home view: the camera's waypoint, which most of the game follows, the camera jumps between the
// waypoints, the main light's fades and the bedroom lamp's light. It is the pet's home view from Init on.
class VisualController : public Singleton<VisualController>, public pet::IHomeView {
public:
    static constexpr std::string_view TypeName = "VisualController";
    static constexpr float kLampPressScale = 1.05f;
    static constexpr float kLampPressHalf = 0.125f;

    // The current waypoint for the whole process; observers hear only real changes.
    static engine::rx::ReactiveProperty<IngameWaypoint>& CurrentIngameWaypoint();
    static void ResetForTests();

    void Init();
    bool IsInitialized() const { return _isInitialized; }

    void SetVisualCollection(VisualCollection* collection);
    VisualCollection* GetVisualCollection() const { return visualCollection.Get(); }
    // Nothing without a collection or a camera.
    void MoveToWaypoint(IngameWaypoint waypoint) override;
    engine::Transform* GetCharacterWayPoint(IngameWaypoint waypoint) override;
    engine::Transform* GetSmellVfxWayPoint(IngameWaypoint waypoint) override;
    engine::rx::ReactiveProperty<IngameWaypoint>& CurrentWaypoint() override {
        return CurrentIngameWaypoint();
    }
    void AnimateMainLightColor(engine::Color target, float duration);
    // The lamp's short press and the lamp light on or off; nothing without a collection.
    void SetActiveLampLight(bool active);
    engine::Light* GetLampLight() const;

    void OnLampChanged();
    void SetLampLightTransform(engine::Transform* lightPoint);
    void OnEvolutionViewOpened(const EvolutionViewStatus::StatePtr& state);

    void OnDestroy() override;

private:
    engine::Task<> ChangeLightColorOverTime(engine::Color target, float duration);
    engine::Camera* MainCamera();
    void SubscribeLampSlot();

    IngameWaypoint _beforeEvolutionWayPoint = IngameWaypoint::Mainroom;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<VisualCollection> visualCollection;
    engine::rx::CompositeDisposable _subscriptions;
    engine::rx::CompositeDisposable _lampSlotSubscriptions;
    engine::tween::Sequence _lampPress{nullptr};
    engine::Ref<engine::Transform> _pressedLamp;
    glm::vec3 _lampRestScale{1.f};
    bool _isInitialized = false;
    // Whether the views of the collection's other waypoints were queued to the raster workers.
    bool _otherViewsPrefetched = false;
};
