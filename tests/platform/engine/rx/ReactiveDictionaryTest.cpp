/*
 * Changes a keyed collection and checks the notifications, the contents and the lookups. The
 * fixture logs add, replace, remove, count and reset events as text, and a table of changes
 * compares each log with the entries left behind. Writing through the index operator adds or
 * replaces depending on whether the key exists, while reading through it must have no effect. The
 * last test puts a filter on the replace stream to follow a single key.
 */
#include "platform/engine/rx/ReactiveDictionary.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/rx/CompositeDisposable.h"

namespace engine::rx {
namespace {

enum class Category { Bed, Lamp, Rug };

std::string Name(Category c) {
    switch (c) {
        case Category::Bed:
            return "bed";
        case Category::Lamp:
            return "lamp";
        case Category::Rug:
            return "rug";
    }
    // Reached only by a value outside the three enumerators. Leaving out a default label lets the
    // compiler warn when a new enumerator has no case.
    return "?";
}

// A room's saved items (Bed: "oak", Lamp: "moon") with every later notification logged.
class ReactiveDictionaryTest : public ::testing::Test {
protected:
    using Dict = ReactiveDictionary<Category, std::string>;

    void SetUp() override { Restart(); }

    void Restart() {
        // Subscriptions are ended before the dictionary is replaced and attached again only after
        // both starting entries are in, so those two adds do not show up in any expected log.
        subscriptions_.Dispose();
        items_ = Dict();
        log_.clear();
        items_.Add(Category::Bed, "oak");
        items_.Add(Category::Lamp, "moon");
        items_.ObserveAdd()
            .Subscribe([this](const auto& e) { log_.push_back("add " + Name(e.Key) + " " + e.Value); })
            .AddTo(subscriptions_);
        items_.ObserveReplace()
            .Subscribe([this](const auto& e) {
                log_.push_back("replace " + Name(e.Key) + " " + e.OldValue + "->" + e.NewValue);
            })
            .AddTo(subscriptions_);
        items_.ObserveRemove()
            .Subscribe([this](const auto& e) { log_.push_back("remove " + Name(e.Key) + " " + e.Value); })
            .AddTo(subscriptions_);
        items_.ObserveCountChanged()
            .Subscribe([this](const std::size_t& n) { log_.push_back("count " + std::to_string(n)); })
            .AddTo(subscriptions_);
        items_.ObserveReset()
            .Subscribe([this](const Unit&) { log_.push_back("reset"); })
            .AddTo(subscriptions_);
    }
    // Comparison follows iteration order. The cases list Bed, Lamp, Rug, which here is both the
    // enumerator order and the order of insertion.
    std::vector<std::pair<Category, std::string>> Contents() const { return {items_.begin(), items_.end()}; }

    Dict items_;
    std::vector<std::string> log_;
    // As the last member it is destroyed first, so the handlers are gone before the log and the
    // dictionary.
    CompositeDisposable subscriptions_;
};

TEST_F(ReactiveDictionaryTest, ChangesAreReported) {
    using C = Category;
    struct Case {
        const char* name;
        std::function<void(Dict&)> change;
        std::vector<std::string> log;
        std::vector<std::pair<C, std::string>> contents;
    };
    // A replace sends no count because the size stays the same, and it is sent even when the new
    // value equals the old one, unlike a property, which stays silent. A new key set by index logs
    // exactly what Add logs. In the case that removes by the stored key, the argument lives inside
    // the entry being erased, yet the event must still carry "bed" and "oak".
    const std::vector<Case> cases = {
        {"add",
         [](Dict& d) { d.Add(C::Rug, "wool"); },
         {"add rug wool", "count 3"},
         {{C::Bed, "oak"}, {C::Lamp, "moon"}, {C::Rug, "wool"}}},
        {"duplicate add throws and changes nothing",
         [](Dict& d) { EXPECT_THROW(d.Add(C::Bed, "pine"), std::invalid_argument); },
         {},
         {{C::Bed, "oak"}, {C::Lamp, "moon"}}},
        {"index set replaces",
         [](Dict& d) { d[C::Bed] = "pine"; },
         {"replace bed oak->pine"},
         {{C::Bed, "pine"}, {C::Lamp, "moon"}}},
        {"index set of an equal value still replaces",
         [](Dict& d) { d[C::Lamp] = "moon"; },
         {"replace lamp moon->moon"},
         {{C::Bed, "oak"}, {C::Lamp, "moon"}}},
        {"index set of a new key adds",
         [](Dict& d) { d[C::Rug] = "wool"; },
         {"add rug wool", "count 3"},
         {{C::Bed, "oak"}, {C::Lamp, "moon"}, {C::Rug, "wool"}}},
        {"remove",
         [](Dict& d) { EXPECT_TRUE(d.Remove(C::Bed)); },
         {"remove bed oak", "count 1"},
         {{C::Lamp, "moon"}}},
        {"remove of a missing key",
         [](Dict& d) { EXPECT_FALSE(d.Remove(C::Rug)); },
         {},
         {{C::Bed, "oak"}, {C::Lamp, "moon"}}},
        {"remove by the stored key itself",
         [](Dict& d) { d.Remove(d.begin()->first); },
         {"remove bed oak", "count 1"},
         {{C::Lamp, "moon"}}},
        {"clear", [](Dict& d) { d.Clear(); }, {"reset", "count 0"}, {}},
        {"clear when empty",
         [](Dict& d) {
             d.Clear();
             // The second call finds nothing to remove: it repeats the reset but not the count.
             d.Clear();
         },
         {"reset", "count 0", "reset"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the same two entries, so the rows do not depend on one
        // another.
        Restart();
        c.change(items_);
        EXPECT_EQ(log_, c.log);
        EXPECT_EQ(Contents(), c.contents);
        EXPECT_EQ(items_.Count(), c.contents.size());
    }
}

TEST_F(ReactiveDictionaryTest, Lookups) {
    // The starting text differs from every stored value, so the first lookup must really write to
    // it.
    std::string value = "untouched";
    EXPECT_TRUE(items_.TryGetValue(Category::Lamp, value));
    EXPECT_EQ(value, "moon");
    // A failed lookup leaves the output alone, so it still holds "moon" from the call above.
    EXPECT_FALSE(items_.TryGetValue(Category::Rug, value));
    EXPECT_EQ(value, "moon");

    EXPECT_TRUE(items_.ContainsKey(Category::Bed));
    EXPECT_FALSE(items_.ContainsKey(Category::Rug));

    // The const reference selects the read-only index operator, which throws for a missing key
    // because it cannot insert one.
    const Dict& view = items_;
    EXPECT_EQ(view[Category::Bed], "oak");
    EXPECT_THROW(view[Category::Rug], std::out_of_range);
    // On a non-const dictionary the same index syntax also serves assignment, so a plain read must
    // not be taken for a write. The empty log at the end shows that no replace was sent.
    const std::string& read = items_[Category::Lamp];
    EXPECT_EQ(read, "moon");
    EXPECT_FALSE(items_.ContainsKey(Category::Rug));  // reading never inserts
    EXPECT_TRUE(log_.empty());
}

TEST_F(ReactiveDictionaryTest, FilteredReplaceFollowsOneKey) {
    std::vector<std::string> lamps;
    Subscription s = items_.ObserveReplace()
                         .Where([](const auto& e) { return e.Key == Category::Lamp; })
                         .Subscribe([&](const auto& e) { lamps.push_back(e.NewValue); });
    // This replace is sent too, but the filter drops it because the key is Bed; only "star"
    // reaches the handler.
    items_[Category::Bed] = "pine";
    items_[Category::Lamp] = "star";
    EXPECT_EQ(lamps, (std::vector<std::string>{"star"}));
}

}  // namespace
}  // namespace engine::rx
