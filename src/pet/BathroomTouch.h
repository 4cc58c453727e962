#pragma once
#include <vector>

#include "core/input/TouchObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/rx/Subscription.h"

namespace engine {
class Collider;
}

// The bathtub: a tap moves the camera to the bathtub's close view. Its colliders are on only at the
// bathroom waypoint, so it cannot be touched from a close view.
class Bathtub : public TouchObject {
public:
    TIBBELOT_CLONEABLE(Bathtub)
    Bathtub() = default;

    void Start() override;
    void OnDestroy() override;

protected:
    void OnClick() override;
    void OnReleased() override {}

private:
    engine::Fresh<std::vector<engine::Ref<engine::Collider>>> _colliders;
    engine::Fresh<engine::rx::Subscription> _waypoint;
};

// The toilet: a tap with Clearness 20 or more moves the camera to the toilet's close view; below, the
// pet refuses. It is interactable only at the bathroom waypoint.
class Toilet : public TouchObject {
public:
    TIBBELOT_CLONEABLE(Toilet)
    Toilet() = default;
    static constexpr int kMinClearness = 20;

    void Start() override;
    void OnDestroy() override;

protected:
    void OnClick() override;
    void OnReleased() override {}

private:
    engine::Fresh<engine::rx::Subscription> _waypoint;
};
