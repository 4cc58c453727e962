/*
 * Changes a list-like collection and checks which notifications it sends, with which index and
 * value, and in what order. The fixture turns add, remove, count and reset events into text lines,
 * so a whole sequence can be compared at once along with the remaining contents. An element event
 * comes before the count event that belongs to it, and the count is reported only when it differs.
 * A separate test lets a handler destroy the collection in the middle of an Add.
 */
#include "platform/engine/rx/ReactiveCollection.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/rx/CompositeDisposable.h"

namespace engine::rx {
namespace {

// Records every notification of a collection as one line of a log.
class ReactiveCollectionTest : public ::testing::Test {
protected:
    void SetUp() override { Restart(); }

    // A fresh collection holding a, b, c, with every notification after that logged.
    void Restart() {
        // Ends the previous round's subscriptions; the bag can be filled again afterwards. The
        // three Adds below run before anything subscribes, so the log starts out empty.
        subscriptions_.Dispose();
        items_ = ReactiveCollection<std::string>();
        log_.clear();
        items_.Add("a");
        items_.Add("b");
        items_.Add("c");
        items_.ObserveAdd()
            .Subscribe(
                [this](const auto& e) { log_.push_back("add " + std::to_string(e.Index) + " " + e.Value); })
            .AddTo(subscriptions_);
        items_.ObserveRemove()
            .Subscribe([this](const auto& e) {
                log_.push_back("remove " + std::to_string(e.Index) + " " + e.Value);
            })
            .AddTo(subscriptions_);
        items_.ObserveCountChanged()
            .Subscribe([this](const std::size_t& n) { log_.push_back("count " + std::to_string(n)); })
            .AddTo(subscriptions_);
        items_.ObserveReset()
            .Subscribe([this](const Unit&) { log_.push_back("reset"); })
            .AddTo(subscriptions_);
    }
    std::vector<std::string> Contents() const { return {items_.begin(), items_.end()}; }

    ReactiveCollection<std::string> items_;
    std::vector<std::string> log_;
    // Declared last and so destroyed first, which ends the handlers while the log they write to
    // still exists.
    CompositeDisposable subscriptions_;
};

TEST_F(ReactiveCollectionTest, ChangesReportIndexValueAndCount) {
    struct Case {
        const char* name;
        std::function<void(ReactiveCollection<std::string>&)> change;
        std::vector<std::string> log;
        std::vector<std::string> contents;
    };
    // Failed operations must leave an empty log as well as unchanged contents. Handlers get
    // positions as they stand for that change: adding to three items reports index 3, and removing
    // the middle one reports index 1.
    const std::vector<Case> cases = {
        {"add appends", [](auto& c) { c.Add("d"); }, {"add 3 d", "count 4"}, {"a", "b", "c", "d"}},
        {"remove at middle", [](auto& c) { c.RemoveAt(1); }, {"remove 1 b", "count 2"}, {"a", "c"}},
        {"remove by value takes the first equal",
         [](auto& c) {
             // Now "a" sits at 0 and 3. Remove takes index 0, which leaves b, c, a.
             c.Add("a");
             EXPECT_TRUE(c.Remove("a"));
         },
         {"add 3 a", "count 4", "remove 0 a", "count 3"},
         {"b", "c", "a"}},
        {"remove of a missing value", [](auto& c) { EXPECT_FALSE(c.Remove("z")); }, {}, {"a", "b", "c"}},
        {"remove at out of range",
         [](auto& c) { EXPECT_THROW(c.RemoveAt(3), std::out_of_range); },
         {},
         {"a", "b", "c"}},
        {"clear", [](auto& c) { c.Clear(); }, {"reset", "count 0"}, {}},
        {"clear when empty",
         [](auto& c) {
             c.Clear();
             // Clearing an empty collection still sends a reset, but no count, since it was 0
             // already.
             c.Clear();
         },
         {"reset", "count 0", "reset"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        c.change(items_);
        EXPECT_EQ(log_, c.log);
        EXPECT_EQ(Contents(), c.contents);
        EXPECT_EQ(items_.Count(), c.contents.size());
    }
}

TEST_F(ReactiveCollectionTest, IndexingIsChecked) {
    EXPECT_EQ(items_[2], "c");
    // Index 3 is one past the last of three items and must throw rather than read beyond the end.
    EXPECT_THROW(items_[3], std::out_of_range);
}

TEST_F(ReactiveCollectionTest, CountObserversHearOnlyChanges) {
    std::vector<std::size_t> counts;
    Subscription s =
        items_.ObserveCountChanged().Subscribe([&](const std::size_t& n) { counts.push_back(n); });
    // Unlike a property, the count stream gives a new subscriber no current value.
    EXPECT_TRUE(counts.empty());
    items_.RemoveAt(0);
    EXPECT_EQ(counts, (std::vector<std::size_t>{2}));
}

TEST(ReactiveCollectionLifetimeTest, HandlerDestroyingTheCollectionIsSafe) {
    auto stack = std::make_unique<ReactiveCollection<int>>();
    int countCalls = 0;
    // The handler frees the collection while its Add is still running. The count notification that
    // would come next must be dropped, which the zero call count confirms.
    Subscription onAdd =
        stack->ObserveAdd().Subscribe([&](const CollectionAddEvent<int>&) { stack.reset(); });
    Subscription onCount = stack->ObserveCountChanged().Subscribe([&](const std::size_t&) { ++countCalls; });
    stack->Add(1);
    EXPECT_EQ(countCalls, 0);
    // Both handles now refer to a collection that is gone, and disposing them must still work.
    onAdd.Dispose();
    onCount.Dispose();
}

}  // namespace
}  // namespace engine::rx
