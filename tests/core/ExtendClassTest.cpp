/*
 * Checks the shared helper functions one group at a time: number texts, the common table, money,
 * daily resets, random draws, delayed actions, scene searches, fades and small text, map and
 * packing helpers. Many of them lean on process-wide state, such as the number format, the clock
 * source, the time scale and the player record, so fixtures and tests put that state back. Helpers
 * that wait or fade only progress while a test engine runs frames, so those tests start the
 * action, run the engine for a while and then look at the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "core/ExtendClass.h"
#include "core/Localize.h"
#include "core/Packer.h"
#include "core/Util.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/SpriteRenderer.h"
#include "support/TestEngine.h"
#include "support/TestTables.h"
#include "support/UISoundLog.h"

using namespace engine;
using core::NumberFormat;
using Data::MoneyType;
using testing_support::TestEngine;

namespace {

// The current number format is process-wide: every test leaves it as it found it.
class ExtendClassTest : public ::testing::Test {
protected:
    // Runs even when a test stopped at a fatal assertion, so a German format can't reach the next
    // test.
    void TearDown() override { NumberFormat::SetCurrent(NumberFormat::Invariant()); }
};

// The common table of a running game, from a temporary copy of the shipped tables.
class CommonTableTest : public ExtendClassTest {
protected:
    testing_support::TestTables tables;
    // Held by pointer so that a test can edit the tables before the engine starts. Declared after
    // the tables, it is destroyed before them.
    std::unique_ptr<TestEngine> engine;
};

TEST_F(ExtendClassTest, ToNumberWritesGroupsOfTheCurrentFormat) {
    EXPECT_EQ(ExtendClass::ToNumber(0), "0");
    EXPECT_EQ(ExtendClass::ToNumber(-1500), "-1,500");
    // The lowest int has no positive counterpart in 32 bits, so code that negates the value before
    // grouping its digits would break here.
    EXPECT_EQ(ExtendClass::ToNumber(INT32_MIN), "-2,147,483,648");
    EXPECT_EQ(Util::GetNumberFormat()(2000), "2,000");
    NumberFormat::SetCurrentLanguage(Localization::Languages::German);
    EXPECT_EQ(ExtendClass::ToNumber(2000), "2.000");
    EXPECT_EQ(Util::GetNumberFormat()(1234567), "1.234.567");
}

TEST_F(ExtendClassTest, UnparsableNumbersRaiseWithTheTextInTheMessage) {
    // Returns a marker text when nothing is thrown, so a missing error shows up as a plain
    // mismatch in the comparison.
    auto messageOf = [](auto&& parse) -> std::string {
        try {
            parse();
        } catch (const core::NumberFormatError& e) {
            return e.what();
        }
        return "(no error)";
    };
    EXPECT_EQ(messageOf([] { ExtendClass::ToInt("12a"); }),
              "12a : The string could not be parsed as an int.");
    // All digits, but beyond the range of a 32-bit int: overflow is reported the same way as
    // malformed text.
    EXPECT_EQ(messageOf([] { ExtendClass::ToInt("99999999999"); }),
              "99999999999 : The string could not be parsed as an int.");
    EXPECT_EQ(messageOf([] { ExtendClass::ToFloat("0.5x"); }),
              "0.5x : The string could not be parsed as a float.");
    // Spaces around the number are accepted, and so are group commas in the float below.
    EXPECT_EQ(ExtendClass::ToInt(" -12 "), -12);
    EXPECT_FLOAT_EQ(ExtendClass::ToFloat("1,000.5"), 1000.5f);
}

TEST_F(ExtendClassTest, TableTextsAreReadInvariantlyWhateverTheDisplayLanguage) {
    // A German display must not turn the table's "0.5" into 5.
    NumberFormat::SetCurrentLanguage(Localization::Languages::German);
    EXPECT_FLOAT_EQ(ExtendClass::ToFloat("0.5"), 0.5f);
    // Only a format passed in explicitly makes the comma a decimal mark.
    EXPECT_FLOAT_EQ(ExtendClass::ToFloat("0,5", NumberFormat::ForLanguage(Localization::Languages::German)),
                    0.5f);
}

TEST_F(CommonTableTest, ToCommonReadsTheTableAndAnswersZeroForAMissingKey) {
    tables.SetCommon("coin_per_poop", "3");
    tables.SetCommon("reward_pack_coin_weight", "5,3,2");
    // The engine is made after the table edits, so it starts with both values in place.
    engine = std::make_unique<TestEngine>();
    EXPECT_EQ(ExtendClass::ToInt(ExtendClass::ToCommon("coin_per_poop")), 3);
    EXPECT_EQ(ExtendClass::ToCommon("reward_pack_coin_weight"), "5,3,2");

    ScopedLogCapture capture;
    EXPECT_EQ(ExtendClass::ToCommon("Coin_Per_Poop"), "0");  // exact keys only
    // A missing key gives the text "0", which still parses, so a caller that chains ToInt gets 0
    // and no exception.
    EXPECT_EQ(ExtendClass::ToInt(ExtendClass::ToCommon("nope")), 0);
    EXPECT_TRUE(capture.Contains(LogType::Error, "nope에 해당하는 Common이 없습니다."));
    EXPECT_EQ(capture.Count(LogType::Error), 2u);
}

// No engine is created here, so there is no table to look in; the answer is the same "0" and error
// as for a missing key.
TEST_F(ExtendClassTest, ToCommonOutsideARunningGameLogsAndAnswersZero) {
    ScopedLogCapture capture;
    EXPECT_EQ(ExtendClass::ToCommon("coin_per_poop"), "0");
    EXPECT_TRUE(capture.Contains(LogType::Error, "coin_per_poop에 해당하는 Common이 없습니다."));
}

// The player record of a running game and the interface sounds that really play.
class MoneyTest : public ExtendClassTest {
protected:
    void SetUp() override {
        // The player record outlives a single test, so it is recreated on both sides of each one.
        // The balances are then zeroed so that the tests can count from 0.
        Data::StaticData::RecreateAllForTests();
        Player().SetCoin(0);
        Player().gem.SetValue(0);
    }
    void TearDown() override {
        // The override replaces the base TearDown, so the number format is only restored by
        // calling it here.
        ExtendClassTest::TearDown();
        Data::StaticData::RecreateAllForTests();
    }
    static Data::PlayerData& Player() { return Data::StaticData::Player(); }
    int coins() const { return Player().GetCoin(); }
    int gems() const { return Player().GetGem(); }

    // As a member, the engine already exists when SetUp touches the player record.
    TestEngine engine;
    testing_support::UISoundLog sounds;
};

TEST_F(MoneyTest, AddGrantsTheCurrencyAndPlaysItsSoundWhenAsked) {
    // The second argument turns the sound off; left out, as in the next calls, the sound plays.
    ExtendClass::Add({MoneyType::Gem, 5}, false);
    EXPECT_EQ(gems(), 5);
    EXPECT_EQ(sounds.Count(), 0u);
    ExtendClass::Add({MoneyType::Coin, 10});
    ExtendClass::Add({MoneyType::Gem, 1});
    EXPECT_EQ(coins(), 10);
    EXPECT_EQ(gems(), 6);
    EXPECT_EQ(sounds.Sounds(), (std::vector<std::string>{"sound Coin", "sound Gem"}));
}

TEST_F(MoneyTest, TrySubtractSpendsOnlyWhatIsHeldAndIsSilent) {
    Player().SetCoin(99);
    // With 99 held, a price of 100 is refused whole and takes nothing, while a price of exactly 99
    // succeeds and leaves 0.
    EXPECT_FALSE(ExtendClass::TrySubtract({MoneyType::Coin, 100}));
    EXPECT_EQ(coins(), 99);
    EXPECT_TRUE(ExtendClass::TrySubtract({MoneyType::Coin, 99}));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(sounds.Count(), 0u);
}

TEST_F(MoneyTest, AnUnknownMoneyTypeIsLoggedAndChangesNothing) {
    ScopedLogCapture capture;
    ExtendClass::Add({MoneyType::None, 3});
    // Even an amount of 0 fails, because the type is what gets refused.
    EXPECT_FALSE(ExtendClass::TrySubtract({MoneyType::None, 0}));
    EXPECT_EQ(ExtendClass::NotEnoughMoneyMessage(MoneyType::None), "go_to_store");
    // One error from each of the three calls above. The Coin and Gem messages are asked for only
    // after this count.
    EXPECT_EQ(capture.Count(LogType::Error), 3u);
    EXPECT_TRUE(capture.Contains(LogType::Error, "MoneyType이 지정되지 않았습니다 : None"));
    EXPECT_EQ(coins() + gems(), 0);
    EXPECT_EQ(sounds.Count(), 0u);
    EXPECT_EQ(ExtendClass::NotEnoughMoneyMessage(MoneyType::Coin), "not_enough_coin");
    EXPECT_EQ(ExtendClass::NotEnoughMoneyMessage(MoneyType::Gem), "not_enough_gem");
}

TEST(ResetDateTimeTest, TheBoundaryIsTheNext0700) {
    // A time exactly on 07:00 already belongs to the new day and moves to the next boundary, while
    // one millisecond earlier still gets the same day's 07:00. The last two rows carry over the
    // year end and onto a leap day.
    struct Case {
        DateTime last, expected;
    } cases[] = {
        {DateTime(2024, 3, 10, 6, 59, 0), DateTime(2024, 3, 10, 7, 0, 0)},
        {DateTime(2024, 3, 10, 0, 0, 0), DateTime(2024, 3, 10, 7, 0, 0)},
        {DateTime(2024, 3, 10, 7, 0, 0), DateTime(2024, 3, 11, 7, 0, 0)},
        {DateTime(2024, 3, 10, 6, 59, 59, 999), DateTime(2024, 3, 10, 7, 0, 0)},
        {DateTime(2024, 12, 31, 23, 0, 0), DateTime(2025, 1, 1, 7, 0, 0)},
        {DateTime(2024, 2, 28, 7, 30, 0), DateTime(2024, 2, 29, 7, 0, 0)},
    };
    for (const auto& c : cases) {
        DateTime got = ExtendClass::GetResetDateTime(c.last);
        EXPECT_EQ(got, c.expected) << c.last.ToRoundTripString() << " -> " << got.ToRoundTripString();
        // The result carries no time zone kind, whatever instant it was made from.
        EXPECT_EQ(got.Kind(), DateTimeKind::Unspecified);
    }
}

TEST(ResetDateTimeTest, ADailyRecordIsDueOnceLocalNowReachesTheBoundary) {
    // 22:30 UTC is 07:30 the next morning at UTC+9.
    auto clock = std::make_shared<FakeClock>(DateTime(2024, 12, 31, 21, 59, 0, DateTimeKind::Utc),
                                             TimeSpan::FromHours(9));
    Clock::SetSource(clock);
    // 08:00 is past that day's boundary, so the next one is 07:00 on 1 January. The clock starts
    // at 21:59 UTC, which is 06:59 local on that morning.
    DateTime lastReset = DateTime(2024, 12, 31, 8, 0, 0, DateTimeKind::Local);
    DateTime boundary = ExtendClass::GetResetDateTime(lastReset);
    EXPECT_EQ(boundary, DateTime(2025, 1, 1, 7, 0, 0));
    EXPECT_FALSE(boundary <= Clock::Now());  // 06:59 local
    clock->Advance(TimeSpan::FromMinutes(1));
    EXPECT_TRUE(boundary <= Clock::Now());  // 07:00 local
    // The source is process-wide, so the fake clock must not outlive this test.
    Clock::ResetSource();
}

TEST(ToRoomTypeTest, MapsEveryWaypointAndRejectsOthers) {
    using Rooms::RoomType;
    EXPECT_EQ(ExtendClass::ToRoomType(IngameWaypoint::Mainroom), RoomType::LivingRoom);
    EXPECT_EQ(ExtendClass::ToRoomType(IngameWaypoint::Kitchen), RoomType::Kitchen);
    EXPECT_EQ(ExtendClass::ToRoomType(IngameWaypoint::Bedroom), RoomType::Bedroom);
    for (auto w : {IngameWaypoint::Bathroom, IngameWaypoint::Toilets, IngameWaypoint::Bathtub})
        EXPECT_EQ(ExtendClass::ToRoomType(w), RoomType::Bathroom);
    // Caught by hand so that the message can be checked as well as the type.
    try {
        // The value 6 matches none of the waypoints mapped above.
        ExtendClass::ToRoomType(static_cast<IngameWaypoint>(6));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "지정되지 않은 방입니다.");
    }
}

TEST(RandomDrawTest, UnduplicatedDrawsArePermutationsOfTheRange) {
    RandomUtil::Seed(7);
    // Five draws from a range of five must use each value once, so after sorting they equal the
    // range itself. The upper bound is exclusive: 3 and 8 give 3, 4, 5, 6, 7.
    for (auto [min, max] : {std::pair{0, 5}, std::pair{3, 8}}) {
        auto drawn = ExtendClass::CreateUnDuplicateRandom(min, max, 5);
        std::sort(drawn.begin(), drawn.end());
        std::vector<int> expected;
        for (int v = min; v < max; ++v) expected.push_back(v);
        EXPECT_EQ(drawn, expected);
    }
    auto two = ExtendClass::CreateUnDuplicateRandom(0, 100, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0], two[1]);

    ScopedLogCapture capture;
    // Six different values can't come out of 0 to 4, so the request is logged and gives nothing at
    // all, not a shorter list.
    EXPECT_TRUE(ExtendClass::CreateUnDuplicateRandom(0, 5, 6).empty());
    EXPECT_TRUE(capture.Contains(LogType::Error, "숫자 범위 지정 에러"));
}

TEST(RandomDrawTest, ASeedMakesDrawsRepeatable) {
    RandomUtil::Seed(42);
    auto first = ExtendClass::CreateUnDuplicateRandom(0, 50, 10);
    // Repeating a draw takes both the same seed and the same arguments.
    RandomUtil::Seed(42);
    EXPECT_EQ(ExtendClass::CreateUnDuplicateRandom(0, 50, 10), first);
}

TEST(RandomDrawTest, WeightedPickFollowsTheWeights) {
    RandomUtil::Seed(1);
    for (int i = 0; i < 200; ++i) {
        // A weight of 0 means the value is never picked, whether it stands first, as here, or
        // between others, as in the next check.
        EXPECT_EQ(RandomUtil::SelectRandomWithWeight({10, 20}, {0, 5}), 20);
        EXPECT_NE(RandomUtil::SelectRandomWithWeight({1, 2, 3}, {1, 0, 1}), 2);
    }
    // No positive weight: the first value.
    EXPECT_EQ(RandomUtil::SelectRandomWithWeight({10, 20}, {0, 0}), 10);
    EXPECT_EQ(RandomUtil::SelectRandomWithWeight({10, 20}, {-3, -1}), 10);
    std::set<int> seen;
    // With equal weights, 200 picks leave practically no chance of missing one of three values,
    // and the fixed seed keeps the outcome repeatable.
    for (int i = 0; i < 200; ++i) seen.insert(RandomUtil::SelectRandomWithWeight({1, 2, 3}, {1, 1, 1}));
    EXPECT_EQ(seen.size(), 3u);
}

TEST(RandomDrawTest, WeightedPickRejectsMismatchedOrEmptyLists) {
    try {
        RandomUtil::SelectRandomWithWeight({1, 2}, {1});
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The array and weights must have the same length.");
    }
    // Two empty lists do have equal lengths, yet there is nothing to pick, so this is an error
    // too.
    EXPECT_THROW(RandomUtil::SelectRandomWithWeight({}, {}), std::invalid_argument);
}

TEST(RandomDrawTest, RandomItemsAndEnums) {
    RandomUtil::Seed(3);
    // An empty list gives the default value of the item type, here 0, so a caller can't tell it
    // from a real 0 in the list.
    EXPECT_EQ(ExtendClass::GetRandomItem(std::vector<int>{}), 0);
    EXPECT_EQ(ExtendClass::GetRandomItem(std::vector<std::string>{"only"}), "only");
    auto picked = ExtendClass::GetRandomItems(std::vector<std::string>{"a", "b", "c"}, 3);
    // The order of the picks is random; sorting leaves only the question of whether each item came
    // once.
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, (std::vector<std::string>{"a", "b", "c"}));
    {
        ScopedLogCapture capture;
        // Asking for more items than the list holds gives an empty result, not the two that exist.
        EXPECT_TRUE(ExtendClass::GetRandomItems(std::vector<int>{1, 2}, 3).empty());
        EXPECT_TRUE(capture.Contains(LogType::Error, "리스트 숫자 부족"));
    }
    const std::vector<IngameWaypoint> all{IngameWaypoint::Mainroom, IngameWaypoint::Bedroom,
                                          IngameWaypoint::Kitchen};
    // A pick that ignored the exclusion would miss Bedroom fifty times in a row only about twice
    // in a billion runs.
    for (int i = 0; i < 50; ++i)
        EXPECT_NE(ExtendClass::GetRandomEnum(all, {IngameWaypoint::Bedroom}), IngameWaypoint::Bedroom);
}

// A component to run waits on.
class Host : public Component {};

class WaitTest : public ::testing::Test {
protected:
    void TearDown() override { Time::SetTimeScale(1); }
    TestEngine engine;
    // Members are initialised in the order they are declared, so the engine above exists before
    // this object is created in it.
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    int calls = 0;
    std::function<void()> count = [this] { ++calls; };
};

TEST_F(WaitTest, WaitOneFrameEndWithCountZeroRunsInsideTheCall) {
    auto now = ExtendClass::WaitOneFrameEnd(host, count, 0);
    EXPECT_EQ(calls, 1);
    // A count of 2 fires at the end of the second frame from here, so the first frame must leave
    // the counter at 1.
    auto later = ExtendClass::WaitOneFrameEnd(host, count, 2);
    engine.RunFrames(1);
    EXPECT_EQ(calls, 1);
    engine.RunFrames(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(WaitTest, WaitSecondsCountsGameTime) {
    auto wait = ExtendClass::WaitSeconds(host, 0.5f, count);
    // At scale 0 the two seconds run below add no game time. After the scale returns to 1, 0.4
    // seconds is still short of 0.5, and 0.2 more passes it.
    Time::SetTimeScale(0);
    engine.RunFor(2.0);
    EXPECT_EQ(calls, 0);
    Time::SetTimeScale(1);
    engine.RunFor(0.4);
    EXPECT_EQ(calls, 0);
    engine.RunFor(0.2);
    EXPECT_EQ(calls, 1);
}

TEST_F(WaitTest, WaitOneFrameAndWaitUntilRunTheirActionOnce) {
    bool ready = false;
    auto frame = ExtendClass::WaitOneFrame(host, count);
    // The condition is false for the next three frames, so the single call counted there comes
    // from the one-frame wait.
    auto until = ExtendClass::WaitUntil(
        host, [&] { return ready; }, count);
    EXPECT_EQ(calls, 0);
    engine.RunFrames(3);
    EXPECT_EQ(calls, 1);
    // The condition is looked at again as frames run, so one frame is enough to notice the change.
    // The three frames after that show that the action isn't repeated while it stays true.
    ready = true;
    engine.RunFrames(1);
    EXPECT_EQ(calls, 2);
    engine.RunFrames(3);
    EXPECT_EQ(calls, 2);
    auto empty = ExtendClass::WaitSeconds(host, 0.1f);  // no action: nothing to call
    engine.RunFor(0.2);
}

TEST_F(WaitTest, AWaitIsDroppedWithItsObjectOrByItsHandle) {
    auto dropped = ExtendClass::WaitSeconds(host, 0.1f, count);
    // Switching the object off drops the wait for good. Switching it on again doesn't resume it,
    // though 0.5 seconds is far more than the wait needed.
    host->GetGameObject()->SetActive(false);
    engine.RunFor(0.5);
    host->GetGameObject()->SetActive(true);
    engine.RunFor(0.5);
    EXPECT_EQ(calls, 0);

    auto handle = ExtendClass::WaitSeconds(host, 0.1f, count);
    ASSERT_TRUE(handle);
    RoutineRunner::StopRoutine(handle);
    auto other = ExtendClass::WaitSeconds(host, 0.1f, count);  // stopping one leaves the others
    engine.RunFor(0.5);
    EXPECT_EQ(calls, 1);

    ScopedLogCapture capture;
    // Without a host there is nothing to run on, so the handle is empty and one error is logged.
    // The type is spelled out because nullptr can't supply it.
    EXPECT_FALSE(ExtendClass::WaitOneFrame<Host>(nullptr, count));
    EXPECT_EQ(capture.Count(LogType::Error), 1u);
}

TEST(SceneHelpersTest, FindsChildrenAndSetsLayers) {
    TestEngine engine;
    GameObject* root = GameObject::Create("Root");
    GameObject* panel = GameObject::Create("Panel", root);
    GameObject* button = GameObject::Create("Button", panel);
    GameObject* second = GameObject::Create("Second", root);
    button->AddComponent<Host>();

    // The path starts below the given transform, so the root's own name isn't part of it.
    EXPECT_EQ(ExtendClass::FindSceneObject(root->GetTransform(), "Panel/Button"), button);
    EXPECT_NE(ExtendClass::FindComponent<Host>(root->GetTransform(), "Panel/Button"), nullptr);
    // The two searches fail differently: the component search throws, while the object search
    // below logs the root and the path and returns null.
    EXPECT_THROW(ExtendClass::FindComponent<Host>(root->GetTransform(), "Panel/Nope"), std::runtime_error);
    {
        ScopedLogCapture capture;
        EXPECT_EQ(ExtendClass::FindSceneObject(root->GetTransform(), "Panel/Nope"), nullptr);
        EXPECT_TRUE(capture.Contains(LogType::Error, "Root"));
        EXPECT_TRUE(capture.Contains(LogType::Error, "Panel/Nope"));
    }
    // Button passes this test too but lies inside Panel. Getting Second shows that the search
    // doesn't go down into Panel before it looks at the root's other children.
    EXPECT_EQ(ExtendClass::FindChild(root->GetTransform(),
                                     [](Transform* t) { return t->GetGameObject()->Name() != "Panel"; }),
              second->GetTransform());
    EXPECT_EQ(ExtendClass::FindChild(root->GetTransform(), [](Transform*) { return false; }), nullptr);

    ExtendClass::SetLayerRecursively(root, 5);
    // Button is a grandchild of the root, so this covers more than one level.
    for (GameObject* g : {root, panel, button, second}) EXPECT_EQ(g->Layer(), 5);

    // Panel has no Host yet, so this call adds one. The later calls, under the other name and
    // through the transform, must find that same component and not add a second.
    Host* added = ExtendClass::AddOrGetComponent<Host>(panel);
    EXPECT_EQ(ExtendClass::GetOrAddComponent<Host>(panel), added);
    EXPECT_EQ(ExtendClass::AddOrGetComponent<Host>(panel->GetTransform()), added);
    // Takes a component but switches off the object it sits on.
    ExtendClass::SetActiveSceneObject(added, false);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST(SceneHelpersTest, AutoSetGatesTheGroupOnItsAlpha) {
    TestEngine engine;
    auto* group = GameObject::Create("G")->AddComponent<CanvasGroup>();
    // Alpha 0 turns off both input flags; any visible alpha tried here, such as 0.5, turns them on
    // again.
    ExtendClass::AutoSet(group, 0);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
    ExtendClass::AutoSet(group, 0.5f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_TRUE(group->Interactable());
    EXPECT_TRUE(group->BlocksRaycasts());
    // An empty list gives the origin, so the mean never divides by zero.
    EXPECT_EQ(ExtendClass::CalculateCenter({}), glm::vec3(0.f));
    EXPECT_EQ(ExtendClass::CalculateCenter({{0, 0, 0}, {2, 4, 6}}), glm::vec3(1, 2, 3));
}

class FadeTest : public WaitTest {
protected:
    // Runs the fade as a routine of the host and notes when it has ended.
    void StartFade(GameObject* object, float target, float duration, std::optional<float> start) {
        // The values are captured by copy because the routine goes on after this function has
        // returned.
        host->StartRoutine([this, object, target, duration, start]() -> Task<> {
            co_await ExtendClass::FadeObject(object, target, duration, start);
            // Reached only when the awaited fade is over, so the flag marks the end of all its
            // renderers together.
            ended = true;
        });
    }
    bool ended = false;
};

TEST_F(FadeTest, FadesEveryActiveRendererAndEndsWithTheLastFade) {
    GameObject* root = GameObject::Create("Deco");
    auto* own = root->AddComponent<SpriteRenderer>();
    own->SetColor(Color(1, 0, 0, 0.8f));
    auto* child = GameObject::Create("Leaf", root)->AddComponent<SpriteRenderer>();
    GameObject* hidden = GameObject::Create("Hidden", root);
    auto* skipped = hidden->AddComponent<SpriteRenderer>();
    hidden->SetActive(false);

    // With no start value, each renderer fades from the alpha it already has: 0.8 for the root and
    // 1 for the leaf. The checks right after this run before any frame, so the recolouring happens
    // inside the call.
    StartFade(root, 0.f, 1.f, std::nullopt);
    EXPECT_FLOAT_EQ(own->GetColor().g, 1.f);  // made white, its alpha kept as the start
    EXPECT_FLOAT_EQ(own->GetColor().a, 0.8f);
    engine.RunFor(0.5);
    // Midway, whatever the library's default ease.
    EXPECT_GT(own->GetColor().a, 0.f);
    EXPECT_LT(own->GetColor().a, 0.8f);
    EXPECT_GT(child->GetColor().a, 0.f);
    EXPECT_LT(child->GetColor().a, 1.f);
    EXPECT_FALSE(ended);
    // Brings the total to 1.1 seconds, just past the duration of 1.
    engine.RunFor(0.6);
    EXPECT_TRUE(ended);
    EXPECT_FLOAT_EQ(own->GetColor().a, 0.f);
    EXPECT_FLOAT_EQ(child->GetColor().a, 0.f);
    // An inactive object is left out and keeps its alpha.
    EXPECT_FLOAT_EQ(skipped->GetColor().a, 1.f);
}

TEST_F(FadeTest, NoRendererEndsAtOnceAndADestroyedRendererEndsItsFade) {
    StartFade(GameObject::Create("Empty"), 0.f, 1.f, 0.5f);
    // No frame has run yet: with nothing to fade, the routine finishes inside the call that starts
    // it.
    EXPECT_TRUE(ended);

    ended = false;
    GameObject* root = GameObject::Create("Deco");
    root->AddComponent<SpriteRenderer>();
    GameObject* leaf = GameObject::Create("Leaf", root);
    leaf->AddComponent<SpriteRenderer>();
    StartFade(root, 1.f, 1.f, 0.f);
    engine.RunFor(0.2);
    // Destroyed after 0.2 of 1 second. The routine runs on the separate host object, so it
    // survives and must notice that its renderers are gone; otherwise it would wait forever.
    DestroyImmediate(root);
    engine.RunFrames(2);
    EXPECT_TRUE(ended);
}

TEST(SceneHelpersTest, CentreOfTheDirectChildrenWithRenderers) {
    TestEngine engine;
    GameObject* parent = GameObject::Create("Room");
    // With no children there is nothing to average, and the origin comes back.
    EXPECT_EQ(ExtendClass::GetCenterPosInDirectChildMeshRenderers(parent->GetTransform()), glm::vec3(0.f));
    auto place = [&](const char* name, glm::vec3 at, bool renderer, bool active) {
        GameObject* g = GameObject::Create(name, parent);
        g->GetTransform()->SetPosition(at);
        if (renderer) g->AddComponent<SpriteRenderer>();
        g->SetActive(active);
        return g;
    };
    place("A", {0, 0, 0}, true, true);
    place("B", {4, 0, 0}, true, true);
    place("NoRenderer", {100, 0, 0}, false, true);
    place("Off", {0, 8, 0}, true, false);
    // Placed under A, the first child, so it is a grandchild of the parent and must not count.
    GameObject* deep = GameObject::Create("Deep", parent->GetChild(0));
    deep->AddComponent<SpriteRenderer>();
    deep->GetTransform()->SetPosition({50, 50, 50});
    // Only A at 0 and B at 4 qualify, so the centre is x = 2. The child without a renderer, the
    // inactive one and the grandchild would each pull it elsewhere.
    EXPECT_EQ(ExtendClass::GetCenterPosInDirectChildMeshRenderers(parent->GetTransform()),
              glm::vec3(2, 0, 0));
    // Passing true lets the inactive child at y = 8 in, so three positions are averaged: x = 4 / 3
    // and y = 8 / 3.
    glm::vec3 all = ExtendClass::GetCenterPosInDirectChildMeshRenderers(parent->GetTransform(), true);
    EXPECT_NEAR(all.x, 4.f / 3, 1e-5f);
    EXPECT_NEAR(all.y, 8.f / 3, 1e-5f);
}

TEST(SceneHelpersTest, AScreenPointLandsInTheRectsLocalSpace) {
    TestEngine engine;
    GameObject* panel = GameObject::Create("Panel");
    RectTransform* rect = RectTransform::Ensure(panel);
    rect->SetPosition({100, 200, 0});
    rect->SetLocalScale({2, 2, 1});
    // The offset from the rect is (10, 30), and its scale of 2 halves that to (5, 15).
    glm::vec2 local = ExtendClass::WorldPointToLocalPoint({110, 230, 0}, rect);
    EXPECT_NEAR(local.x, 5.f, 1e-4f);
    EXPECT_NEAR(local.y, 15.f, 1e-4f);
    // A missing rect gives zero, not the point unchanged.
    EXPECT_EQ(ExtendClass::WorldPointToLocalPoint({1, 2, 3}, nullptr), glm::vec2(0.f));
    EXPECT_EQ(ExtendClass::RectT(rect), rect);
}

TEST(TextHelpersTest, UpperFirstCharAndMailAddresses) {
    EXPECT_EQ(ExtendClass::UpperFirstChar("gem"), "Gem");
    EXPECT_EQ(ExtendClass::UpperFirstChar(""), "");
    EXPECT_EQ(ExtendClass::UpperFirstChar("Coin"), "Coin");
    // Also accepted are a domain without a dot and a quoted local part that contains a space.
    for (const char* good : {"a@b.com", "first.last+tag@example.co.kr", "user@localhost", "\"a b\"@x.org"})
        EXPECT_TRUE(ExtendClass::IsValidEmail(good)) << good;
    // The whole text must be a bare address, so a display name or a space at either end is
    // refused, as are leading or doubled dots.
    for (const char* bad : {"", "a", "a@", "@b.com", "a@@b.com", "Name <a@b.com>", " a@b.com", "a@b.com ",
                            "a..b@c.com", ".a@b.com", "a@b..com", "a b@c.com"})
        EXPECT_FALSE(ExtendClass::IsValidEmail(bad)) << bad;
}

TEST(DictionaryHelpersTest, AddOrChangeReplacesWithAWarningAndRefusesNulls) {
    std::unordered_map<std::string, int> d;
    ScopedLogCapture capture;
    ExtendClass::AddOrChange(d, std::string("a"), 1);
    EXPECT_EQ(capture.Count(LogType::Warning), 0u);
    ExtendClass::AddOrChange(d, std::string("a"), 2);
    EXPECT_EQ(d.at("a"), 2);
    // The warning names both the key and the new value.
    EXPECT_TRUE(capture.Contains(LogType::Warning, "Dictionary에 a가 이미 있어 2로 바꿨습니다."));

    std::map<int, std::shared_ptr<int>> refs;
    // A null pointer is refused before the map is touched, so no empty entry appears for key 1.
    ExtendClass::AddOrChange(refs, 1, std::shared_ptr<int>());
    EXPECT_TRUE(refs.empty());
    EXPECT_TRUE(capture.Contains(LogType::Error, "value 가 null 입니다"));

    std::unordered_map<int, std::unordered_set<int>> sets;
    // The first call also creates the set for key 1. The result tells whether the item was new, so
    // the repeat gives false and the set ends with two items.
    EXPECT_TRUE(ExtendClass::AddItemAtHashSetInDict(sets, 1, 10));
    EXPECT_FALSE(ExtendClass::AddItemAtHashSetInDict(sets, 1, 10));
    EXPECT_TRUE(ExtendClass::AddItemAtHashSetInDict(sets, 1, 11));
    EXPECT_EQ(sets.at(1).size(), 2u);
}

TEST(PackerTest, QuantisesClampedChannels) {
    EXPECT_EQ(Packer::ToFloat(1, 0, 0), 255.f);
    EXPECT_EQ(Packer::ToFloat(0, 1, 0), 255.f * 256);
    // Channels are clamped to 0..1, scaled by 255 and cut to whole numbers: 2 becomes 255, -1
    // becomes 0, and 0.5 gives 127.5, which is cut to 127. Each further channel is worth 256 times
    // the one before.
    EXPECT_EQ(Packer::ToFloat(2, -1, 0.5f), 255.f + 127.f * 65536);
    // Two channels get 12 bits each, with a top value of 4095. Both at full make 16777215, which a
    // float still holds exactly.
    EXPECT_EQ(Packer::ToFloat(1, 1), 4095.f + 4095.f * 4096);
    EXPECT_EQ(Packer::ToFloat(0.5f, 0), 2047.f);
}

}  // namespace

namespace {

TEST(ExtendClassButtonTest, AddListenerRunsOnClickAndCanBeClearedApartFromSceneWiring) {
    testing_support::TestEngine engine;
    auto* button = GameObject::Create("B")->AddComponent<Button>();
    int wired = 0, added = 0;
    button->onClick().AddPersistentListener(Delegate<void()>([&] { ++wired; }));
    core::ExtendClass::AddListener(button, nullptr, [&] { ++added; });
    core::ExtendClass::AddListener(nullptr, nullptr, [&] { ++added; });  // no button: nothing happens
    button->Press();
    // Clears only the listeners added at run time. The persistent one stays, so it counts both
    // presses while the added one counts just the first.
    button->onClick().RemoveAllListeners();
    button->Press();
    EXPECT_EQ(added, 1);
    EXPECT_EQ(wired, 2);
}

}  // namespace
