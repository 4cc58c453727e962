#include "minigames/cookietower/CookieTowerRules.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/RandomUtil.h"

namespace minigames {

CookieTowerRules::CookieTowerRules(float templateWidth, float coinYOffset)
    : templateWidth_(templateWidth), coinYOffset_(coinYOffset) {}

void CookieTowerRules::Reset() {
    score_ = 0;
    diffOffset_ = 0;
    centreBelow_ = 0;
    over_ = false;
}

CookieTowerRules::Drop CookieTowerRules::DropAt(float x) {
    Drop d;
    if (over_) {
        d.gameOver = true;
        return d;
    }
    const float width = NextLayerWidth();
    d.offset = std::abs(x - centreBelow_);
    d.overhangOnLeft = x < centreBelow_;
    diffOffset_ += d.offset;
    if (width <= d.offset || std::abs(width - d.offset) <= kCutThreshold) {
        d.gameOver = over_ = true;
        return d;
    }
    d.cut = d.offset > kCutThreshold;
    if (d.cut) {
        // What stays is the part over the layer below: its centre moves away from the cut side.
        centreBelow_ = d.overhangOnLeft ? x + d.offset * 0.5f : x - d.offset * 0.5f;
    } else {
        // The layer glides onto the centre below and is measured from there, where it now stands.
        d.glideToX = centreBelow_;
    }
    ++score_;
    d.coinDue = score_ % kCoinEvery == 0;
    return d;
}

void CookieTowerRules::Slide(float& x, float& speed, float dt) {
    x += speed * dt;
    if (std::abs(x) > kSweepBound) {
        speed = -speed;
        x = x > 0 ? kSweepBound : -kSweepBound;
    }
}

CookieLookPicker::CookieLookPicker(int lookCount) : count_(lookCount) {
    if (lookCount < 2) throw std::invalid_argument("The cookie tower needs at least two layer looks");
}

int CookieLookPicker::Next() {
    if (static_cast<int>(used_.size()) >= count_) used_.clear();
    std::vector<int> open;
    for (int i = 0; i < count_; ++i)
        if (std::find(used_.begin(), used_.end(), i) == used_.end() && last_ != i) open.push_back(i);
    // After a refill the last look is the only one barred, and there are at least two.
    const int pick = open[static_cast<size_t>(RandomUtil::Range(0, static_cast<int>(open.size())))];
    used_.push_back(pick);
    last_ = pick;
    return pick;
}

void CanvasLowering::Reset(float y) {
    current_ = from_ = target_ = y;
    elapsed_ = kDuration;
}

void CanvasLowering::Lower(float by) {
    from_ = current_;
    target_ -= by;
    elapsed_ = 0;
}

float CanvasLowering::Advance(float dt) {
    if (elapsed_ >= kDuration) return current_ = target_;
    elapsed_ = std::min(kDuration, elapsed_ + dt);
    current_ = from_ + (target_ - from_) * (elapsed_ / kDuration);
    return current_;
}

}  // namespace minigames
