/*
 * Checks a list cursor that wraps round and reports its current item to subscribers, and a
 * component that shows one game object of a group at a time. The cursor works without an engine;
 * the group needs one for its game objects.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "support/TestEngine.h"
#include "ui/widgets/GoActivator.h"
#include "ui/widgets/InfiniteScrollList.h"

namespace {

TEST(InfiniteScrollListTest, TheCursorWrapsBothWaysAndNoListIsEmpty) {
    InfiniteScrollList<const int*> list;
    std::vector<const int*> heard;
    // Subscribing calls the listener at once with the current item, so one entry is there before
    // any change.
    auto sub = list.SubscribeCurrentItem([&](const int* const& v) { heard.push_back(v); });
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], nullptr);  // no list yet
    list.Next();
    list.Prev();
    EXPECT_EQ(list.Current(), nullptr);

    static const int a = 1, b = 2, c = 3;
    list.ReplaceList({&a, &b, &c}, 2);
    EXPECT_EQ(list.Current(), &c);
    list.Next();
    EXPECT_EQ(list.Index(), 0);
    list.Prev();
    EXPECT_EQ(list.Index(), 2);
    // A start index past the end goes to the first item, not to 5 % 3 = 2; one below zero goes to
    // the last.
    list.ReplaceList({&a, &b, &c}, 5);
    EXPECT_EQ(list.Index(), 0);
    list.ReplaceList({&a, &b, &c}, -1);
    EXPECT_EQ(list.Current(), &c);
    EXPECT_EQ(heard.back(), &c);
}

TEST(GoActivatorTest, ShowsOneEntryAndIgnoresAnIndexOutOfRange) {
    testing_support::TestEngine engine;
    auto* root = engine::GameObject::Create("Group");
    auto* activator = root->AddComponent<GoActivator>();
    std::vector<engine::GameObject*> entries;
    for (int i = 0; i < 3; ++i) {
        entries.push_back(engine::GameObject::Create("Entry", root));
        activator->activationGroup.emplace_back(entries.back());
    }
    activator->Activate(2);
    // Asking for the shown entry again keeps it shown and does not toggle it.
    activator->Activate(2);
    EXPECT_FALSE(entries[0]->ActiveSelf());
    EXPECT_TRUE(entries[2]->ActiveSelf());
    activator->Activate(7);  // logged, nothing changes
    EXPECT_EQ(activator->CurrentIndex(), 2);
    EXPECT_TRUE(entries[2]->ActiveSelf());
    entries[0]->SetActive(true);
    activator->Deactivate();  // hides the current one only
    EXPECT_FALSE(entries[2]->ActiveSelf());
    EXPECT_TRUE(entries[0]->ActiveSelf());
    EXPECT_EQ(activator->CurrentIndex(), -1);
}

}  // namespace
