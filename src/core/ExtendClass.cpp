/*
 * Implements the non-template helpers shared by the game: table lookups, number parsing, money
 * changes, random draws, timed waits, scene and UI adjustments and an email check. The functions
 * keep no state of their own here: money goes straight to the player data, and the wait coroutines
 * are what the header's component-bound wrappers start. Bad input usually gives an error log or a
 * quiet fallback value, while number parsing and the room mapping throw instead.
 */
#include "core/ExtendClass.h"

#include "platform/ui/Button.h"

#include "core/audio/PlayUISound.h"
#include "core/data/DataTableLoader.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace core {

namespace {

using CustomLogger::Logger;

void LogUnknownMoneyType(Data::MoneyType type) {
    Logger::LogError(std::string("MoneyType이 지정되지 않았습니다 : ") + Data::ToString(type));
}

void PlayMoneySound(UIAudioType clip) {
    PlayUISound(clip, false, true);
}

// Bytes from 0x80 up pass as they are, so UTF-8 letters are accepted without being decoded.
bool IsAtext(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 0x80) return true;
    return std::string_view("!#$%&'*+-/=?^_`{|}~").find(static_cast<char>(c)) != std::string_view::npos;
}

// Atoms of atext joined by single dots.
bool IsDotAtom(std::string_view s) {
    if (s.empty() || s.front() == '.' || s.back() == '.') return false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '.') {
            // The first check ruled out a trailing dot, so s[i + 1] exists whenever s[i] is a dot.
            if (s[i + 1] == '.') return false;
        } else if (!IsAtext(static_cast<unsigned char>(s[i]))) {
            return false;
        }
    }
    return true;
}

// Text between double quotes. A backslash lets the next character through whatever it is; a bare
// quote or a control character fails.
bool IsQuotedLocal(std::string_view s) {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
    for (size_t i = 1; i + 1 < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '\\') {
            // Steps onto the escaped character, which must lie before the closing quote. In the
            // four characters "a\" the backslash at index 2 moves i to 3, and 3 + 1 >= 4 rejects
            // it, because the final quote is itself escaped.
            if (++i + 1 >= s.size()) return false;
        } else if (c == '"' || c < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

// Checks only which characters stand between the brackets, not whether they form a real address.
// The cast to unsigned keeps bytes from 0x80 up out of the control range.
bool IsDomainLiteral(std::string_view s) {
    if (s.size() < 2 || s.front() != '[' || s.back() != ']') return false;
    for (char c : s.substr(1, s.size() - 2))
        if (c == '[' || c == ']' || c == '\\' || static_cast<unsigned char>(c) <= 0x20) return false;
    return true;
}

}  // namespace

std::string ExtendClass::ToCommon(const std::string& key) {
    auto* loader = DataTableLoader::Instance();
    // A missing loader is treated like a missing row, so both end in the log and the fallback
    // below.
    const std::optional<std::string> value = loader ? loader->TryGetCommonValue(key) : std::nullopt;
    if (!value) {
        Logger::LogError(key + "에 해당하는 Common이 없습니다.");
        // A numeric text rather than an empty one, so a caller that hands the result to ToInt or
        // ToFloat still gets a number.
        return "0";
    }
    return *value;
}

std::int32_t ExtendClass::ToInt(std::string_view text, const NumberFormat& format) {
    if (auto v = format.TryParseInt32(text)) return *v;
    throw NumberFormatError(std::string(text) + " : The string could not be parsed as an int.");
}

float ExtendClass::ToFloat(std::string_view text, const NumberFormat& format) {
    if (auto v = format.TryParseFloat(text)) return *v;
    throw NumberFormatError(std::string(text) + " : The string could not be parsed as a float.");
}

std::string ExtendClass::ToNumber(std::int32_t value) {
    return NumberFormat::Current().Format(static_cast<std::int64_t>(value), "n0");
}

// The balance changes before the sound starts, and an unknown type is logged without touching
// either.
void ExtendClass::Add(Money money, bool playSound) {
    const auto [type, amount] = money;
    switch (type) {
        case Data::MoneyType::Coin:
            Data::StaticData::Player().AddCoin(amount);
            if (playSound) PlayMoneySound(UIAudioType::Coin);
            return;
        case Data::MoneyType::Gem:
            Data::StaticData::Player().AddGem(amount);
            if (playSound) PlayMoneySound(UIAudioType::Gem);
            return;
        default:
            LogUnknownMoneyType(type);
            return;
    }
}

// The player data decides whether the amount can be paid. An unknown type returns false, so
// callers see it as a refused payment.
bool ExtendClass::TrySubtract(Money money) {
    const auto [type, amount] = money;
    switch (type) {
        case Data::MoneyType::Coin:
            return Data::StaticData::Player().TrySubtractCoin(amount);
        case Data::MoneyType::Gem:
            return Data::StaticData::Player().TrySubtractGem(amount);
        default:
            LogUnknownMoneyType(type);
            return false;
    }
}

std::string ExtendClass::NotEnoughMoneyMessage(Data::MoneyType type) {
    switch (type) {
        case Data::MoneyType::Coin:
            return "not_enough_coin";
        case Data::MoneyType::Gem:
            return "not_enough_gem";
        default:
            LogUnknownMoneyType(type);
            return "go_to_store";
    }
}

engine::DateTime ExtendClass::GetResetDateTime(const engine::DateTime& lastResetDate) {
    engine::DateTime day = lastResetDate.Date();
    // Going through AddDays carries over month ends: 31 January at 07:00 gives 1 February at
    // 07:00, while 31 January at 06:59 stays on the 31st.
    if (lastResetDate.Hour() >= 7) day = day.AddDays(1);
    return engine::DateTime(day.Year(), day.Month(), day.Day(), 7, 0, 0, engine::DateTimeKind::Unspecified);
}

Rooms::RoomType ExtendClass::ToRoomType(IngameWaypoint waypoint) {
    switch (waypoint) {
        case IngameWaypoint::Mainroom:
            return Rooms::RoomType::LivingRoom;
        case IngameWaypoint::Kitchen:
            return Rooms::RoomType::Kitchen;
        case IngameWaypoint::Bedroom:
            return Rooms::RoomType::Bedroom;
        case IngameWaypoint::Bathroom:
        case IngameWaypoint::Toilets:
        case IngameWaypoint::Bathtub:
            return Rooms::RoomType::Bathroom;
    }
    // Reached only by a value that matches no case. With no default in the switch, compilers can
    // warn when a new waypoint is left unmapped.
    throw std::runtime_error("지정되지 않은 방입니다.");
}

std::vector<int> ExtendClass::CreateUnDuplicateRandom(int min, int max, int count) {
    // Subtracts in 64 bits so that a very wide range cannot overflow int. For min 0, max 3 and
    // count 5, 3 < 5 logs the error and returns nothing.
    if (static_cast<std::int64_t>(max) - min < count) {
        Logger::LogError("숫자 범위 지정 에러");
        return {};
    }
    std::vector<int> pool;
    // The pool holds the whole range, so time and memory grow with max - min and not just with
    // count.
    for (std::int64_t v = min; v < max; ++v) pool.push_back(static_cast<int>(v));
    std::vector<int> result;
    for (int i = 0; i < count && !pool.empty(); ++i) {
        size_t at = static_cast<size_t>(RandomUtil::Range(0, static_cast<int>(pool.size())));
        result.push_back(pool[at]);
        // Removing the drawn value is what keeps the results distinct. From {5, 6, 7}, index 1
        // yields 6 and leaves {5, 7}, and the next index is drawn for a pool of two.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return result;
}

// The parameters are taken by value because the coroutine still needs them after it suspends, when
// the caller's own objects may be gone.
engine::Task<> ExtendClass::WaitSecondsCo(float seconds, std::function<void()> action, bool real) {
    if (real)
        co_await engine::RealSeconds(seconds);
    else
        co_await engine::Seconds(seconds);
    if (action) action();
}

engine::Task<> ExtendClass::WaitUntilCo(std::function<bool()> predicate, std::function<void()> action) {
    // Calling an empty std::function would throw, so the routine ends here, and the action does
    // not run either.
    if (!predicate) {
        Logger::LogError("WaitUntil: no predicate to wait for.");
        co_return;
    }
    co_await engine::Until(predicate);
    if (action) action();
}

engine::Task<> ExtendClass::WaitOneFrameCo(std::function<void()> action) {
    co_await engine::NextFrame();
    if (action) action();
}

engine::Task<> ExtendClass::WaitOneFrameEndCo(std::function<void()> action, int count) {
    for (int i = 0; i < count; ++i) co_await engine::EndOfFrame();
    if (action) action();
}

void ExtendClass::SetActiveSceneObject(const engine::Component* component, bool active) {
    if (component && component->GetGameObject()) component->GetGameObject()->SetActive(active);
}

engine::GameObject* ExtendClass::FindSceneObject(const engine::Transform* transform, std::string_view path) {
    engine::GameObject* child = transform ? transform->GetGameObject()->Find(path) : nullptr;
    if (!child) Logger::LogError(MissingChildMessage(transform, path));
    return child;
}

engine::Transform* ExtendClass::FindChild(const engine::Transform* transform,
                                          const std::function<bool(engine::Transform*)>& predicate) {
    if (!transform || !predicate) return nullptr;
    engine::GameObject* object = transform->GetGameObject();
    for (size_t i = 0; i < object->ChildCount(); ++i) {
        engine::Transform* child = object->GetChild(i)->GetTransform();
        if (predicate(child)) return child;
    }
    return nullptr;
}

void ExtendClass::SetLayerRecursively(engine::GameObject* object, int layer) {
    if (!object) return;
    object->SetLayer(layer);
    for (size_t i = 0; i < object->ChildCount(); ++i) SetLayerRecursively(object->GetChild(i), layer);
}

std::array<glm::vec3, 4> ExtendClass::GetWorldCorners(engine::RectTransform* rect) {
    if (!rect) return {};
    return rect->GetWorldCorners();
}

void ExtendClass::SetSize(engine::RectTransform* rect, std::optional<float> x, std::optional<float> y) {
    if (!rect) return;
    if (x) rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, *x);
    if (y) rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, *y);
}

// At alpha 0 the group also stops taking input, so an invisible panel does not catch clicks.
void ExtendClass::AutoSet(engine::CanvasGroup* canvasGroup, float alpha) {
    Set(canvasGroup, alpha, alpha > 0, alpha > 0);
}

void ExtendClass::Set(engine::CanvasGroup* canvasGroup, float alpha, bool interactable, bool blockRaycast) {
    if (!canvasGroup) return;
    canvasGroup->SetAlpha(alpha);
    canvasGroup->SetInteractable(interactable);
    canvasGroup->SetBlocksRaycasts(blockRaycast);
}

glm::vec3 ExtendClass::CalculateCenter(const std::vector<glm::vec3>& points) {
    // Without this the division below would be by zero.
    if (points.empty()) return glm::vec3(0.f);
    glm::vec3 sum(0.f);
    for (const auto& p : points) sum += p;
    return sum / static_cast<float>(points.size());
}

std::string ExtendClass::UpperFirstChar(std::string_view text) {
    std::string out(text);
    // The explicit range test does not depend on the locale and leaves the lead byte of a
    // multi-byte UTF-8 character alone.
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

bool ExtendClass::IsValidEmail(std::string_view text) {
    size_t at = text.rfind('@');
    if (at == std::string_view::npos || at == 0 || at + 1 >= text.size()) return false;
    std::string_view local = text.substr(0, at);
    std::string_view domain = text.substr(at + 1);
    bool localOk = IsDotAtom(local) || IsQuotedLocal(local);
    bool domainOk = IsDotAtom(domain) || IsDomainLiteral(domain);
    return localOk && domainOk;
}

engine::RectTransform* ExtendClass::RectOf(const engine::GameObject* object) {
    return object ? engine::RectTransform::Of(object) : nullptr;
}

std::string ExtendClass::MissingChildMessage(const engine::Transform* transform, std::string_view path) {
    std::string parent = transform ? transform->GetGameObject()->Name() : "(none)";
    return "No child at \"" + std::string(path) + "\" under " + parent + ".";
}

// A null button or an empty action is ignored without a log.
void ExtendClass::AddListener(engine::Button* button, const engine::Component* /*component*/,
                              std::function<void()> action) {
    if (!button || !action) return;
    button->onClick().AddListener(engine::Delegate<void()>(std::move(action)));
}

}  // namespace core
