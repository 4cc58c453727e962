/*
 * Tests a value holder that calls a new subscriber at once with its current value and afterwards
 * on each real change. The typed fixture runs one scenario over several value types, using two
 * distinct samples per type. The remaining tests cover handlers that set values or dispose
 * subscriptions while being called, and what happens to observers when the property is replaced or
 * destroyed. A read-only view is checked to follow its property.
 */
#include "platform/engine/rx/ReactiveProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::rx {
namespace {

enum class Mood { Calm, Happy, Sleepy };

// Two distinct values per type the game stores in properties.
template <class T>
struct Values;
// The primary template is only declared, so adding a type to the list without giving it samples
// fails to compile.
template <>
struct Values<bool> {
    static bool A() { return false; }
    static bool B() { return true; }
};
template <>
struct Values<int> {
    static int A() { return 3; }
    static int B() { return -7; }
};
template <>
struct Values<float> {
    // Both floats are exact in binary, so the equality checks involve no rounding.
    static float A() { return 0.5f; }
    static float B() { return 0.25f; }
};
template <>
struct Values<Mood> {
    static Mood A() { return Mood::Happy; }
    static Mood B() { return Mood::Sleepy; }
};
template <>
struct Values<std::string> {
    static std::string A() { return "Mainroom"; }
    static std::string B() { return "Bedroom"; }
};
template <>
struct Values<std::shared_ptr<int>> {
    // Identity, not content, decides: both point at 1.
    static std::shared_ptr<int> A() {
        // Static, so each call returns the same pointer. A new allocation per call would compare
        // unequal, and setting A() again would count as a change.
        static auto p = std::make_shared<int>(1);
        return p;
    }
    static std::shared_ptr<int> B() {
        static auto p = std::make_shared<int>(1);
        return p;
    }
};

template <class T>
class ReactivePropertyTypedTest : public ::testing::Test {
protected:
    ReactiveProperty<T> property_{Values<T>::A()};
    std::vector<T> seen_;
    // The handler captures the fixture, so the caller must let the handle go before the fixture is
    // destroyed; a local in the test body does that.
    Subscription Watch() {
        return property_.Subscribe([this](const T& v) { seen_.push_back(v); });
    }
};

using PropertyTypes = ::testing::Types<bool, int, float, Mood, std::string, std::shared_ptr<int>>;
TYPED_TEST_SUITE(ReactivePropertyTypedTest, PropertyTypes);

TYPED_TEST(ReactivePropertyTypedTest, NotifiesAtSubscriptionAndOnlyOnRealChangesUnlessForced) {
    const TypeParam a = Values<TypeParam>::A();
    const TypeParam b = Values<TypeParam>::B();
    // The immediate call records a, the first change records b, and the forced set records b
    // again. The two equal sets add nothing, giving {a, b, b}.
    Subscription s = this->Watch();
    this->property_.SetValue(a);  // equal: silent
    this->property_.SetValue(b);
    this->property_.SetValue(b);  // equal: silent
    this->property_.SetValueAndForceNotify(b);
    EXPECT_EQ(this->seen_, (std::vector<TypeParam>{a, b, b}));
    EXPECT_EQ(this->property_.Value(), b);

    s.Dispose();
    // The value still changes after disposal; only the handler no longer hears of it, so the count
    // stays at 3.
    this->property_.SetValue(a);
    EXPECT_EQ(this->seen_.size(), 3u);
    EXPECT_EQ(this->property_.Value(), a);
}

TEST(ReactivePropertyTest, DefaultConstructedHoldsTheDefaultValue) {
    ReactiveProperty<std::shared_ptr<int>> pointer;
    ReactiveProperty<int> number;
    EXPECT_EQ(pointer.Value(), nullptr);
    EXPECT_EQ(number.Value(), 0);
}

TEST(ReactivePropertyTest, ValueSetDuringTheImmediateCallReachesTheNewSubscriber) {
    ReactiveProperty<int> property(1);
    std::vector<int> seen;
    Subscription s = property.Subscribe([&](const int& v) {
        seen.push_back(v);
        // Runs inside the immediate call, before Subscribe has returned. The new subscriber must
        // already be listening or the 2 would be lost, and the check for 1 stops further nesting.
        if (v == 1) property.SetValue(2);
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(ReactivePropertyTest, HandlerDisposingItselfAndOthersDuringNotification) {
    ReactiveProperty<int> property(0);
    std::vector<std::string> log;
    // Both handles exist before the handlers that capture them. The immediate calls carry 0, so
    // nothing is disposed until 1 arrives; then the first handler removes the second before its
    // turn, and "second1" is missing from the log.
    Subscription first, second;
    first = property.Subscribe([&](const int& v) {
        log.push_back("first" + std::to_string(v));
        if (v == 1) {
            first.Dispose();
            second.Dispose();
        }
    });
    second = property.Subscribe([&](const int& v) { log.push_back("second" + std::to_string(v)); });
    property.SetValue(1);
    property.SetValue(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first0", "second0", "first1"}));
}

TEST(ReactivePropertyTest, ReplacingThePropertySilencesTheOldObservers) {
    ReactiveProperty<int> coin(5);
    std::vector<int> seen;
    Subscription s = coin.Subscribe([&](const int& v) { seen.push_back(v); });
    // Assignment brings in the new value without telling the old observers: they hear neither the
    // 9 nor the later 10.
    coin = ReactiveProperty<int>(9);
    coin.SetValue(10);
    EXPECT_EQ(seen, (std::vector<int>{5}));
    EXPECT_EQ(coin.Value(), 10);
}

TEST(ReactivePropertyTest, ObservableOutlivingThePropertyIsSafe) {
    auto property = std::make_unique<ReactiveProperty<int>>(1);
    Observable<int> observable = property->AsObservable();
    std::vector<int> seen;
    Subscription s = observable.Subscribe([&](const int& v) { seen.push_back(v); });
    // The observable does not keep the property alive. Disposing the earlier handle does nothing
    // harmful, and a late subscription gets an empty handle and no value.
    property.reset();
    s.Dispose();
    Subscription late = observable.Subscribe([&](const int& v) { seen.push_back(v); });
    EXPECT_FALSE(late);
    EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST(ReactivePropertyTest, ReadOnlyViewFollowsTheProperty) {
    ReactiveProperty<std::string> language("English");
    // The view is not a snapshot: it reports the value set after it was made and passes on the
    // change.
    ReadOnlyReactiveProperty<std::string> view = language.AsReadOnly();
    std::vector<std::string> seen;
    Subscription s = view.Subscribe([&](const std::string& v) { seen.push_back(v); });
    language.SetValue("Korean");
    EXPECT_EQ(view.Value(), "Korean");
    EXPECT_EQ(seen, (std::vector<std::string>{"English", "Korean"}));
}

}  // namespace
}  // namespace engine::rx
