/*
 * Creates tweens that drive a value through a getter and a setter, plus a timer that calls a
 * function. A factory function wraps its callbacks in a core, and Start gives that core its
 * duration, registers it and returns the handle. The value cores read their start value in
 * Startup, and Apply computes every result from that stored start, not from the current value, so
 * Startup must come before Apply. Loops and repeated updates therefore add no drift.
 */
#include "platform/engine/tween/Factory.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/tween/TweenCore.h"

namespace engine::tween {

using detail::TweenCore;

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

double CleanDuration(float seconds) {
    return seconds > 0 ? seconds : 0.0;
}  // also NaN

// Written as a·(1−e) + b·e so that e = 0 and e = 1 give a and b exactly.
template <class T>
T Lerp(const T& a, const T& b, float e) {
    // An e outside 0..1 extrapolates, so a curve that overshoots carries the value past its end.
    return a * (1.f - e) + b * e;
}
Color Lerp(const Color& a, const Color& b, float e) {
    return {Lerp(a.r, b.r, e), Lerp(a.g, b.g, e), Lerp(a.b, b.b, e), Lerp(a.a, b.a, e)};
}
int Lerp(int a, int b, float e) {
    // Worked in double because float cannot hold every large int, then rounded to nearest with
    // halves away from zero: 0 to 5 at e = 0.5 gives 3.
    return int(std::lround(double(a) * (1.0 - e) + double(b) * e));
}

template <class T>
T Add(const T& a, const T& b) {
    return a + b;
}
Color Add(const Color& a, const Color& b) {
    // Channels are not clamped, so a relative or incremental color can leave its usual range.
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
int Add(int a, int b) {
    // The sum is formed in long long, where two ints cannot overflow, and then limited to the int
    // range.
    return int(std::clamp<long long>((long long)a + b, INT_MIN, INT_MAX));
}

// (end − start) × cycles: how far an incremental loop has moved on.
template <class T>
T Offset(const T& start, const T& end, long long cycles) {
    return (end - start) * float(cycles);
}
Color Offset(const Color& s, const Color& e, long long cycles) {
    const float k = float(cycles);
    return {(e.r - s.r) * k, (e.g - s.g) * k, (e.b - s.b) * k, (e.a - s.a) * k};
}
int Offset(int start, int end, long long cycles) {
    // Clamped while still a double, since converting an out-of-range double to int is undefined.
    return int(std::clamp((double(end) - start) * double(cycles), double(INT_MIN), double(INT_MAX)));
}

template <class T>
void Require(const std::function<T()>& getter, const std::function<void(T)>& setter) {
    // Rejects an empty callback at creation; otherwise it would throw only when first called, far
    // from the faulty caller.
    if (!getter || !setter) throw std::invalid_argument("tween: a getter and a setter are required");
}

// Moves a value from its start to an end. The requested end stays apart from the computed one, so
// a repeated Startup of a relative tween does not add the start twice.
template <class T>
class ValueCore final : public TweenCore {
public:
    ValueCore(std::function<T()> getter, std::function<void(T)> setter, T endValue)
        : getter_(std::move(getter)), setter_(std::move(setter)), endInput_(endValue) {}

    void Startup() override {
        // Read here and not in the constructor, so changes made to the value or to `relative`
        // before startup still count.
        start_ = getter_();
        end_ = relative ? Add(start_, endInput_) : endInput_;
    }

    void Apply(double frac, long long cycle) override {
        T from = start_, to = end_;
        if (loopType == LoopType::Incremental && cycle > 0) {
            // Both ends move on by the full distance per cycle: from 2 to 5, cycle 2 adds 6 and
            // runs from 8 to 11.
            const T offset = Offset(start_, end_, cycle);
            from = Add(from, offset);
            to = Add(to, offset);
        }
        setter_(Lerp(from, to, Eased(frac)));
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T endInput_;
    T start_{}, end_{};
};

// Swings the value around its start along `punch`, as a sine wave that fades out as progress
// grows.
template <class T>
class PunchCore final : public TweenCore {
public:
    PunchCore(std::function<T()> getter, std::function<void(T)> setter, T punch, int vibrato,
              float elasticity)
        : getter_(std::move(getter)),
          setter_(std::move(setter)),
          punch_(punch),
          vibrato_(float(std::max(vibrato, 1))),
          elasticity_(std::clamp(elasticity, 0.f, 1.f)) {}

    void Startup() override { start_ = getter_(); }

    void Apply(double frac, long long) override {
        const float e = Eased(frac);
        // Puts back the exact start at both ends, free of rounding error. Progress beyond 1 also
        // lands here, where the fade factor would turn negative.
        if (e <= 0 || e >= 1) {
            setter_(start_);
            return;
        }
        // The number of full waves, at least one: vibrato 10 over 0.5 s gives 5, while over 0.05 s
        // the 0.5 is raised to 1. Duration is read here because Start sets it after construction.
        const float swings = std::max(1.f, vibrato_ * float(duration));
        float s = std::sin(e * swings * kTwoPi);
        // Scales only the backward half of each wave: elasticity 0 never passes behind the start,
        // 1 swings back as far as forward.
        if (s < 0) s *= elasticity_;
        setter_(start_ + punch_ * (s * (1 - e)));
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T punch_;
    float vibrato_, elasticity_;
    T start_{};
};

// Seeded once, on first use, and shared by all shakes. Draws take no lock, so shakes must start up
// on one thread.
std::mt19937& Random() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

float Uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(Random());
}

// Direction of the next jolt: roughly opposite to the last, strayed by up to `spread` radians.
glm::vec2 NextDirection(const glm::vec2& last, float spread) {
    // Negating both components points the angle backwards; a spread of 0 thus jolts to and fro on
    // one line, and π allows every direction.
    const float angle = std::atan2(-last.y, -last.x) + Uniform(-spread, spread);
    return {std::cos(angle), std::sin(angle)};
}
glm::vec3 NextDirection(const glm::vec3& last, float spread) {
    // The cross product with a random vector gives a random axis perpendicular to `last`. It is
    // almost zero when the two are nearly parallel, and normalizing that would yield NaN, hence
    // the fallbacks: first the z axis, then x when `last` itself lies along z.
    glm::vec3 axis = glm::cross(last, glm::vec3(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)));
    if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(last, glm::vec3(0, 0, 1));
    if (glm::dot(axis, axis) < 1e-8f) axis = glm::vec3(1, 0, 0);
    // Rotating about a perpendicular axis keeps the length and makes the angle to -last exactly
    // the drawn one.
    return glm::angleAxis(Uniform(-spread, spread), glm::normalize(axis)) * -last;
}
// The unnamed parameter only selects the overload by type.
glm::vec2 FirstDirection(glm::vec2) {
    const float angle = Uniform(0, kTwoPi);
    return {std::cos(angle), std::sin(angle)};
}
glm::vec3 FirstDirection(glm::vec3) {
    // A uniform height with a uniform angle covers the sphere evenly; two uniform angles would
    // crowd the poles.
    const float z = Uniform(-1, 1), angle = Uniform(0, kTwoPi), r = std::sqrt(1 - z * z);
    return {r * std::cos(angle), r * std::sin(angle), z};
}

template <class T>
class ShakeCore final : public TweenCore {
public:
    // `randomness` is in degrees and is limited to 0..180 before conversion: 90 becomes a spread
    // of π/2.
    ShakeCore(std::function<T()> getter, std::function<void(T)> setter, T strength, int vibrato,
              float randomness)
        : getter_(std::move(getter)),
          setter_(std::move(setter)),
          strength_(strength),
          vibrato_(float(std::max(vibrato, 1))),
          spread_(std::clamp(randomness, 0.f, 180.f) * std::numbers::pi_v<float> / 180.f) {}

    // The jolts are drawn once, so loops repeat the same path.
    void Startup() override {
        start_ = getter_();
        // Needs the final duration: vibrato 10 over 0.5 s gives 5 jolts, and a zero duration still
        // gives one.
        const int count = std::max(1, int(std::lround(vibrato_ * float(duration))));
        offsets_.resize(size_t(count));
        T dir = FirstDirection(T{});
        for (int i = 0; i < count; ++i) {
            if (i > 0) dir = NextDirection(dir, spread_);
            // Jolts shrink linearly; with 5 of them the factors are 1, 0.8, 0.6, 0.4 and 0.2.
            // Strength applies per axis, so a zero component keeps that axis still.
            offsets_[size_t(i)] = dir * strength_ * (1.f - float(i) / float(count));
        }
    }

    // A path through the jolts: start, offset 1, ..., offset n, start.
    void Apply(double frac, long long) override {
        // Clamped because x becomes an index below, and an overshooting curve could make it
        // negative.
        const float e = std::clamp(Eased(frac), 0.f, 1.f);
        const float x = e * float(offsets_.size() + 1);
        // With 5 jolts there are 6 segments: e = 0.5 gives x = 3, exactly the third jolt. At e =
        // 1, x is 6 and seg is held at 5, so the blend ends on the zero offset.
        const size_t seg = std::min(size_t(x), offsets_.size());
        const T from = seg == 0 ? T{} : offsets_[seg - 1];
        const T to = seg == offsets_.size() ? T{} : offsets_[seg];
        setter_(start_ + Lerp(from, to, x - float(seg)));
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T strength_;
    float vibrato_, spread_;
    T start_{};
    std::vector<T> offsets_;
};

class DelayedCallCore final : public TweenCore {
public:
    explicit DelayedCallCore(std::function<void()> fn) : fn_(std::move(fn)) {}
    void Apply(double frac, long long) override {
        // Tests the raw fraction, so easing cannot shift the moment. Every Apply at the end calls
        // the function again; an empty one is skipped.
        if (frac >= 1 && fn_) fn_();
    }

private:
    std::function<void()> fn_;
};

Tween Start(std::shared_ptr<TweenCore> core, float duration) {
    // Set before registration, so the core is never registered without its duration. The handle
    // comes last because the move empties `core`.
    core->duration = CleanDuration(duration);
    detail::Register(core);
    return Tween(std::move(core));
}

}  // namespace

template <detail::Tweenable T>
Tween detail::MakeTo(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
    Require(getter, setter);
    return Start(std::make_shared<ValueCore<T>>(std::move(getter), std::move(setter), endValue), duration);
}

template <detail::Shakeable T>
Tween detail::MakePunch(std::function<T()> getter, std::function<void(T)> setter, T punch, float duration,
                        int vibrato, float elasticity) {
    Require(getter, setter);
    return Start(
        std::make_shared<PunchCore<T>>(std::move(getter), std::move(setter), punch, vibrato, elasticity),
        duration);
}

template <detail::Shakeable T>
Tween detail::MakeShake(std::function<T()> getter, std::function<void(T)> setter, float duration, T strength,
                        int vibrato, float randomness) {
    Require(getter, setter);
    return Start(
        std::make_shared<ShakeCore<T>>(std::move(getter), std::move(setter), strength, vibrato, randomness),
        duration);
}

// The template bodies and their cores exist only in this source file, so these lines fix which
// types callers can link against. A new type needs a line here, and Lerp, Add and Offset must work
// for it.
template Tween detail::MakeTo<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween detail::MakeTo<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tween detail::MakeTo<glm::vec2>(std::function<glm::vec2()>, std::function<void(glm::vec2)>,
                                         glm::vec2, float);
template Tween detail::MakeTo<glm::vec3>(std::function<glm::vec3()>, std::function<void(glm::vec3)>,
                                         glm::vec3, float);
template Tween detail::MakeTo<glm::vec4>(std::function<glm::vec4()>, std::function<void(glm::vec4)>,
                                         glm::vec4, float);
template Tween detail::MakeTo<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);
template Tween detail::MakePunch<glm::vec2>(std::function<glm::vec2()>, std::function<void(glm::vec2)>,
                                            glm::vec2, float, int, float);
template Tween detail::MakePunch<glm::vec3>(std::function<glm::vec3()>, std::function<void(glm::vec3)>,
                                            glm::vec3, float, int, float);
template Tween detail::MakeShake<glm::vec2>(std::function<glm::vec2()>, std::function<void(glm::vec2)>, float,
                                            glm::vec2, int, float);
template Tween detail::MakeShake<glm::vec3>(std::function<glm::vec3()>, std::function<void(glm::vec3)>, float,
                                            glm::vec3, int, float);

Tween DelayedCall(float seconds, std::function<void()> fn, bool unscaled) {
    // No callback check here: an empty function gives a tween that merely waits.
    auto core = std::make_shared<DelayedCallCore>(std::move(fn));
    core->unscaled = unscaled;
    return Start(std::move(core), seconds);
}

}  // namespace engine::tween
