/*
 * Checks which landmarks a list shows and which it reports as new when the player's level changes,
 * and that a tap on one raises the click event. SetUp builds the list by hand, and each check
 * writes the level and the last checked level to the shared static data before Initialize reads
 * them. Since that data outlives a test, it is recreated both before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEvents/GenericGameEventListener.h"
#include "core/data/CollectiblesLandSaveData.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "minigames/island/CollectibleItemClickEvent.h"
#include "minigames/island/Collectibles.h"
#include "platform/engine/GameObject.h"
#include "platform/world/BoxCollider.h"
#include "support/TestEngine.h"

using namespace CollectiblesLand::Scripts;

namespace {

// A landmark list of four: open levels 1, 3 and 5, and a disabled one at 2.
class CollectiblesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::Data::StaticData::RecreateAllForTests();
        auto* go = engine::GameObject::Create("Collectibles");
        list = go->AddComponent<Collectibles>();
        list->itemClickEvent = std::make_shared<Events::CollectibleItemClickEvent>();
        struct Spec {
            const char* key;
            int level;
            bool enabled;
        };
        for (Spec s : {Spec{"a", 1, true}, {"off", 2, false}, {"b", 3, true}, {"c", 5, true}}) {
            auto* landmark = engine::GameObject::Create(s.key);
            // The level component sits on the landmark and the list item points to it, so
            // Initialize can switch the whole object on or off.
            auto* level = landmark->AddComponent<Item::CollectiblesLevel>();
            level->key = s.key;
            landmark->AddComponent<engine::BoxCollider>();
            // Landmark and child both get a collider, so the tap test can tell which of the two is
            // left on.
            auto* part = engine::GameObject::Create("Part", landmark);
            part->AddComponent<engine::BoxCollider>();
            Item::CollectiblesItem item;
            item.key = s.key;
            item.openLevel = s.level;
            item.enabled = s.enabled;
            item.levelObject.Reset(level);
            list->collectiblesItems.push_back(item);
        }
    }
    void TearDown() override { ::Data::StaticData::RecreateAllForTests(); }

    static std::vector<std::string> Keys(const std::vector<Item::CollectiblesItem*>& items) {
        std::vector<std::string> keys;
        for (auto* i : items) keys.push_back(i->key);
        return keys;
    }
    // Reads what is active in the scene, not what Initialize returned, so showing and announcing
    // are tested apart.
    std::vector<std::string> Shown() const {
        std::vector<std::string> keys;
        for (auto& i : list->collectiblesItems)
            if (i.levelObject->GetGameObject()->ActiveSelf()) keys.push_back(i.key);
        return keys;
    }

    testing_support::TestEngine engine;
    Collectibles* list = nullptr;
};

TEST_F(CollectiblesTest, ShownFromTheOpenLevelAndAnnouncedOnceSinceTheLastCheck) {
    using Keys_ = std::vector<std::string>;
    struct Case {
        int lastCheck, level;
        Keys_ shown, announced;
    };
    // A landmark is announced when it is enabled and its open level is above the last check and
    // not above the player's level. With last check 2 and level 5 that holds for 3 and 5. The
    // cases share one list and the level also drops, from 5 to 4, so Initialize has to hide "c"
    // again.
    const Case cases[] = {
        {1, 1, {"a"}, {}},                    // a new game: level 1 is shown, never announced
        {1, 3, {"a", "b"}, {"b"}},            // the disabled landmark at 2 neither
        {2, 5, {"a", "b", "c"}, {"b", "c"}},  // both since the last check, in list order
        {5, 5, {"a", "b", "c"}, {}},          // announced already
        {3, 4, {"a", "b"}, {}},               // a level with no landmark of its own
        {4, 30, {"a", "b", "c"}, {"c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "last check " << c.lastCheck << ", level " << c.level);
        ::Data::StaticData::Player().level.SetValue(c.level);
        ::Data::StaticData::CollectiblesLandSaveData()._lastCheckLevel = c.lastCheck;
        EXPECT_EQ(Keys(list->Initialize()), c.announced);
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(CollectiblesTest, TapsReachTheLandmarkAsAWholeAndRaiseItsClick) {
    ::Data::StaticData::Player().level.SetValue(5);
    list->Initialize();
    // Index 2 is "b", because the disabled landmark keeps its place in the list.
    Item::CollectiblesLevel* b = list->collectiblesItems[2].levelObject.Get();
    EXPECT_TRUE(b->GetGameObject()->GetComponent<engine::BoxCollider>()->IsEnabled());
    // With the child's collider off, a tap on any part meets the landmark's own collider.
    EXPECT_FALSE(b->GetGameObject()->Find("Part")->GetComponent<engine::BoxCollider>()->IsEnabled());
    int raised = 0;
    Share::GenericGameEventListener listener;
    listener.m_Event = list->itemClickEvent;
    listener.EventHandler = [&] { ++raised; };
    // The event is set before subscribing, since the listener needs to know what to subscribe to.
    listener.Subscribe();
    list->OnClickItem(b);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Events::CollectibleItemClickEvent::ClickItem.Get(), b);
}

}  // namespace
