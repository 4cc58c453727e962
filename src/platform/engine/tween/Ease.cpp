/*
 * Turns linear progress into eased progress, with one closed formula per curve computed in double
 * and narrowed to float on return. Evaluate settles progress at or beyond either end first, so the
 * formulas and both helpers work strictly inside 0..1. The bounce curves all come from one helper,
 * and the elastic ones share another that fixes amplitude and phase. No state is kept between
 * calls.
 */
#include "platform/engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine::tween {

namespace {

constexpr double kPi = std::numbers::pi;

// Four parabolas of equal steepness that touch 1 where they meet, at t = 1/d, 2/d and 2.5/d, and
// again at t = 1. The added constants are the low points of the later arcs. For t = 0.5 the second
// arc applies: t becomes about -0.045 and the result is 0.765625.
double OutBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// Amplitude below 1 would not reach the end value; the classic formulation then uses 1 with a
// quarter-period phase shift.
void ElasticShape(double overshoot, double period, double& amplitude, double& shift) {
    amplitude = overshoot;
    if (amplitude < 1) {
        amplitude = 1;
        shift = period / 4;
    } else {
        // Picks the shift for which amplitude · sin(2π · shift / period) is 1, so the wave starts
        // without a jump. At amplitude 1 this is also period / 4, so both branches agree there.
        shift = period / (2 * kPi) * std::asin(1 / amplitude);
    }
}

}  // namespace

float Evaluate(Ease ease, float tf, float overshootF, float periodF) {
    if (!(tf > 0)) return 0.f;  // also NaN
    // The ends are pinned because some formulas miss them: OutExpo would stop at about 0.999.
    if (tf >= 1) return 1.f;
    const double t = tf;
    const double s = overshootF;
    switch (ease) {
        case Ease::Linear:
            return tf;
        case Ease::InSine:
            return float(1 - std::cos(t * kPi / 2));
        case Ease::OutSine:
            return float(std::sin(t * kPi / 2));
        case Ease::InOutSine:
            return float(-(std::cos(kPi * t) - 1) / 2);
        case Ease::InQuad:
            return float(t * t);
        case Ease::OutQuad:
            return float(1 - (1 - t) * (1 - t));
        case Ease::InOutQuad:
            // The second half mirrors the first: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            // The other InOut powers work alike.
            return float(t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2);
        case Ease::InCubic:
            return float(t * t * t);
        case Ease::OutCubic:
            return float(1 - std::pow(1 - t, 3));
        case Ease::InOutCubic:
            return float(t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2);
        case Ease::InQuart:
            return float(std::pow(t, 4));
        case Ease::OutQuart:
            return float(1 - std::pow(1 - t, 4));
        case Ease::InOutQuart:
            return float(t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2);
        case Ease::InQuint:
            return float(std::pow(t, 5));
        case Ease::OutQuint:
            return float(1 - std::pow(1 - t, 5));
        case Ease::InOutQuint:
            return float(t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2);
        case Ease::InExpo:
            return float(std::pow(2, 10 * t - 10));
        case Ease::OutExpo:
            return float(1 - std::pow(2, -10 * t));
        case Ease::InOutExpo:
            return float(t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2);
        case Ease::InCirc:
            return float(1 - std::sqrt(1 - t * t));
        case Ease::OutCirc:
            return float(std::sqrt(1 - (t - 1) * (t - 1)));
        case Ease::InOutCirc:
            return float(t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                                 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2);
        case Ease::InBack:
            // Negative while t is below s / (s + 1), so results may leave 0..1: with s = 1.70158,
            // t = 0.5 gives about -0.088.
            return float(t * t * ((s + 1) * t - s));
        case Ease::OutBack: {
            const double u = t - 1;
            return float(1 + (s + 1) * u * u * u + s * u * u);
        }
        case Ease::InOutBack: {
            const double s2 = s * 1.525;
            const double u = 2 * t;
            // Both halves give 0.5 at u = 1 whatever the overshoot, so the curve has no step in
            // the middle.
            if (u < 1) return float(u * u * ((s2 + 1) * u - s2) / 2);
            const double v = u - 2;
            return float((v * v * ((s2 + 1) * v + s2) + 2) / 2);
        }
        case Ease::InElastic: {
            // A zero, negative or NaN period falls back to the default, which also keeps the
            // division below valid.
            const double p = periodF > 0 ? periodF : 0.3;
            double a, shift;
            ElasticShape(s, p, a, shift);
            const double u = t - 1;
            return float(-(a * std::pow(2, 10 * u) * std::sin((u - shift) * 2 * kPi / p)));
        }
        case Ease::OutElastic: {
            const double p = periodF > 0 ? periodF : 0.3;
            double a, shift;
            ElasticShape(s, p, a, shift);
            return float(a * std::pow(2, -10 * t) * std::sin((t - shift) * 2 * kPi / p) + 1);
        }
        case Ease::InOutElastic: {
            const double p = periodF > 0 ? periodF : 0.45;
            double a, shift;
            ElasticShape(s, p, a, shift);
            // Here u runs from -1 to 1, and both branches reach 0.5 at u = 0 thanks to the shift.
            const double u = 2 * t - 1;
            if (u < 0) return float(-0.5 * a * std::pow(2, 10 * u) * std::sin((u - shift) * 2 * kPi / p));
            return float(0.5 * a * std::pow(2, -10 * u) * std::sin((u - shift) * 2 * kPi / p) + 1);
        }
        case Ease::InBounce:
            return float(1 - OutBounce(1 - t));
        case Ease::OutBounce:
            return float(OutBounce(t));
        case Ease::InOutBounce:
            // Each half is a bounce at half height: t = 0.25 uses OutBounce(0.5) = 0.765625 and
            // gives about 0.117.
            return float(t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2);
    }
    // Reached only by a value outside the enum, which is then treated as linear.
    return tf;
}

}  // namespace engine::tween
