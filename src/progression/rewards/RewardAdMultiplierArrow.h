#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Fresh.h"
#include "platform/engine/Ref.h"

class RewardAdMultiplierArea;

// The arrow of the multiplier gauge: it sweeps between minX and maxX (local x), fastest at the middle,
// and offers the multiplier of the segment it last entered. Segments are the RewardAdMultiplierArea
// components under the arrow's parent; each frame the arrow looks at the stretch of x it swept, so a
// fast frame cannot jump a segment unseen, and the offer is always the segment it stands in or the last
// one it crossed.
class RewardAdMultiplierArrow : public engine::Component {
public:
    RewardAdMultiplierArrow() = default;
    TIBBELOT_CLONEABLE(RewardAdMultiplierArrow)

    int currentMultiplier = 1;
    float minSpeed = 2.f;
    float maxSpeed = 10.f;
    float minX = -10.f;
    float maxX = 10.f;
    float midX = 0.f;
    float direction = 1.f;
    // Fired with the new multiplier on entering a segment.
    engine::Fresh<engine::Event<int>> OnMultiplierChange;
    // The arrow moves only while it is set.
    bool IsUpdate = true;

    // The speed at local x: maxSpeed at the middle, falling linearly to minSpeed at half the bar's
    // width and beyond. A bar of no width moves at maxSpeed.
    float SpeedAt(float x) const;
    // One step of dt seconds: moves, turns at an end, and takes the segment of the swept stretch.
    void Step(float dt);

    void Start() override;
    void Update() override;

private:
    float LocalX() const;
    void SetLocalX(float x);
    // The segment the arrow stands in at x1, else the last one it crossed going from x0; none when the
    // stretch touches none.
    RewardAdMultiplierArea* LastAreaSwept(float x0, float x1) const;

    engine::Fresh<engine::Ref<RewardAdMultiplierArea>> _entered;
};
