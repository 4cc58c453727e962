/*
 * Checks that a subscription handle runs its disposer exactly once, however the handle ends, and
 * that ownership can be handed to a bag or to an owner object. Handles are move-only in use:
 * moving or adding one elsewhere leaves the source empty. The bag tests cover reuse and disposal
 * from within itself. The AddTo tests then let source and owner end in either order and look at
 * which values still arrived.
 */
#include "platform/engine/rx/Subscription.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/rx/CompositeDisposable.h"
#include "platform/engine/rx/ReactiveProperty.h"
#include "platform/engine/rx/Subject.h"

namespace engine::rx {
namespace {

// Stands in for a component: runs its destroy callbacks when destroyed.
struct FakeOwner {
    std::vector<std::function<void()>> onDestroy;
    void AddOnDestroy(std::function<void()> callback) { onDestroy.push_back(std::move(callback)); }
    void Destroy() {
        // The list is moved out before any callback runs, so a callback that adds another or calls
        // Destroy again does not disturb the loop.
        auto callbacks = std::move(onDestroy);
        onDestroy.clear();
        for (auto& c : callbacks) c();
    }
};

TEST(SubscriptionTest, DisposesExactlyOnceWhicheverWayItEnds) {
    struct Case {
        const char* name;
        std::function<void(Subscription&)> end;
    };
    const std::vector<Case> cases = {
        {"dispose", [](Subscription& s) { s.Dispose(); }},
        {"dispose twice", [](Subscription& s) { s.Dispose(), s.Dispose(); }},
        {"move-assigned over", [](Subscription& s) { s = Subscription(); }},
        {"moved out and dropped", [](Subscription& s) { Subscription taken(std::move(s)); }},
        {"destroyed", [](Subscription&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int disposed = 0;
        {
            // The inner block matters: the handle is destroyed at its end, so the count afterwards
            // includes both the action and the destructor. The "destroyed" row relies on the
            // destructor alone.
            Subscription s([&] { ++disposed; });
            EXPECT_TRUE(s);
            c.end(s);
        }
        EXPECT_EQ(disposed, 1);
    }
}

TEST(SubscriptionTest, DisposerThatReachesItsHandleAgainRunsOnce) {
    int disposed = 0;
    Subscription* self = nullptr;
    Subscription s([&] {
        ++disposed;
        // Called while the outer Dispose is still running the disposer. The handle must already
        // count as empty, or this would recurse without end.
        self->Dispose();
    });
    self = &s;
    s.Dispose();
    EXPECT_EQ(disposed, 1);
    EXPECT_FALSE(s);
}

TEST(CompositeDisposableTest, DisposesAllAndStaysUsable) {
    int disposed = 0;
    CompositeDisposable bag;
    bag.Add(Subscription([&] { ++disposed; }));
    bag.Add(Subscription([&] { ++disposed; }));
    bag.Add(Subscription());  // empty handles are not kept
    EXPECT_EQ(bag.Count(), 2u);
    bag.Dispose();
    EXPECT_EQ(disposed, 2);
    EXPECT_TRUE(bag.Empty());

    // Disposing empties the bag but does not close it, so a later handle is kept until the next
    // Dispose.
    bag.Add(Subscription([&] { ++disposed; }));
    bag.Dispose();
    EXPECT_EQ(disposed, 3);
}

TEST(CompositeDisposableTest, DestructionDisposesAndReentrantDisposeIsSafe) {
    int disposed = 0;
    {
        CompositeDisposable bag;
        // Ending the first one disposes the bag again from inside its own Dispose.
        bag.Add(Subscription([&] {
            ++disposed;
            bag.Dispose();
        }));
        // Has to end once even though the bag is disposed again midway; together with the first
        // handle that makes 2.
        bag.Add(Subscription([&] { ++disposed; }));
    }
    EXPECT_EQ(disposed, 2);
}

class AddToTest : public ::testing::Test {
protected:
    // Starts at 1, which is why the property tests below expect a leading 1 from the immediate
    // call.
    ReactiveProperty<int> property_{1};
    std::vector<int> seen_;
    std::function<void(const int&)> Record() {
        return [this](const int& v) { seen_.push_back(v); };
    }
};

TEST_F(AddToTest, SubscriptionEndsWhenOwnerIsDestroyed) {
    FakeOwner owner;
    // The temporary handle passes its subscription to the owner, so the handler stays attached
    // after this statement.
    property_.Subscribe(Record()).AddTo(owner);
    property_.SetValue(2);
    owner.Destroy();
    property_.SetValue(3);
    EXPECT_EQ(seen_, (std::vector<int>{1, 2}));
}

TEST_F(AddToTest, OwnerThatDropsItsCallbacksStillEndsTheSubscription) {
    {
        // Destroy is not called here. Dropping the stored callback must itself end the
        // subscription, so the 2 is not seen.
        FakeOwner owner;
        property_.Subscribe(Record()).AddTo(owner);
    }
    property_.SetValue(2);
    EXPECT_EQ(seen_, (std::vector<int>{1}));
}

TEST_F(AddToTest, OwnerOutlivingTheSourceIsSafe) {
    FakeOwner owner;
    {
        Subject<int> subject;
        subject.Subscribe(Record()).AddTo(owner);
        subject.OnNext(7);
    }
    owner.Destroy();  // disposes against a source that is gone
    EXPECT_EQ(seen_, (std::vector<int>{7}));
}

TEST_F(AddToTest, AddToBagEndsWithTheBag) {
    Subscription s = property_.Subscribe(Record());
    {
        CompositeDisposable bag;
        s.AddTo(bag);
        // The bag has taken over and the local handle is empty, so the handler stops when the bag
        // goes out of scope, not when s does.
        EXPECT_FALSE(s);
    }
    property_.SetValue(2);
    EXPECT_EQ(seen_, (std::vector<int>{1}));
}

}  // namespace
}  // namespace engine::rx
