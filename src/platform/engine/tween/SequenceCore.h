#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/tween/TweenCore.h"

namespace engine::tween::detail {

// A timeline of nested tweens and callbacks, itself a tween. Its items are fixed once it starts.
class SequenceCore final : public TweenCore {
public:
    SequenceCore();
    ~SequenceCore() override;

    void Append(const std::shared_ptr<TweenCore>& tween);
    void Join(const std::shared_ptr<TweenCore>& tween);
    void Insert(double atTime, const std::shared_ptr<TweenCore>& tween);
    void AppendInterval(double seconds);
    void PrependInterval(double seconds);
    void InsertCallback(double atTime, std::function<void()> fn);
    void AppendCallback(std::function<void()> fn) { InsertCallback(duration, std::move(fn)); }

    void Render(long long fromLoop, double fromPos, long long toLoop, double toPos, bool forward) override;
    void ResetForReplay() override;
    void KillContents() override;
    void Drop() override;

private:
    struct Item {
        double start = 0;
        double length = 0;                 // of the tween's whole timeline
        std::shared_ptr<TweenCore> tween;  // or, when empty, a callback
        std::function<void()> callback;
    };

    bool CanEdit() const;
    bool Adopt(const std::shared_ptr<TweenCore>& tween);
    void Place(double start, const std::shared_ptr<TweenCore>& tween);
    bool Backward(long long cycle) const { return loopType == LoopType::Yoyo && (cycle & 1); }
    // Position on the timeline for `pos` within `cycle`, after yoyo and ease.
    double Timeline(long long cycle, double pos) const;
    // Playhead from `a` (exclusive; negative for "before the start") forwards to `b`, with callbacks.
    void PlayForward(double a, double b, uint32_t gen);
    // Nested tweens set to playhead `b` without callbacks, latest first.
    void PlayBackward(double b);
    // Nested tweens back to their beginning for another cycle (values stay until played).
    void ResetChildren();

    std::vector<Item> items_;
    double lastStart_ = 0;  // where Join places a tween
};

}  // namespace engine::tween::detail
