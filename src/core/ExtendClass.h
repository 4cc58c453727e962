#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "core/IngameWaypoint.h"
#include "core/Logger.h"
#include "core/MoneyType.h"
#include "core/NumberFormat.h"
#include "core/RandomUtil.h"
#include "core/RoomType.h"
#include "core/RoutineRunner.h"
#include "platform/engine/Component.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Task.h"
#include "platform/engine/Transform.h"

namespace engine {
class Button;
class Camera;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace core {

// Raised by ToInt and ToFloat for a text that is not a number.
class NumberFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The small helpers every subsystem calls.
class ExtendClass {
public:
    using Money = std::pair<Data::MoneyType, int>;

    // ---- numbers and the common table ----

    // The common table's value for `key`; "0" and an error log when there is no such row.
    static std::string ToCommon(const std::string& key);
    // Table texts are written in the invariant format, so that is what they are read with unless a
    // format is named. Throw NumberFormatError.
    static std::int32_t ToInt(std::string_view text, const NumberFormat& format = NumberFormat::Invariant());
    static float ToFloat(std::string_view text, const NumberFormat& format = NumberFormat::Invariant());
    // The value with the current format's group separators and no decimals ("{0:n0}").
    static std::string ToNumber(std::int32_t value);

    // ---- money ----

    static void Add(Money money, bool playSound = true);
    static bool TrySubtract(Money money);
    // The localisation key of the shortage toast.
    static std::string NotEnoughMoneyMessage(Data::MoneyType type);

    // ---- time and rooms ----

    // 07:00 of the day of `lastResetDate`, or of the next day when it is 07:00 or later; unspecified kind.
    static engine::DateTime GetResetDateTime(const engine::DateTime& lastResetDate);
    // Throws std::runtime_error for a value outside the enumeration.
    static Rooms::RoomType ToRoomType(IngameWaypoint waypoint);

    // ---- random draws (RandomUtil's generator) ----

    // `count` distinct integers of [min, max) in drawing order; empty, with an error log, when the range
    // holds fewer than `count`.
    static std::vector<int> CreateUnDuplicateRandom(int min, int max, int count);

    template <class T>
    static T GetRandomItem(const std::vector<T>& items) {
        if (items.empty()) return T{};
        return items[static_cast<size_t>(RandomUtil::Range(0, static_cast<int>(items.size())))];
    }
    template <class T>
    static std::vector<T> GetRandomItems(const std::vector<T>& items, int count) {
        if (static_cast<std::int64_t>(items.size()) < count) {
            CustomLogger::Logger::LogError("리스트 숫자 부족");
            return {};
        }
        std::vector<T> picked;
        for (int index : CreateUnDuplicateRandom(0, static_cast<int>(items.size()), count))
            picked.push_back(items[static_cast<size_t>(index)]);
        return picked;
    }
    // A value of `all` (every member of the enumeration) that is not excluded; T{} when none is left.
    template <class T>
    static T GetRandomEnum(const std::vector<T>& all, const std::vector<T>& excluded = {}) {
        std::vector<T> allowed;
        for (const T& v : all)
            if (std::find(excluded.begin(), excluded.end(), v) == excluded.end()) allowed.push_back(v);
        return GetRandomItem(allowed);
    }

    // ---- timed waits ----
    // Each runs as a routine of `component`, so it is dropped, action and all, when the component's
    // object is deactivated or destroyed. The handle stops it early, and so does dropping it. No
    // component: nothing runs.

    template <class T>
    static engine::OwnedRoutine WaitSeconds(T* component, float seconds, std::function<void()> action = {}) {
        return StartOn(component, "WaitSeconds", [seconds, action = std::move(action)] {
            return WaitSecondsCo(seconds, action, false);
        });
    }
    template <class T>
    static engine::OwnedRoutine WaitUntil(T* component, std::function<bool()> predicate,
                                          std::function<void()> action = {}) {
        return StartOn(component, "WaitUntil",
                       [predicate = std::move(predicate), action = std::move(action)] {
                           return WaitUntilCo(predicate, action);
                       });
    }
    template <class T>
    static engine::OwnedRoutine WaitOneFrame(T* component, std::function<void()> action = {}) {
        return StartOn(component, "WaitOneFrame",
                       [action = std::move(action)] { return WaitOneFrameCo(action); });
    }
    // With `count` 0 or less the action runs inside the call.
    template <class T>
    static engine::OwnedRoutine WaitOneFrameEnd(T* component, std::function<void()> action = {},
                                                int count = 1) {
        return StartOn(component, "WaitOneFrameEnd",
                       [action = std::move(action), count] { return WaitOneFrameEndCo(action, count); });
    }

    // The routines behind the waits; `real` waits unscaled time.
    static engine::Task<> WaitSecondsCo(float seconds, std::function<void()> action, bool real = false);
    static engine::Task<> WaitUntilCo(std::function<bool()> predicate, std::function<void()> action);
    static engine::Task<> WaitOneFrameCo(std::function<void()> action);
    static engine::Task<> WaitOneFrameEndCo(std::function<void()> action, int count = 1);

    // ---- scene objects ----

    static void SetActiveSceneObject(const engine::Component* component, bool active);

    template <class T>
    static T* AddOrGetComponent(engine::GameObject* object) {
        if (!object) return nullptr;
        if (T* found = object->GetComponent<T>()) return found;
        return object->AddComponent<T>();
    }
    template <class T>
    static T* AddOrGetComponent(engine::Transform* transform) {
        return transform ? AddOrGetComponent<T>(transform->GetGameObject()) : nullptr;
    }
    template <class T>
    static T* GetOrAddComponent(engine::GameObject* object) {
        return AddOrGetComponent<T>(object);
    }

    // The component T of the child at the slash path; throws std::runtime_error when there is no child.
    template <class T>
    static T* FindComponent(const engine::Transform* transform, std::string_view path) {
        engine::GameObject* child = transform ? transform->GetGameObject()->Find(path) : nullptr;
        if (!child) throw std::runtime_error(MissingChildMessage(transform, path));
        return child->GetComponent<T>();
    }
    // The child's object at the slash path, or nullptr with an error log naming the parent and path.
    static engine::GameObject* FindSceneObject(const engine::Transform* transform, std::string_view path);
    // The first direct child, in child order, that satisfies the predicate.
    static engine::Transform* FindChild(const engine::Transform* transform,
                                        const std::function<bool(engine::Transform*)>& predicate);
    // The object's layer, then each child's in child order, depth first.
    static void SetLayerRecursively(engine::GameObject* object, int layer);

    // ---- UI ----

    template <class T>
    static engine::RectTransform* RectT(const T* component) {
        return component ? RectOf(component->GetGameObject()) : nullptr;
    }
    static std::array<glm::vec3, 4> GetWorldCorners(engine::RectTransform* rect);
    // Sets the width and/or height, keeping the anchors; an absent one keeps its current value.
    static void SetSize(engine::RectTransform* rect, std::optional<float> x = std::nullopt,
                        std::optional<float> y = std::nullopt);
    // The world point projected to the screen through worldToScreenCam (none: the point already is in
    // screen pixels, as on an overlay canvas), then onto parentRect's plane through screenToLocalCam
    // (none: straight along the view axis), in parentRect's local space. Zero when the ray misses.
    static glm::vec2 WorldPointToLocalPoint(const glm::vec3& worldPos, engine::RectTransform* parentRect,
                                            const engine::Camera* worldToScreenCam = nullptr,
                                            const engine::Camera* screenToLocalCam = nullptr);
    // Interactable and hit-testable exactly when alpha is above 0.
    static void AutoSet(engine::CanvasGroup* canvasGroup, float alpha);
    static void Set(engine::CanvasGroup* canvasGroup, float alpha, bool interactable, bool blockRaycast);
    // The plain average of the points, zero for none.
    static glm::vec3 CalculateCenter(const std::vector<glm::vec3>& points);
    // The average world position of the direct children that carry a sprite renderer and are
    // active (all such children with includeInactive); zero for none.
    static glm::vec3 GetCenterPosInDirectChildMeshRenderers(const engine::Transform* parent,
                                                            bool includeInactive = false);

    // ---- fades ----

    // Fades every enabled sprite renderer under the object (its own included) from startAlpha, or its
    // current alpha, to targetAlpha over `duration` seconds of game time, its colour made white. Ends
    // when every fade has ended (a renderer destroyed midway ends its fade); at once without renderers.
    static engine::Task<> FadeObject(engine::GameObject* object, float targetAlpha, float duration,
                                     std::optional<float> startAlpha = std::nullopt);

    // ---- texts ----

    // The first character in upper case (ASCII letters; other characters stay); "" for "".
    static std::string UpperFirstChar(std::string_view text);
    // A bare address (local part "@" domain); display names, angle brackets and spaces fail.
    static bool IsValidEmail(std::string_view text);

    // ---- dictionaries ----

    // Adds the item to the set under the key, creating the set; true when the item was new.
    template <class Dict, class K, class V>
    static bool AddItemAtHashSetInDict(Dict& dictionary, const K& key, const V& item) {
        return dictionary[key].insert(item).second;
    }
    // Adds the pair, or replaces the value of an existing key with a warning. Empty pointer keys or
    // values are refused with an error log.
    template <class Dict, class K, class V>
    static void AddOrChange(Dict& dictionary, const K& key, const V& value) {
        if constexpr (IsNullable<V>) {
            if (!value) {
                CustomLogger::Logger::LogError("value 가 null 입니다");
                return;
            }
        }
        if constexpr (IsNullable<K>) {
            if (!key) {
                CustomLogger::Logger::LogError("key 가 null 입니다");
                return;
            }
        }
        auto it = dictionary.find(key);
        if (it == dictionary.end()) {
            dictionary.emplace(key, value);
            return;
        }
        it->second = value;
        CustomLogger::Logger::LogWarning("Dictionary에 " + Describe(key) + "가 이미 있어 " + Describe(value) +
                                         "로 바꿨습니다.");
    }

    // Adds the action to the button's click event. The component is not used: no lifetime binding.
    static void AddListener(engine::Button* button, const engine::Component* component,
                            std::function<void()> action);

private:
    template <class T>
    struct SmartPointer : std::false_type {};
    template <class T>
    struct SmartPointer<std::shared_ptr<T>> : std::true_type {};
    template <class T>
    struct SmartPointer<std::unique_ptr<T>> : std::true_type {};
    template <class T>
    struct SmartPointer<engine::Ref<T>> : std::true_type {};
    template <class T>
    static constexpr bool IsNullable = std::is_pointer_v<T> || SmartPointer<T>::value;

    // A key or value as text for the log: its text when it has one, an object's name, else its kind.
    template <class T>
    static std::string Describe(const T& v) {
        if constexpr (IsNullable<T>) {
            if constexpr (std::is_convertible_v<decltype(&*v), const engine::Object*>)
                return v ? (&*v)->Name() : "null";
            else
                return "object";
        } else if constexpr (requires(std::ostream & os) { os << v; }) {
            return ToText(v);
        } else {
            return "value";
        }
    }

    template <class T, class F>
    static engine::OwnedRoutine StartOn(T* component, const char* what, F&& routine) {
        static_assert(std::is_base_of_v<engine::Component, T>, "timed waits run on a component");
        if (!component) {
            CustomLogger::Logger::LogError(std::string(what) + ": no component to run on.");
            return {};
        }
        return engine::OwnedRoutine::Start(component, std::forward<F>(routine));
    }
    static engine::RectTransform* RectOf(const engine::GameObject* object);
    static std::string MissingChildMessage(const engine::Transform* transform, std::string_view path);
};

}  // namespace core

using core::ExtendClass;
