/*
 * Checks the island save record: which species were photographed at which landmark, when the mini
 * game may be played again, and who hears of a changed check level. Each test gets a fresh record
 * that has gone through Init and OnLoaded under a fake clock, so time moves only when a test sets
 * it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/data/CollectiblesLandSaveData.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"

using CollectiblesLand::Scripts::Data::CollectiblesLandSaveData;
using namespace engine;

namespace {

class IslandRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fake clock goes in before the record is set up, so time read in Init or OnLoaded is
        // the fixed one too.
        Clock::SetSource(clock);
        record.Init();
        record.OnLoaded();
    }
    void TearDown() override { Clock::ResetSource(); }
    std::shared_ptr<FakeClock> clock =
        std::make_shared<FakeClock>(DateTime(2025, 3, 1, 12, 0, 0, DateTimeKind::Utc));
    CollectiblesLandSaveData record;
};

TEST_F(IslandRecordTest, PhotographsKeepEachSpeciesOnceInTheOrderOfFirstPhotograph) {
    record.AddTakePictureCharacter("landmark_beach", CharacterType::Bear);
    record.AddTakePictureCharacter("landmark_beach", CharacterType::Cheese);
    record.AddTakePictureCharacter("landmark_beach", CharacterType::Bear);
    EXPECT_EQ(record.GetTakePictureCharacters("landmark_beach"),
              (std::vector<CharacterType>{CharacterType::Bear, CharacterType::Cheese}));
    EXPECT_TRUE(record.IsTakePictureCharacter("landmark_beach", CharacterType::Cheese));
    EXPECT_FALSE(record.IsTakePictureCharacter("landmark_hut", CharacterType::Cheese));
    EXPECT_TRUE(record.GetTakePictureCharacters("landmark_hut").empty());
    EXPECT_FALSE(record.IsAllTakePictureCharacters("landmark_beach"));
    // The loop adds Bear and Cheese again, which is harmless because repeats are ignored.
    for (int i = 0; i < kCharacterTypeCount; ++i)
        record.AddTakePictureCharacter("landmark_beach", static_cast<CharacterType>(i));
    EXPECT_TRUE(record.IsAllTakePictureCharacters("landmark_beach"));
}

TEST_F(IslandRecordTest, AnEmptyLandmarkKeyIsRefusedWithAnError) {
    ScopedLogCapture log;
    record.AddTakePictureCharacter("", CharacterType::Bear);
    EXPECT_FALSE(record.IsTakePictureCharacter("", CharacterType::Bear));
    EXPECT_TRUE(record.GetTakePictureCharacters("").empty());
    EXPECT_FALSE(record.IsAllTakePictureCharacters(""));
    // The refused add must not leave an entry under the empty key.
    EXPECT_TRUE(record._takePictureCharacters.empty());
    // One error for the add and one for each of the three queries.
    EXPECT_EQ(log.Count(LogType::Error), 4u);
    EXPECT_TRUE(log.Contains(LogType::Error, "levelName is null or empty"));
}

TEST_F(IslandRecordTest, HideAndSeekIsPlayableFromTheEndOfTheInterval) {
    const auto interval = TimeSpan::FromSeconds(180);
    EXPECT_TRUE(record.IsPlayableMiniGame(interval));  // a new game: never played
    record.SetLastPlayMiniGameTime();
    struct Case {
        double after;
        bool playable;
    };
    for (Case c : {Case{0, false}, {179, false}, {180, true}, {600, true}}) {
        SCOPED_TRACE(c.after);
        clock->SetUtcNow(DateTime(2025, 3, 1, 12, 0, 0, DateTimeKind::Utc) + TimeSpan::FromSeconds(c.after));
        EXPECT_EQ(record.IsPlayableMiniGame(interval), c.playable);
        // The cooldown isn't cut off at zero: 600 seconds after playing it reads 180 - 600 = -420.
        EXPECT_DOUBLE_EQ(record.GetMiniGameCooldown(interval).TotalSeconds(), 180 - c.after);
    }
}

TEST_F(IslandRecordTest, TheLastCheckLevelTellsItsSubscribers) {
    std::vector<int> seen;
    auto sub = record.SubscribeLastCheckLevel([&](const int& l) { seen.push_back(l); }, true);
    auto later = record.SubscribeLastCheckLevel([&](const int& l) { seen.push_back(100 + l); }, false);
    record.SetLastCheckLevel(5);
    // The first subscriber asked for the current value and gets 1 at once. The second hears
    // nothing until the change, when both are called in the order they subscribed, giving 5 and
    // then 105.
    EXPECT_EQ(seen, (std::vector<int>{1, 5, 105}));
}

}  // namespace
