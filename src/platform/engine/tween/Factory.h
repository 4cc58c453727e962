#pragma once
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/Color.h"
#include "platform/engine/tween/Tween.h"

// Making tweens. The value type is the getter's return type, so `To(getFloat, setFloat, 1, 0.5f)` is a
// float tween even with an int literal. Start values are read from the getter when the tween starts
// (after its delay). An empty getter or setter throws std::invalid_argument.
namespace engine::tween {

namespace detail {
template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, glm::vec2> ||
    std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4> || std::same_as<T, Color>;
template <class T>
concept Shakeable = std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3>;
template <class Getter>
using GetterValue = std::remove_cvref_t<std::invoke_result_t<Getter&>>;

template <Tweenable T>
Tween MakeTo(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration);
template <Shakeable T>
Tween MakePunch(std::function<T()> getter, std::function<void(T)> setter, T punch, float duration,
                int vibrato, float elasticity);
template <Shakeable T>
Tween MakeShake(std::function<T()> getter, std::function<void(T)> setter, float duration, T strength,
                int vibrato, float randomness);
}  // namespace detail

// From the current value to `endValue` (an offset from it with SetRelative) over `duration` seconds.
template <class Getter, class Setter, class V>
Tween To(Getter&& getter, Setter&& setter, const V& endValue, float duration) {
    using T = detail::GetterValue<Getter>;
    static_assert(detail::Tweenable<T>, "tween::To takes float, int, glm::vec2/3/4 or engine::Color");
    return detail::MakeTo<T>(std::function<T()>(std::forward<Getter>(getter)),
                             std::function<void(T)>(std::forward<Setter>(setter)), T(endValue), duration);
}

// Knocks the value towards start + `punch` and lets it spring back, `vibrato` swings per second, to rest
// on the start value. `elasticity` 0..1: how far the swings go past the start the other way.
template <class Getter, class Setter, class V>
Tween Punch(Getter&& getter, Setter&& setter, const V& punch, float duration, int vibrato = 10,
            float elasticity = 1) {
    using T = detail::GetterValue<Getter>;
    static_assert(detail::Shakeable<T>, "tween::Punch takes glm::vec2 or glm::vec3");
    return detail::MakePunch<T>(std::function<T()>(std::forward<Getter>(getter)),
                                std::function<void(T)>(std::forward<Setter>(setter)), T(punch), duration,
                                vibrato, elasticity);
}

// Random jolts around the start value, `vibrato` per second, shrinking to rest on it. `strength` is one
// number for every axis or one per axis; `randomness` (0..180 degrees) is how far each jolt's direction
// strays from the opposite of the previous one.
template <class Getter, class Setter, class S>
Tween Shake(Getter&& getter, Setter&& setter, float duration, const S& strength, int vibrato = 10,
            float randomness = 90) {
    using T = detail::GetterValue<Getter>;
    static_assert(detail::Shakeable<T>, "tween::Shake takes glm::vec2 or glm::vec3");
    return detail::MakeShake<T>(std::function<T()>(std::forward<Getter>(getter)),
                                std::function<void(T)>(std::forward<Setter>(setter)), duration, T(strength),
                                vibrato, randomness);
}

// Runs `fn` after `seconds` (of game time, or unscaled). Killing it with completion runs `fn` at once.
Tween DelayedCall(float seconds, std::function<void()> fn, bool unscaled = false);

}  // namespace engine::tween
