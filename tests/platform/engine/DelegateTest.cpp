/*
 * Checks that delegates compare by what they are bound to, and that Event uses this equality to
 * refuse duplicates and to remove a handler by value, even while it is invoking.
 */
#include <gtest/gtest.h>

#include "platform/engine/Event.h"

using namespace engine;

namespace {

struct Target {
    int hits = 0;
    void Hit() { ++hits; }
    void Other() { hits += 100; }
};
int g_free = 0;
void FreeHit() { ++g_free; }

TEST(DelegateTest, SameObjectAndMethodCompareEqual) {
    Target a, b;
    EXPECT_EQ(Delegate<void()>(&a, &Target::Hit), Delegate<void()>(&a, &Target::Hit));
    EXPECT_NE(Delegate<void()>(&a, &Target::Hit), Delegate<void()>(&b, &Target::Hit));
    EXPECT_NE(Delegate<void()>(&a, &Target::Hit), Delegate<void()>(&a, &Target::Other));
    EXPECT_EQ(Delegate<void()>(&FreeHit), Delegate<void()>(&FreeHit));
}

TEST(DelegateTest, LambdaIsEqualOnlyToItsCopies) {
    Delegate<void()> d([] {});
    Delegate<void()> copy = d;
    EXPECT_EQ(d, copy);
    // Both lambdas have the same empty body, yet only a copy of d equals d.
    EXPECT_NE(d, Delegate<void()>([] {}));
}

TEST(EventTest, AddUniqueKeepsOneRegistrationAndRemoveByValueWorks) {
    Target t;
    Event<> e;
    e.AddUnique({&t, &Target::Hit});
    e.AddUnique({&t, &Target::Hit});
    e.Invoke();
    EXPECT_EQ(t.hits, 1);
    EXPECT_TRUE(e.Remove({&t, &Target::Hit}));
    e.Invoke();
    EXPECT_EQ(t.hits, 1);
}

TEST(EventTest, HandlerMayRemoveItselfDuringInvoke) {
    Event<> e;
    int calls = 0;
    // Declared before the lambda and captured by reference, because the handler needs the finished
    // delegate to remove itself.
    Delegate<void()> self;
    self = Delegate<void()>([&] {
        ++calls;
        e.Remove(self);
    });
    e.Add(self);
    e.Add(Delegate<void()>([&] { ++calls; }));
    e.Invoke();
    e.Invoke();
    // The first Invoke runs both handlers and the second only the one that stayed: 2 + 1 = 3.
    EXPECT_EQ(calls, 3);
}

}  // namespace
