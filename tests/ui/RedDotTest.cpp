/*
 * Checks how badges combine: one is lit when its own condition holds or when a badge linked below
 * it is lit, and a change in a child reaches its parent without the parent being asked.
 * UIManager::InitializeRedDots links the badges under a root, including those in inactive
 * branches, and CheckRedDot then recomputes a badge. Most tests use a badge with a settable flag.
 * The last two cover the collectibles badge, which compares levels, and the save data whose
 * subscription gives that badge its first value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/data/CollectiblesLandSaveData.h"
#include "core/data/PlayerData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "platform/engine/GameObject.h"
#include "support/TestEngine.h"
#include "ui/CollectiblesItemRedDot.h"
#include "ui/RedDot.h"
#include "ui/UIManager.h"

using namespace engine;
using RedDots::RedDot;

namespace {

// A badge whose own condition the test sets; it counts how often its events were hooked.
class FlagDot : public RedDot {
public:
    TIBBELOT_CLONEABLE(FlagDot)
    FlagDot() = default;
    FlagDot(const FlagDot&) = default;
    bool on = false;
    int hooks = 0;
    // Setting the flag alone leaves the badge as it was; CheckRedDot makes it recompute and pass a
    // change on. One test below uses that gap by writing the flag directly.
    void Turn(bool value) {
        on = value;
        CheckRedDot();
    }

protected:
    bool ShouldShowRedDot() override { return on; }
    void HookEvents() override {
        ++hooks;
        // The base version still runs, so counting does not take away any hooks of its own.
        RedDot::HookEvents();
    }
};

// A group button's badge over two badges: one right below it, one deeper under an inactive panel.
class RedDotTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = GameObject::Create("MainUI");
        GameObject* group = GameObject::Create("Menu", root);
        groupImage = GameObject::Create("icon_red_dot", group);
        parent = group->AddComponent<FlagDot>();
        // Only the group's badge is given an image. The two below it have none, so their state is
        // read from IsRedDotActive alone.
        parent->redDotImage.Reset(groupImage);
        first = GameObject::Create("Missions", group)->AddComponent<FlagDot>();
        GameObject* panel = GameObject::Create("Panel", group);
        // Switched off before the badge below is created, so that badge is never active in the
        // hierarchy. It gets linked only if InitializeRedDots also goes through inactive objects.
        panel->SetActive(false);
        second = GameObject::Create("Attendance", GameObject::Create("List", panel))->AddComponent<FlagDot>();
        UIManager::InitializeRedDots(root);
    }

    // Built before SetUp runs, so the engine exists by the time the first object is created.
    testing_support::TestEngine engine;
    GameObject* root = nullptr;
    GameObject* groupImage = nullptr;
    FlagDot* parent = nullptr;
    FlagDot* first = nullptr;
    FlagDot* second = nullptr;
};

TEST_F(RedDotTest, TheParentLightsWithEitherChildAndGoesDarkOnlyWhenBothAre) {
    EXPECT_FALSE(parent->IsRedDotActive());
    EXPECT_FALSE(groupImage->ActiveSelf());
    struct Step {
        bool first, second, parentLit;
    };
    // The third step matters most: the first child goes dark while the second is still lit, and
    // the parent must stay lit. A parent that simply copied its latest child's change would fail
    // there.
    for (const Step& s : {Step{true, false, true}, Step{true, true, true}, Step{false, true, true},
                          Step{false, false, false}, Step{false, true, true}, Step{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << s.first << s.second);
        first->Turn(s.first);
        second->Turn(s.second);
        EXPECT_EQ(parent->IsRedDotActive(), s.parentLit);
        EXPECT_EQ(groupImage->ActiveSelf(), s.parentLit);
    }
    // Its own condition lights it with both children dark.
    parent->Turn(true);
    EXPECT_TRUE(parent->IsRedDotActive());
}

TEST_F(RedDotTest, InitialisingTwiceHooksOnceAndComputesNothing) {
    second->on = true;  // its condition holds, but no event has fired yet
    UIManager::InitializeRedDots(root);
    // A second hook would make a badge hear every event twice. The count stays at 1 because an
    // initialised badge is passed over.
    for (FlagDot* dot : {parent, first, second}) EXPECT_EQ(dot->hooks, 1);
    EXPECT_FALSE(second->IsRedDotActive());
    EXPECT_FALSE(parent->IsRedDotActive());

    std::vector<bool> heard;
    auto sub = parent->OnRedDotActiveChanged().Subscribe([&](const bool& v) { heard.push_back(v); });
    second->CheckRedDot();
    second->CheckRedDot();  // no change, nothing heard
    // The false is the current value, delivered on subscribing; the true comes from the first
    // CheckRedDot. The second check finds the child already lit and adds nothing.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(RedDotTest, ABadgeAddedOrRemovedLaterIsFollowedOrLetGo) {
    // Placed under the root and outside the group, so only AddChild can tie it to the parent. It
    // is initialised by hand because the pass over the tree in SetUp is already over.
    auto* late = GameObject::Create("Late", root)->AddComponent<FlagDot>();
    late->Initialize();
    EXPECT_EQ(parent->AddChild(late), parent);
    late->Turn(true);
    EXPECT_TRUE(parent->IsRedDotActive());
    parent->RemoveChild(late);
    // The removed badge is still lit here, so the parent must have recomputed on the removal
    // itself.
    EXPECT_FALSE(parent->IsRedDotActive());
    late->Turn(false);
    // Turning it off and on again produces fresh changes, which shows that the parent no longer
    // listens, not just that it was recomputed once.
    late->Turn(true);
    EXPECT_FALSE(parent->IsRedDotActive());
    // A destroyed child no longer counts.
    first->Turn(true);
    EXPECT_TRUE(parent->IsRedDotActive());
    DestroyImmediate(first->GetGameObject());
    // The recomputation is asked for explicitly, so the test holds whether or not destroying a
    // child notifies its parent.
    parent->CheckRedDot();
    EXPECT_FALSE(parent->IsRedDotActive());
}

TEST(CollectiblesItemRedDotTest, LitWhileTheIslandHasNotSeenThePlayersLevel) {
    testing_support::TestEngine engine;
    Data::StaticData::RecreateAllForTests();
    SaveNLoadManager::IsBlockLocalSave = true;
    auto& island = Data::StaticData::CollectiblesLandSaveData();
    island.OnLoaded();
    // The island last saw level 3 and the player is at 4, so the badge starts lit. Setting the
    // last check level to 4 evens them out and darkens it, and the rise to 5 lights it again.
    island.SetLastCheckLevel(3);
    Data::StaticData::Player().level.SetValue(4);

    GameObject* root = GameObject::Create("MainUI");
    GameObject* top = GameObject::Create("TopView", root);
    // A plain badge with neither flag nor image; in this test it lights only through the one below
    // it.
    auto* topDot = top->AddComponent<RedDot>();
    GameObject* islandButton = GameObject::Create("ToIslandButton", top);
    GameObject* badge = GameObject::Create("icon_red_dot", islandButton);
    auto* islandDot = islandButton->AddComponent<RedDots::CollectiblesItemRedDot>();
    islandDot->redDotImage.Reset(badge);
    UIManager::InitializeRedDots(root);
    // It computes at once (the last check level arrives on subscribing) and lights the badge above it.
    EXPECT_TRUE(islandDot->IsRedDotActive());
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_TRUE(topDot->IsRedDotActive());

    island.SetLastCheckLevel(4);
    EXPECT_FALSE(islandDot->IsRedDotActive());
    EXPECT_FALSE(topDot->IsRedDotActive());
    Data::StaticData::Player().level.SetValue(5);  // a level-up
    EXPECT_TRUE(islandDot->IsRedDotActive());
    EXPECT_TRUE(topDot->IsRedDotActive());

    DestroyImmediate(root);
    // There is nothing to expect here: the change must simply not reach the destroyed badge.
    island.SetLastCheckLevel(6);  // the badge's subscriptions ended with it
    SaveNLoadManager::IsBlockLocalSave = false;
    Data::StaticData::RecreateAllForTests();
}

// Needs no engine, as only the save data takes part.
TEST(CollectiblesLandSaveDataTest, TheLastCheckLevelIsDeliveredAtOnceOnlyWhenAsked) {
    Data::StaticData::RecreateAllForTests();
    SaveNLoadManager::IsBlockLocalSave = true;
    auto& island = Data::StaticData::CollectiblesLandSaveData();
    island.OnLoaded();
    island.SetLastCheckLevel(2);
    std::vector<int> immediate, later;
    auto a = island.SubscribeLastCheckLevel([&](const int& v) { immediate.push_back(v); }, true);
    auto b = island.SubscribeLastCheckLevel([&](const int& v) { later.push_back(v); }, false);
    island.SetLastCheckLevel(5);
    EXPECT_EQ(island.LastCheckLevel(), 5);
    // The first listener asked for the current value and hears 2 on subscribing, then 5. The
    // second hears only the change to 5.
    EXPECT_EQ(immediate, (std::vector<int>{2, 5}));
    EXPECT_EQ(later, (std::vector<int>{5}));
    SaveNLoadManager::IsBlockLocalSave = false;
    Data::StaticData::RecreateAllForTests();
}

}  // namespace
