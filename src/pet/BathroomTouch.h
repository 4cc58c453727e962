#pragma once
#include "core/input/TouchObject.h"

// The bathtub: a tap moves the camera to the bathtub's close view.
class Bathtub : public TouchObject {
public:
    TIBBELOT_CLONEABLE(Bathtub)

protected:
    void OnClick() override;
    void OnReleased() override {}
};

// The toilet: a tap with Clearness 20 or more moves the camera to the toilet's close view.
class Toilet : public TouchObject {
public:
    TIBBELOT_CLONEABLE(Toilet)
    static constexpr int kMinClearness = 20;

protected:
    void OnClick() override;
    void OnReleased() override {}
};
