/*
 * Pushes values through observable pipelines and compares what arrives at the far end. Sources are
 * either a Subject, which emits only when told to, or a ReactiveProperty, which also hands its
 * current value to a new subscriber, so expected lists differ by that first value. Single-source
 * operators come first, then Merge and CombineLatest. Each test keeps the returned Subscription in
 * a local, because the handle controls how long the handler stays attached, and several tests
 * check that disposing it detaches from the sources too.
 */
#include "platform/engine/rx/Observable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/rx/CombineLatest.h"
#include "platform/engine/rx/Merge.h"
#include "platform/engine/rx/ReactiveProperty.h"
#include "platform/engine/rx/Subject.h"

namespace engine::rx {
namespace {

// Collects values and counts completions. The observer captures this, so a Recorder must stay in
// place and outlive its subscription; the tests declare it before the Subscription, which is
// therefore destroyed first.
template <class T>
struct Recorder {
    std::vector<T> values;
    int completed = 0;
    Observer<T> Observe() {
        return Observer<T>{[this](const T& v) { values.push_back(v); }, [this] { ++completed; }};
    }
};

TEST(ObservableTest, SingleSourceOperatorsOnASubject) {
    struct Case {
        const char* name;
        std::function<Observable<int>(Observable<int>)> op;
        std::vector<int> input;
        std::vector<int> expected;
    };
    // Each row holds a function from observable to observable, so the loop can build a new
    // pipeline on a new subject and no operator state leaks between rows.
    const std::vector<Case> cases = {
        {"Skip(2)", [](Observable<int> o) { return o.Skip(2); }, {1, 2, 3, 4}, {3, 4}},
        {"Skip(0)", [](Observable<int> o) { return o.Skip(0); }, {1, 2}, {1, 2}},
        {"Where",
         [](Observable<int> o) { return o.Where([](int v) { return v % 2 == 0; }); },
         {1, 2, 3, 4},
         {2, 4}},
        {"Select",
         [](Observable<int> o) { return o.Select([](int v) { return v * 10; }); },
         {1, 2},
         {10, 20}},
        {"DistinctUntilChanged",
         [](Observable<int> o) { return o.DistinctUntilChanged(); },
         {1, 1, 2, 2, 1, 1},
         {1, 2, 1}},
        {"chain",
         [](Observable<int> o) {
             // The order matters. From 5, 5, -1, 6, 6, 7 the filter leaves 5, 5, 6, 6, 7, the
             // duplicates shrink to 5, 6, 7, and the skip drops 5.
             return o.Where([](int v) { return v > 0; }).DistinctUntilChanged().Skip(1);
         },
         {5, 5, -1, 6, 6, 7},
         {6, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Subject<int> subject;
        Recorder<int> rec;
        Subscription s = c.op(subject.AsObservable()).Subscribe(rec.Observe());
        for (int v : c.input) subject.OnNext(v);
        // Completion has to travel through the operator under test and arrive exactly once, even
        // when values were filtered out.
        subject.OnCompleted();
        EXPECT_EQ(rec.values, c.expected);
        EXPECT_EQ(rec.completed, 1);
    }
}

TEST(ObservableTest, SkipOneOnAPropertyDropsTheImmediateValue) {
    ReactiveProperty<int> property(1);
    Recorder<int> rec;
    // Subscribing emits the current 1 synchronously, and that is the one value Skip uses up,
    // leaving only later changes.
    Subscription s = property.AsObservable().Skip(1).Subscribe(rec.Observe());
    EXPECT_TRUE(rec.values.empty());
    property.SetValue(2);
    EXPECT_EQ(rec.values, (std::vector<int>{2}));
}

TEST(ObservableTest, OperatorStateBelongsToEachSubscription) {
    ReactiveProperty<int> property(1);
    // One observable is subscribed to twice. If the skip count lived in the observable rather than
    // in each subscription, it would already be spent and the late recorder would also see 2.
    Observable<int> changes = property.AsObservable().Skip(1);
    Recorder<int> early, late;
    Subscription a = changes.Subscribe(early.Observe());
    property.SetValue(2);
    Subscription b = changes.Subscribe(late.Observe());  // skips its own immediate 2
    property.SetValue(3);
    EXPECT_EQ(early.values, (std::vector<int>{2, 3}));
    EXPECT_EQ(late.values, (std::vector<int>{3}));
}

TEST(ObservableTest, PairwiseStartsWithTheSecondValue) {
    ReactiveProperty<int> level(1);
    Recorder<Pair<int>> rec;
    // The immediate 1 only becomes the left half of the first pair. Setting 2 then yields {1, 2},
    // and 5 yields {2, 5}, so neighbouring pairs share a value.
    Subscription s = level.AsObservable().Pairwise().Subscribe(rec.Observe());
    EXPECT_TRUE(rec.values.empty());
    level.SetValue(2);
    level.SetValue(5);
    EXPECT_EQ(rec.values, (std::vector<Pair<int>>{{1, 2}, {2, 5}}));
}

TEST(ObservableTest, DisposedDerivedSubscriptionStops) {
    Subject<int> subject;
    Recorder<std::string> rec;
    Subscription s =
        subject.AsObservable().Select([](int v) { return std::to_string(v); }).Subscribe(rec.Observe());
    subject.OnNext(1);
    s.Dispose();
    subject.OnNext(2);
    EXPECT_EQ(rec.values, (std::vector<std::string>{"1"}));
    // Disposing the derived handle must also release the subscription that Select holds on the
    // subject.
    EXPECT_FALSE(subject.HasObservers());
}

TEST(ObservableTest, DefaultObservableNeverEmits) {
    Recorder<int> rec;
    // With no source behind it, subscribing returns an empty handle and calls nothing.
    Subscription s = Observable<int>().Subscribe(rec.Observe());
    EXPECT_FALSE(s);
    EXPECT_TRUE(rec.values.empty());
}

TEST(MergeTest, InterleavesSourcesAndCompletesWhenAllHave) {
    Subject<int> a, b, c;
    Recorder<int> rec;
    Subscription s = Merge(a.AsObservable(), b.AsObservable(), c.AsObservable()).Subscribe(rec.Observe());
    a.OnNext(1);
    b.OnNext(2);
    c.OnNext(3);
    a.OnNext(4);
    a.OnCompleted();
    b.OnCompleted();
    // Two of three sources have ended; completing here would cut off anything the third might
    // still send.
    EXPECT_EQ(rec.completed, 0);
    c.OnCompleted();
    EXPECT_EQ(rec.values, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(rec.completed, 1);
}

TEST(MergeTest, OneHandlerStateServesEverySourceAndDisposeDetachesAll) {
    Subject<int> a, b;
    int calls = 0;
    // The handler keeps its own mutable counter. With a separate copy per source, the calls would
    // count 1, 1, 2 and end at 2; one shared handler ends at 3.
    Subscription s =
        Merge(a.AsObservable(), b.AsObservable()).Subscribe([count = 0, &calls](const int&) mutable {
            calls = ++count;
        });
    a.OnNext(1);
    b.OnNext(1);
    a.OnNext(1);
    EXPECT_EQ(calls, 3);
    s.Dispose();
    EXPECT_FALSE(a.HasObservers());
    EXPECT_FALSE(b.HasObservers());
}

TEST(CombineLatestTest, WaitsForBothThenEmitsOnEitherChange) {
    Subject<int> level;
    Subject<std::string> name;
    Recorder<std::string> rec;
    Subscription s =
        CombineLatest(level.AsObservable(), name.AsObservable(), [](int l, const std::string& n) {
            return n + std::to_string(l);
        }).Subscribe(rec.Observe());
    // Nothing can be combined until the name arrives. Only the latest level is kept, so the first
    // result is "cat2" and the 1 is lost.
    level.OnNext(1);
    level.OnNext(2);
    EXPECT_TRUE(rec.values.empty());
    name.OnNext("cat");
    level.OnNext(3);
    name.OnNext("dog");
    EXPECT_EQ(rec.values, (std::vector<std::string>{"cat2", "cat3", "dog3"}));
}

TEST(CombineLatestTest, PropertiesCombineAtOnceAndFollowEveryChange) {
    // Both properties emit while subscribing, but the first has no partner yet, so a single {1,
    // 35} comes out rather than two results.
    ReactiveProperty<int> level(1), exp(35);
    Recorder<std::pair<int, int>> rec;
    Subscription s = CombineLatest(level.AsObservable(), exp.AsObservable(), [](int l, int e) {
                         return std::make_pair(l, e);
                     }).Subscribe(rec.Observe());
    exp.SetValue(25);
    level.SetValue(2);
    EXPECT_EQ(rec.values, (std::vector<std::pair<int, int>>{{1, 35}, {1, 25}, {2, 25}}));
}

TEST(CombineLatestTest, ThreeSourcesCompleteWhenAllHaveAndDisposeDetachesAll) {
    Subject<int> a, b, c;
    Recorder<int> rec;
    Subscription s =
        CombineLatest(a.AsObservable(), b.AsObservable(), c.AsObservable(), [](int x, int y, int z) {
            return x * 100 + y * 10 + z;
        }).Subscribe(rec.Observe());
    a.OnNext(1);
    b.OnNext(2);
    c.OnNext(3);
    b.OnNext(4);
    // A completed source keeps contributing its last value: with x = 1 and y = 4 held, the later 5
    // gives 100 + 40 + 5 = 145.
    a.OnCompleted();
    b.OnCompleted();
    c.OnNext(5);
    EXPECT_EQ(rec.completed, 0);
    c.OnCompleted();
    EXPECT_EQ(rec.values, (std::vector<int>{123, 143, 145}));
    EXPECT_EQ(rec.completed, 1);

    // Here the subscription is disposed before any source has emitted, so detaching must not
    // depend on having produced a result.
    Subject<int> d, e, f;
    Subscription t = CombineLatest(d.AsObservable(), e.AsObservable(), f.AsObservable(), [](int, int, int) {
                         return 0;
                     }).Subscribe([](const int&) {});
    t.Dispose();
    EXPECT_FALSE(d.HasObservers() || e.HasObservers() || f.HasObservers());
}

TEST(CombineLatestTest, HandlerMayDisposeTheCombinedSubscription) {
    ReactiveProperty<int> a(1), b(2);
    // Declared ahead of the assignment because the handler captures it by reference. The immediate
    // call with 1 + 2 = 3 runs before the handle is assigned, so the v > 3 test puts off disposing
    // until 5 + 2 = 7. The later change of b is then unheard.
    Subscription s;
    std::vector<int> seen;
    s = CombineLatest(a.AsObservable(), b.AsObservable(), [](int x, int y) {
            return x + y;
        }).Subscribe([&](const int& v) {
        seen.push_back(v);
        if (v > 3) s.Dispose();
    });
    a.SetValue(5);
    b.SetValue(6);
    EXPECT_EQ(seen, (std::vector<int>{3, 7}));
}

}  // namespace
}  // namespace engine::rx
