#pragma once
#include <optional>
#include <vector>

namespace minigames {

// The cookie tower's arithmetic, apart from its popup: where layers slide and land, what a drop cuts,
// when it ends the game, which cookie look comes next and how far the canvas is lowered. Positions are
// in the tower canvas's units.
class CookieTowerRules {
public:
    static constexpr float kLayerPitch = 128.f;  // layer k above the base sits at 128 * k
    static constexpr float kSweepBound = 810.f;
    static constexpr float kColliderHeight = 100.f;
    static constexpr float kCutThreshold = 10.f;
    static constexpr int kCoinEvery = 10;
    static constexpr int kScoreShownTimes = 5;

    struct Drop {
        float offset = 0;  // how far the layer's centre missed the visible centre below
        bool overhangOnLeft = false;
        bool gameOver = false;
        bool cut = false;      // a slice of width offset falls off the overhanging side
        float glideToX = 0;    // without a cut: where the layer glides (the centre below)
        bool coinDue = false;  // the new score is a multiple of ten: a coin ten layers up
    };

    explicit CookieTowerRules(float templateWidth = 600.f, float coinYOffset = 1280.f);

    // A new play: the base layer at (0, 0) with the full width, nothing missed yet.
    void Reset();

    int Score() const { return score_; }
    int ShownScore() const { return score_ * kScoreShownTimes; }
    float DiffOffset() const { return diffOffset_; }
    // The sliding layer: its height above the base and its width (the template's less every miss).
    float NextLayerHeight() const { return kLayerPitch * static_cast<float>(score_) + kLayerPitch; }
    float NextLayerWidth() const { return templateWidth_ - diffOffset_; }
    // Where the coin of the current ten layers floats.
    float CoinHeight() const { return coinYOffset_ + kLayerPitch * static_cast<float>(score_); }
    // The centre of the visible part of the top placed layer.
    float VisibleCentreBelow() const { return centreBelow_; }

    // Drops the sliding layer (of width NextLayerWidth()) at x.
    Drop DropAt(float x);

    // One frame of sliding: x moves by speed * dt and turns at the sweep bounds (speed changes sign).
    static void Slide(float& x, float& speed, float dt);

private:
    float templateWidth_;
    float coinYOffset_;
    int score_ = 0;
    float diffOffset_ = 0;
    float centreBelow_ = 0;
    bool over_ = false;
};

// Picks the cookie look of each new layer: never the one before, none again until all were used.
// Needs at least two looks (with one, no pick could differ from the last): fewer is refused here.
class CookieLookPicker {
public:
    explicit CookieLookPicker(int lookCount);  // throws std::invalid_argument below two
    int Next();
    int Count() const { return count_; }

private:
    int count_;
    std::vector<int> used_;
    std::optional<int> last_;
};

// Lowers the tower canvas by a layer's height per drop over 0.2 s. The height to reach is kept, so a
// drop made while the canvas still moves adds its travel to the same target instead of starting a
// second move from wherever the first has got to.
class CanvasLowering {
public:
    static constexpr float kDuration = 0.2f;

    void Reset(float y);
    void Lower(float by);
    // Advances the move by dt; returns the canvas's height now.
    float Advance(float dt);
    float Current() const { return current_; }
    float Target() const { return target_; }

private:
    float current_ = 0;
    float from_ = 0;
    float target_ = 0;
    float elapsed_ = kDuration;
};

}  // namespace minigames
