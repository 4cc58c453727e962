/*
 * Exercises the saved game records through their public calls, checking the limits, notifications
 * and persistence each one promises. Most tests start from a booted game with the tutorial done,
 * change a live record, and compare both its values and the exact events its subscribers received.
 * The expected numbers therefore depend on the starting state: level 1, 60 gems and each care
 * value used here at 60. Some tests call Restart() midway, either to load a changed table or to
 * prove that a value was saved. Two cases need no live game: a food record built by hand and the
 * choice of language.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <tuple>

#include "core/data/CharacterCollection.h"
#include "core/data/CharacterData.h"
#include "core/data/CouponData.h"
#include "core/data/FoodData.h"
#include "core/data/HighScoreData.h"
#include "core/data/OptionData.h"
#include "core/data/PlayerData.h"
#include "core/data/SaveTestFixture.h"
#include "platform/engine/Debug.h"

using Data::StaticData;
using save_test::SaveFixture;

namespace {

// The records' own rules, on live records after a first start.
class RecordsTest : public SaveFixture {
protected:
    // The base set-up comes first because Boot() runs on what it prepares, and the tutorial is
    // completed last, on the live records that Boot() leaves.
    void SetUp() override {
        SaveFixture::SetUp();
        Boot();
        CompleteTutorial();
    }
    // These accessors ask StaticData on every call instead of keeping a reference, so a test can
    // go on using them after Restart().
    Data::PlayerData& Player() { return StaticData::Player(); }
    Data::CharacterData& Pet() { return StaticData::Character(); }
    CareData& Care() { return StaticData::Character().CareData; }
};

TEST_F(RecordsTest, ExperienceLevelsUpThroughTheTableAndStopsAtAFullBar) {
    std::vector<std::pair<int, int>> seen;
    // Subscribing reports the current state at once, which is why the expected list opens with {1,
    // 0} before any experience is added.
    auto levelAndExp =
        Player().SubscribeLevelNExp([&](int level, int exp) { seen.emplace_back(level, exp); });
    std::vector<int> levelUps;
    auto ups = Player().SubscribeLevelUpEvent([&](int level, const Data::LevelRewards* rewards) {
        levelUps.push_back(level);
        EXPECT_NE(rewards, nullptr);  // levels 2 and 3 have rewards rows
    });
    // Level 1 needs 10 and level 2 needs 20, so 35 - 10 - 20 leaves 5 at level 3. Each step lowers
    // the experience before it raises the level, and both changes notify. Subscribers thus see
    // in-between pairs such as {1, 25} and {2, 5}.
    Player().AddExp(35);
    EXPECT_EQ(Player().GetLevel(), 3);
    EXPECT_EQ(Player().exp.Value(), 5);
    EXPECT_EQ(levelUps, (std::vector<int>{2, 3}));
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 0}, {1, 35}, {1, 25}, {2, 25}, {2, 5}, {3, 5}}));
    // Level 3 is the last one here: 5 + 100 is cut to its need of 30, and the excess is dropped
    // instead of kept.
    Player().AddExp(100);
    EXPECT_EQ(Player().GetLevel(), 3);
    EXPECT_EQ(Player().exp.Value(), 30);
}

// A reward text the rewards layer cannot read costs only that level its rewards: the later levels still
// need their experience, so a small gain is one level and not a jump to the top.
TEST_F(RecordsTest, AnUnreadableRewardTextKeepsTheLaterLevelsNeededExperience) {
    struct PickyRewards : core::IRewards {
        std::vector<Data::LevelRewardItem> CreateLevelRewards(const std::string& text) override {
            if (text == "broken") throw std::runtime_error("cannot read the reward text broken");
            return {};
        }
        void Grant(const Data::LevelRewardItem&, int) override {}
    } picky;
    // Both the rewards layer and the table rows must be replaced before Restart(), since the
    // levels are built from them during the start.
    rewards = &picky;
    tables.SetRows("PlayerLevel", nlohmann::json::parse(R"([
        {"key": 1, "needExp": 10, "availableRewards": false, "rewards": ""},
        {"key": 2, "needExp": 20, "availableRewards": true, "rewards": "broken"},
        {"key": 3, "needExp": 30, "availableRewards": true, "rewards": "coin_100"},
        {"key": 4, "needExp": 40, "availableRewards": true, "rewards": "coin_100"},
        {"key": 5, "needExp": 50, "availableRewards": true, "rewards": "coin_100"}])"));
    // The capture has to exist before Restart(), because the exception is logged while the levels
    // load.
    engine::ScopedLogCapture log;
    Restart();
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "cannot read the reward text broken"));
    // Reaching the need exactly is enough to rise: 10 of 10 gives level 2 with nothing left over,
    // then 20 of 20 gives level 3 with 0.
    Player().AddExp(10);
    ASSERT_EQ(Player().GetLevel(), 2);
    EXPECT_EQ(Player().GetNeedExp(), 20);
    Player().AddExp(20);
    EXPECT_EQ(Player().GetLevel(), 3);
    EXPECT_EQ(Player().GetNeedExp(), 30);
    EXPECT_EQ(Player().exp.Value(), 0);
}

TEST_F(RecordsTest, MoneyRules) {
    // One gem more than the 60 held: the subtraction is refused as a whole and the balance stays
    // as it was.
    EXPECT_FALSE(Player().TrySubtractGem(61));
    EXPECT_EQ(Player().GetGem(), 60);
    Player().SetCoin(-5);
    EXPECT_EQ(Player().GetCoin(), 0);
    // A save puts a new file in place of the old one, so the inode number tells whether one
    // happened even when the contents would be equal.
    const ino_t before = [&] {
        struct stat st {};
        ::stat(FileOf("PlayerSaveData").c_str(), &st);
        return st.st_ino;
    }();
    int calls = 0;
    auto sub = Player().SubscribeCoin([&](const int&) { ++calls; });
    Player().AddCoin(0);
    EXPECT_EQ(calls, 1);  // only the immediate call
    struct stat st {};
    ::stat(FileOf("PlayerSaveData").c_str(), &st);
    EXPECT_EQ(st.st_ino, before);  // and no save
}

// UpdateCareValue takes a difference, not a new value. The event carries the type, the old value
// and the clamped new value, so a step that the clamp reduces to nothing sends no event. The None
// type has no value behind it: it reads as 0, ignores updates and refuses subscribers.
TEST_F(RecordsTest, CareValuesClampAndOnlyRealChangesCount) {
    std::vector<std::tuple<CareType, int, int>> events;
    Care().SubscribeAnyValueChanged(
        CareData::ValueChanged([&](CareType t, int a, int b) { events.emplace_back(t, a, b); }));
    Care().UpdateCareValue(CareType::Hungry, 20);
    Care().UpdateCareValue(CareType::Hungry, 45);  // 80 + 45 -> 100
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], std::make_tuple(CareType::Hungry, 80, 100));
    Care().UpdateCareValue(CareType::Hungry, 5);  // already 100: nothing
    Care().UpdateCareValue(CareType::None, 5);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(Care().GetCareValue(CareType::None), 0);
    EXPECT_FALSE(Care().SubscribeCareValue(CareType::None, [](const int&) {}));
}

// A care value is critical at 10 or below. Among critical ones a fixed order decides, not the
// lowest value: Clearness at 5 wins over Hungry at 3.
TEST_F(RecordsTest, PriorityAndRoomEntry) {
    EXPECT_EQ(Care().GetHighestPriorityCareType(), CareType::None);
    EXPECT_TRUE(Care().ShouldBlockMoveToWaypoint(CareType::Play));
    Care().UpdateCareValue(CareType::Clearness, -55);  // 5
    Care().UpdateCareValue(CareType::Hungry, -57);     // 3
    Care().UpdateCareValue(CareType::Play, -20);       // 40
    EXPECT_EQ(Care().GetHighestPriorityCareType(), CareType::Clearness);
    EXPECT_TRUE(Care().ShouldBlockMoveToWaypoint(CareType::Hungry));
    EXPECT_FALSE(Care().ShouldBlockMoveToWaypoint(CareType::Play));
    EXPECT_TRUE(Care().ShouldBlockMoveToWaypoint(CareType::None));
    // The two steps land on either side of the limit, so Clearness at 11 drops out and Hungry at
    // 10 takes over.
    Care().UpdateCareValue(CareType::Clearness, 6);  // 11: not critical
    Care().UpdateCareValue(CareType::Hungry, 7);     // 10: critical
    EXPECT_EQ(Care().GetHighestPriorityCareType(), CareType::Hungry);
}

// The reset lifts values below 50 to exactly 50 and leaves the rest alone: 0 and 30 become 50,
// while 50 and 51 stay.
TEST_F(RecordsTest, ResetUnder50RaisesWithoutTheEvent) {
    Care().UpdateCareValue(CareType::Play, -10);       // 50
    Care().UpdateCareValue(CareType::Hungry, -9);      // 51
    Care().UpdateCareValue(CareType::Sleepy, -60);     // 0
    Care().UpdateCareValue(CareType::Clearness, -30);  // 30
    int events = 0;
    // Subscribed only after the values are set up, so the counter sees nothing but the reset.
    Care().SubscribeAnyValueChanged(CareData::ValueChanged([&](CareType, int, int) { ++events; }));
    Care().ResetCareValueIfUnder50();
    EXPECT_EQ(Care().GetCareValue(CareType::Play), 50);
    EXPECT_EQ(Care().GetCareValue(CareType::Hungry), 51);
    EXPECT_EQ(Care().GetCareValue(CareType::Sleepy), 50);
    EXPECT_EQ(Care().GetCareValue(CareType::Clearness), 50);
    EXPECT_EQ(events, 0);
}

// Care that rises by some points earns the pet that much experience, and the player gains it too.
// Only the part earned by play is counted in upExpByPlay and limited to a fifth of the needed
// experience.
TEST_F(RecordsTest, RisingCareEarnsExperienceAndPlayIsCapped) {
    // Need 100, so play earns at most 20.
    Pet().upExpByPlay = 15;
    Care().UpdateCareValue(CareType::Play, -30);  // falls: nothing earned
    EXPECT_EQ(Pet().Exp.Value(), 0);
    // 15 of the 20 are already used, so a rise of 8 earns just 5, and the next rise by play earns
    // nothing.
    Care().UpdateCareValue(CareType::Play, 8);
    EXPECT_EQ(Pet().Exp.Value(), 5);
    EXPECT_EQ(Player().exp.Value(), 5);
    EXPECT_EQ(Pet().upExpByPlay, 20);
    Care().UpdateCareValue(CareType::Play, 8);
    EXPECT_EQ(Pet().Exp.Value(), 5);
    Care().UpdateCareValue(CareType::Hungry, -20);
    // Hungry has no share in the play limit, so its full rise counts: 5 + 8 = 13.
    Care().UpdateCareValue(CareType::Hungry, 8);
    EXPECT_EQ(Pet().Exp.Value(), 13);
    // An evolution sets Exp back: play earns again.
    Pet().Exp.SetValue(0);
    EXPECT_EQ(Pet().upExpByPlay, 0);
    Care().UpdateCareValue(CareType::Play, 4);
    EXPECT_EQ(Pet().Exp.Value(), 4);
}

TEST_F(RecordsTest, LooksAndStats) {
    std::vector<CharacterType> looks;
    // The subscription reports the current look first, hence Cheese at the front. Puppy is
    // searched for anywhere in the list, so the test does not fix how many notifications a change
    // sends.
    auto sub =
        Pet().SubscribeAppearanceChanged([&](const Data::IAppearance& a) { looks.push_back(a.CType()); });
    Pet().ChangeCustomAppearance(CharacterType::Puppy);
    // Setting a regular appearance also ends the custom one, so Bee is shown and not Puppy.
    Pet().SetAppearance(Data::Appearance(CharacterType::Bee));
    EXPECT_FALSE(Pet().IsCustomApperance());
    EXPECT_EQ(Pet().GetAppearance().CType(), CharacterType::Bee);
    EXPECT_EQ(looks.front(), CharacterType::Cheese);
    EXPECT_EQ(looks.back(), CharacterType::Bee);
    EXPECT_NE(std::find(looks.begin(), looks.end(), CharacterType::Puppy), looks.end());

    Data::Stats more;
    more.statCute = 500;
    more.statLazy = -7;
    // Sums are held between 0 and 100: adding 500 gives 100, and adding -7 ends at 0 instead of
    // below it.
    Pet().AddStats(more);
    EXPECT_FLOAT_EQ(Pet().Stat.statCute, 100.f);
    EXPECT_FLOAT_EQ(Pet().Stat.statLazy, 0.f);
}

TEST_F(RecordsTest, CollectionCountsUnlocksUpToTheMaximum) {
    auto& collection = StaticData::CharacterCollection();
    std::vector<std::pair<CharacterType, int>> unlocks;
    struct Listener {
        std::vector<std::pair<CharacterType, int>>* out;
        void On(CharacterType t, int n) { out->emplace_back(t, n); }
    } listener{&unlocks};
    // A listener is identified by its object and method together, so the second subscription adds
    // nothing and each unlock is recorded once.
    Data::CharacterCollection::SubscribeUnlockEvent({&listener, &Listener::On});
    Data::CharacterCollection::SubscribeUnlockEvent({&listener, &Listener::On});  // never held twice
    // -1 means not unlocked yet. The first unlock of Bee gives level 1, while Cheese already has
    // level 1 after the start, so its two successful unlocks report 2 and 3. The refused one sends
    // no event.
    EXPECT_EQ(collection.GetCharacterLevel(CharacterType::Bee), -1);
    EXPECT_TRUE(collection.UnlockCharacter(CharacterType::Bee, false));
    EXPECT_TRUE(collection.UnlockCharacter(CharacterType::Cheese, false));
    EXPECT_TRUE(collection.UnlockCharacter(CharacterType::Cheese, false));
    EXPECT_FALSE(collection.UnlockCharacter(CharacterType::Cheese, false));  // 3 is the maximum
    EXPECT_EQ(collection.GetCharacterLevel(CharacterType::Cheese), 3);
    EXPECT_EQ(unlocks, (std::vector<std::pair<CharacterType, int>>{
                           {CharacterType::Bee, 1}, {CharacterType::Cheese, 2}, {CharacterType::Cheese, 3}}));
    EXPECT_TRUE(collection.GetOverMaxLevel(CharacterType::Cheese));
    EXPECT_EQ(collection.GetEvolvableCharacters().size(), 16u);
    EXPECT_FALSE(collection.IsAllCollected());
    // The unlock event is static and outlives the test, while the listener is a local, so it must
    // be taken off before the test ends.
    Data::CharacterCollection::UnSubscribeUnlockEvent({&listener, &Listener::On});
    Restart();
    EXPECT_EQ(StaticData::CharacterCollection().GetCharacterLevel(CharacterType::Bee), 1);
}

TEST_F(RecordsTest, FoodStockKeepsTheOrderOfFirstAddition) {
    auto& food = StaticData::Food();
    std::vector<Data::FoodActionInfo> actions;
    struct Listener {
        std::vector<Data::FoodActionInfo>* out;
        void On(const Data::FoodActionInfo& a) { out->push_back(a); }
    } listener{&actions};
    auto sub = food.SubscribeFood({&listener, &Listener::On});
    // A "_gem" id is stocked under its plain name: the key, the count and the notification all say
    // "apple".
    EXPECT_TRUE(food.AddFood("apple_gem", 2));
    EXPECT_TRUE(food.AddFood("milk", 1));
    engine::ScopedLogCapture log;
    // An unknown id is logged and refused without a notification, and so is taking 2 milk when 1
    // is held.
    EXPECT_FALSE(food.AddFood("stone", 1));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Invalid food id : stone"));
    EXPECT_FALSE(food.TrySubtractFood("milk", 2));
    // Taking the last apple removes its key as well, so the apple added later goes behind the milk
    // instead of back to its first place.
    EXPECT_TRUE(food.TrySubtractFood("apple", 2));
    EXPECT_EQ(food.FoodKeys, (std::vector<std::string>{"milk"}));
    EXPECT_FALSE(food.FoodDict.contains("apple"));
    EXPECT_TRUE(food.AddFood("apple", 1));
    EXPECT_EQ(food.FoodKeys, (std::vector<std::string>{"milk", "apple"}));
    EXPECT_TRUE(food.TrySubtractFood("milk", 1, false));  // no notification
    using T = Data::FoodActionInfo::FoodActionType;
    EXPECT_EQ(
        actions,
        (std::vector<Data::FoodActionInfo>{
            {T::Add, 2, "apple"}, {T::Add, 1, "milk"}, {T::Subtract, 2, "apple"}, {T::Add, 1, "apple"}}));
    EXPECT_EQ(actions[0].ToString(), "FoodActionInfo { ActionType = Add, Count = 2, FoodId = apple }");
    // The index does not come from the stock, which holds only apple by now. The gem id is
    // accepted here too.
    EXPECT_EQ(food.IndexOfFood("cake_gem"), 2);
}

TEST_F(RecordsTest, AFoodSubscriptionThatOutlivesItsRecordEndsQuietly) {
    int calls = 0;
    struct Listener {
        int* calls;
        void On(const Data::FoodActionInfo&) { ++*calls; }
    } listener{&calls};
    auto outliving = std::make_unique<Data::FoodData>();
    outliving->OnLoaded();
    engine::rx::Subscription sub = outliving->SubscribeFood({&listener, &Listener::On});
    // A moved record keeps the listeners; the handle still ends them on the record it came from.
    Data::FoodData moved(std::move(*outliving));
    outliving.reset();
    sub.Dispose();  // the record it came from is gone: nothing to do, no crash
    moved.AddFood("milk", 1);
    EXPECT_EQ(calls, 1);
    // Ending this second subscription leaves the first in place, so the next milk raises the count
    // by exactly one, from 1 to 2.
    auto live = moved.SubscribeFood({&listener, &Listener::On});
    live.Dispose();
    moved.AddFood("milk", 1);
    EXPECT_EQ(calls, 2);
}

// A lower score never replaces a higher one, and a game without a score reads as 0. The coupon
// pays 100 gems once, 60 + 100 = 160, and its used mark survives a restart along with the gems.
TEST_F(RecordsTest, HighScoresAndCoupons) {
    auto& scores = StaticData::HighScore();
    scores.UpdateHighScore("Football", 30);
    scores.UpdateHighScore("Football", 10);
    EXPECT_EQ(scores.GetHighScore("Football"), 30);
    EXPECT_EQ(scores.GetHighScore("Cards"), 0);

    auto& coupons = StaticData::CouponData();
    EXPECT_FALSE(coupons.IsCouponValid("nope").isValid);
    coupons.UseCoupon("mong");
    coupons.UseCoupon("mong");
    EXPECT_EQ(Player().GetGem(), 160);
    EXPECT_TRUE(coupons.IsCouponValid("mong").isUse);
    Restart();
    EXPECT_EQ(StaticData::HighScore().GetHighScore("Football"), 30);
    EXPECT_TRUE(StaticData::CouponData().IsCouponValid("mong").isUse);
    EXPECT_EQ(StaticData::Player().GetGem(), 160);
}

// The two Chinese scripts map to separate languages, and a device language without a translation
// of its own, such as Dutch, falls back to English.
TEST(OptionDataTest, TheDeviceLanguageChoosesTheFirstLanguage) {
    using L = Localization::Languages;
    using S = engine::SystemLanguage;
    EXPECT_EQ(Data::OptionData::LanguageFor(S::ChineseTraditional), L::Chinese_TW);
    EXPECT_EQ(Data::OptionData::LanguageFor(S::ChineseSimplified), L::Chinese_CN);
    EXPECT_EQ(Data::OptionData::LanguageFor(S::Korean), L::Korean);
    EXPECT_EQ(Data::OptionData::LanguageFor(S::Dutch), L::English);
}

}  // namespace
