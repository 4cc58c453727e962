/*
 * Exercises the basic event source: handlers are called in the order they subscribed, until they
 * are disposed or the stream completes. Most of the tests change the set of handlers, or destroy
 * the subject itself, from inside a running notification. The log of handler names and values
 * shows who was called and in what order. A subject hands no earlier value to a new subscriber,
 * only a completion that has already happened.
 */
#include "platform/engine/rx/Subject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::rx {
namespace {

class SubjectTest : public ::testing::Test {
protected:
    Subject<int> subject_;
    std::vector<std::string> log_;
    std::function<void(const int&)> Record(const std::string& who) {
        // The name is copied because the parameter is gone once Record returns, while the handler
        // lives on.
        return [this, who](const int& v) { log_.push_back(who + std::to_string(v)); };
    }
};

TEST_F(SubjectTest, NotifiesInSubscriptionOrderUntilDisposed) {
    Subscription a = subject_.Subscribe(Record("a"));
    Subscription b = subject_.Subscribe(Record("b"));
    subject_.OnNext(1);
    a.Dispose();
    subject_.OnNext(2);
    EXPECT_EQ(log_, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_TRUE(subject_.HasObservers());
    b.Dispose();
    EXPECT_FALSE(subject_.HasObservers());
}

TEST_F(SubjectTest, HandlerMayDisposeItselfOrALaterHandler) {
    // Declared first so that the handler can refer to both. During the first value it removes
    // itself and "later", whose turn has not yet come; "other" must still be called although two
    // entries before it have just gone.
    Subscription self, later;
    self = subject_.Subscribe([&](const int& v) {
        log_.push_back("self" + std::to_string(v));
        self.Dispose();
        later.Dispose();
    });
    later = subject_.Subscribe(Record("later"));
    Subscription other = subject_.Subscribe(Record("other"));
    subject_.OnNext(1);
    subject_.OnNext(2);
    EXPECT_EQ(log_, (std::vector<std::string>{"self1", "other1", "other2"}));
}

TEST_F(SubjectTest, HandlerSubscribedDuringNotificationStartsWithTheNextOne) {
    Subscription added;
    Subscription first = subject_.Subscribe([&](const int& v) {
        log_.push_back("first" + std::to_string(v));
        // The check on the empty handle limits this to one subscription. The new handler misses
        // the 1 being delivered and starts with 2.
        if (!added) added = subject_.Subscribe(Record("added"));
    });
    subject_.OnNext(1);
    subject_.OnNext(2);
    EXPECT_EQ(log_, (std::vector<std::string>{"first1", "first2", "added2"}));
}

TEST_F(SubjectTest, CompletionEndsTheStreamAndReachesLateSubscribers) {
    int completed = 0;
    Subscription s = subject_.Subscribe(Record("a"), [&] { ++completed; });
    subject_.OnCompleted();
    // After completion, further values and a second completion are ignored, so the counter stays
    // at 1 and the log stays empty.
    subject_.OnNext(1);
    subject_.OnCompleted();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(subject_.HasObservers());

    // Subscribing to a finished stream runs the completion callback at once, raising the counter
    // to 2.
    Subscription late = subject_.AsObservable().Subscribe(Record("late"), [&] { ++completed; });
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(log_.empty());
}

TEST(SubjectLifetimeTest, SourceDestroyedBeforeItsSubscriptions) {
    std::vector<int> seen;
    auto subject = std::make_unique<Subject<int>>();
    Observable<int> observable = subject->AsObservable();
    Subscription s = observable.Subscribe([&](const int& v) { seen.push_back(v); });
    subject.reset();
    s.Dispose();  // nothing left to detach from
    // Subscribing through an observable whose subject is gone yields an empty handle instead of an
    // error.
    Subscription late = observable.Subscribe([&](const int& v) { seen.push_back(v); });
    EXPECT_FALSE(late);
    EXPECT_TRUE(seen.empty());
}

TEST(SubjectLifetimeTest, HandlerDestroyingTheSubjectStopsTheNotification) {
    std::vector<std::string> log;
    auto subject = std::make_unique<Subject<int>>();
    Subscription killer = subject->Subscribe([&](const int&) {
        log.push_back("killer");
        // Destroys the subject while its OnNext is still looping. The loop must notice and stop,
        // so "after" is not called although it was subscribed.
        subject.reset();
    });
    Subscription after = subject->Subscribe([&](const int&) { log.push_back("after"); });
    subject->OnNext(1);
    EXPECT_EQ(log, (std::vector<std::string>{"killer"}));
}

TEST(SubjectLifetimeTest, LaterHandlersSeeTheValueAsSentEvenIfItsOriginChanges) {
    Subject<std::string> subject;
    std::string origin = "first";
    std::vector<std::string> seen;
    Subscription a = subject.Subscribe([&](const std::string& v) {
        seen.push_back(v);
        origin = "changed";
    });
    Subscription b = subject.Subscribe([&](const std::string& v) { seen.push_back(v); });
    // Passes the very string that the first handler overwrites. The second handler must still get
    // "first", so delivery cannot simply pass on a reference to the caller's object.
    subject.OnNext(origin);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "first"}));
}

}  // namespace
}  // namespace engine::rx
