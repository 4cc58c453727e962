/*
 * Checks how the care values change with elapsed time, using a clock that the tests move by hand
 * and time stamps kept in the preferences. Intervals, stamps and starting values have to be in
 * place before Start, because Init reads the settings and stamps. From there HandleCareData starts
 * the loop and makes a first pass at once, while UpdateAllCareStates makes a single pass without
 * the loop. The fixture sets 60 s for each point lost and 6 s for each point of sleep gained.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>

#include "PetFixture.h"
#include "core/boot/GameManager.h"
#include "pet/CareUi.h"
#include "pet/DidovazoduController.h"

using engine::DateTime;
using engine::PlayerPrefs;
using namespace pet_test;

namespace {

class RecordingUi : public pet::ICareUi {
public:
    void SetAllCareGaugesInstantly() override { ++gaugeResets; }
    void SetWakeupTimeText(const std::string& text) override { wakeupTexts.push_back(text); }
    void RemoveAllFloatingUIItems(engine::Transform*) override {}
    void StartCameraShake(float, float) override {}
    FloatingUIItem* CreateFloatingUIItem(FloatingUIItemType, engine::Transform*,
                                         const FloatingUIItemSettings*) override {
        return nullptr;
    }
    bool RemoveFloatingUIItem(engine::Transform*, FloatingUIItem*) override { return false; }
    void PlayMoneyEffect(glm::vec3, int, Data::MoneyType) override {}
    void PlayPoopClearEffect(glm::vec3) override {}
    // The block ends at once, so whatever waits for it runs inside the call.
    void BlockScreenTouchForDuration(float, std::function<void()> action) override {
        if (action) action();
    }
    void ShowSleepingBottomBar(bool) override {}
    int gaugeResets = 0;
    std::vector<std::string> wakeupTexts;
};

class CareLoopTest : public PetFixture {
protected:
    void SetUp() override {
        PetFixture::SetUp();
        core::Services::Register<pet::ICareUi>(&ui);
        for (const char* key : {"play_decrease_interval", "hungry_decrease_interval",
                                "sleepy_decrease_interval", "clearness_decrease_interval"})
            SetCommon(key, "60");
        SetCommon("sleep_increase_interval", "6");
    }
    void TearDown() override {
        // The UI is a member of the fixture and dies with it, so the registered pointer must be
        // withdrawn first.
        core::Services::Unregister<pet::ICareUi>(&ui);
        // A static flag, set by the focus test, that would otherwise carry over into later tests.
        GameManager::IsInitialized = false;
        PetFixture::TearDown();
    }
    DidovazoduController* Start() {
        auto* c = DidovazoduController::Instance();
        c->Init();
        return c;
    }
    std::string Stamp(const char* key) { return PlayerPrefs::GetString(key); }
    // Stamps every value at `at`, as an earlier run would have left them.
    void StampAll(const DateTime& at) {
        for (const char* key : {"lastPlayUpdateTime", "lastHungryUpdateTime", "lastSleepyUpdateTime",
                                "lastClearnessUpdateTime"})
            PlayerPrefs::SetString(key, at.ToRoundTripString());
        // Marks the preferences as left by an earlier run; without it Init would treat this as a
        // first start and replace the stamps with the current time.
        PlayerPrefs::SetInt(DidovazoduController::InitializedKey, 1);
    }

    RecordingUi ui;
};

TEST_F(CareLoopTest, FirstStartStampsFourEqualTimesAndAppliesNothing) {
    auto* c = Start();
    // The clock isn't advanced after Start, so the stamps can be compared as exact strings.
    const std::string now = clock->UtcNow().ToRoundTripString();
    for (const char* key :
         {"lastPlayUpdateTime", "lastHungryUpdateTime", "lastSleepyUpdateTime", "lastClearnessUpdateTime"})
        EXPECT_EQ(Stamp(key), now) << key;
    EXPECT_EQ(PlayerPrefs::GetInt(DidovazoduController::InitializedKey), 1);
    c->HandleCareData();
    EXPECT_EQ(Care().GetCareValue(CareType::Play), 60);
    EXPECT_EQ(Care().GetCareValue(CareType::Clearness), 60);
    EXPECT_EQ(now.back(), 'Z');
    // The stamp is UTC and keeps seven decimals of a second, so its length is fixed.
    EXPECT_EQ(now.size(), std::string("2024-01-01T00:00:00.0000000Z").size());
}

// Counts the times the preferences file is put in place (each save renames a finished copy over it).
class PrefsWrites {
public:
    explicit PrefsWrites(const std::filesystem::path& folder)
        : fd_(::inotify_init1(IN_NONBLOCK)), watch_(::inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO)) {}
    ~PrefsWrites() { ::close(fd_); }
    // The writes asked for so far, once they are done.
    int Count() {
        // Waits for the pending writes; without it a save still under way would be missed.
        engine::store::FileWriter::Flush();
        int count = 0;
        // Aligned because the bytes are read in place as event structs.
        alignas(inotify_event) std::array<char, 4096> buffer{};
        // One read may return several events, and the loop goes on until a read returns nothing
        // more. Events read are used up, so a second call counts only later writes.
        for (ssize_t n; (n = ::read(fd_, buffer.data(), buffer.size())) > 0;)
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                if (event->len > 0 && std::string(event->name) == "prefs.json") ++count;
                // Records vary in length: the fixed header is followed by len bytes of name,
                // padding included.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        return count;
    }
    // Has to be checked before counting: a watch that failed would report 0 writes, which is just
    // what the returning start expects.
    bool Watching() const { return fd_ >= 0 && watch_ >= 0; }

private:
    // Must stay declared before watch_, whose initialiser uses it; members are initialised in the
    // order of declaration.
    int fd_;
    int watch_;
};

TEST_F(CareLoopTest, AStartWritesThePreferencesAtMostOnce) {
    struct Case {
        const char* name;
        bool earlierRun;
        int writes;
    };
    for (const Case& c : {Case{"first start", false, 1}, Case{"returning start", true, 0}}) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        // A fresh controller, as a new process would have.
        if (DidovazoduController::HasInstance())
            engine::DestroyImmediate(DidovazoduController::Instance()->GetGameObject());
        if (c.earlierRun) StampAll(clock->UtcNow().AddSeconds(-30));
        // Saved before the watch begins, so the writes of the setup aren't counted.
        ASSERT_TRUE(PlayerPrefs::Save());
        PrefsWrites writes(dir.Path());
        ASSERT_TRUE(writes.Watching());
        Start();
        // A first start has four stamps and the initialized key to store, yet they must go out in
        // one write. A returning start finds readable stamps and has nothing to store.
        EXPECT_EQ(writes.Count(), c.writes);
        EXPECT_EQ(PlayerPrefs::GetInt(DidovazoduController::InitializedKey), 1);
    }
}

TEST_F(CareLoopTest, WholeIntervalsFallAndTheRestIsDropped) {
    StampAll(clock->UtcNow());
    auto* c = Start();
    // 150 s hold two whole intervals of 60 s, so 60 falls to 58. The stamp then moves to the
    // present and not to the 120 s mark.
    Advance(150);
    c->HandleCareData();
    for (CareType t : {CareType::Play, CareType::Hungry, CareType::Sleepy, CareType::Clearness})
        EXPECT_EQ(Care().GetCareValue(t), 58);
    EXPECT_EQ(Stamp("lastPlayUpdateTime"), clock->UtcNow().ToRoundTripString());
    // The 30 s left over are gone: 30 s more is not a whole interval since the new stamp.
    Advance(30);
    engine->RunFor(1.0);
    EXPECT_EQ(Care().GetCareValue(CareType::Play), 58);
    Advance(30);
    // Now 60 s past the new stamp, so one more point goes.
    engine->RunFor(1.0);
    EXPECT_EQ(Care().GetCareValue(CareType::Play), 57);
}

TEST_F(CareLoopTest, ThreeHoursAwayEmptiesEveryValueInTheFirstPass) {
    // Three hours are 10800 s, or 180 points at 60 s each. That is more than the 60 there are, and
    // the value stops at 0.
    StampAll(clock->UtcNow().AddSeconds(-3 * 3600));
    Start()->HandleCareData();
    for (CareType t : {CareType::Play, CareType::Hungry, CareType::Sleepy, CareType::Clearness})
        EXPECT_EQ(Care().GetCareValue(t), 0);
}

TEST_F(CareLoopTest, AsleepTheCountdownShowsAndSleepyRises) {
    StampAll(clock->UtcNow());
    SetCare(CareType::Sleepy, 40);
    Care().SetIsSleep(true);
    auto* c = Start();
    // 30 s asleep at 6 s a point add 5, so 40 becomes 45. The 55 points still missing take 330 s,
    // which is the 05:30 shown, so the countdown is worked out after the rise.
    Advance(30);
    c->UpdateAllCareStates();
    ASSERT_FALSE(ui.wakeupTexts.empty());
    EXPECT_EQ(ui.wakeupTexts.back(), "05:30");
    EXPECT_EQ(Care().GetCareValue(CareType::Sleepy), 45);
    EXPECT_EQ(Stamp("lastSleepyUpdateTime"), clock->UtcNow().ToRoundTripString());
    // Awake values keep falling as usual meanwhile: 30 s is not a whole minute.
    EXPECT_EQ(Care().GetCareValue(CareType::Play), 60);
}

TEST_F(CareLoopTest, FullSleepWakesThePetInTheNextPassWithoutRestamping) {
    StampAll(clock->UtcNow());
    SetCare(CareType::Sleepy, 98);
    Care().SetIsSleep(true);
    auto* c = Start();
    // Two points at 6 s each bring 98 to exactly 100, but this pass leaves the pet asleep; waking
    // is left to the next one.
    Advance(12);
    c->UpdateAllCareStates();
    EXPECT_EQ(Care().GetCareValue(CareType::Sleepy), 100);
    EXPECT_TRUE(Care().GetIsSleep());
    const std::string stamp = Stamp("lastSleepyUpdateTime");
    Advance(1);
    c->UpdateAllCareStates();
    EXPECT_FALSE(Care().GetIsSleep());
    // The waking pass must not move the stamp.
    EXPECT_EQ(Stamp("lastSleepyUpdateTime"), stamp);
    EXPECT_EQ(ui.wakeupTexts.back(), "00:00");
}

TEST_F(CareLoopTest, WakeUpCountdownFormat) {
    using engine::TimeSpan;
    EXPECT_EQ(DidovazoduController::FormatWakeUpTime(TimeSpan::FromSeconds(330)), "05:30");
    // Hours appear only when there are some and aren't padded: 3723 s are 1 h, 2 min and 3 s.
    EXPECT_EQ(DidovazoduController::FormatWakeUpTime(TimeSpan::FromSeconds(3723)), "1:02:03");
    // Fractions are cut off, not rounded; rounding up would give a full hour.
    EXPECT_EQ(DidovazoduController::FormatWakeUpTime(TimeSpan::FromSeconds(3599.9)), "59:59");
    EXPECT_EQ(DidovazoduController::FormatWakeUpTime(TimeSpan::FromSeconds(-5)), "00:00");
}

TEST_F(CareLoopTest, TimeUntilSleepyMaxRefusesANonNegativeInterval) {
    auto* c = Start();
    SetCare(CareType::Sleepy, 40);
    // A gain is passed as a negative interval: 60 points missing at 6 s each take 360 s. Zero or a
    // positive interval would never reach the top, so both throw.
    EXPECT_DOUBLE_EQ(c->GetTimeUntilSleepyMax(-6.f).TotalSeconds(), 360.0);
    EXPECT_DOUBLE_EQ(c->GetTimeUntilWakeUp().TotalSeconds(), 360.0);
    EXPECT_THROW(c->GetTimeUntilSleepyMax(0.f), std::invalid_argument);
    EXPECT_THROW(c->GetTimeUntilSleepyMax(1.f), std::invalid_argument);
}

TEST_F(CareLoopTest, FocusRegainedCatchesUpOnlyWhileTheLoopRuns) {
    StampAll(clock->UtcNow());
    auto* c = Start();
    GameManager::IsInitialized = true;
    Advance(120);
    // The loop hasn't been started yet, so regained focus applies nothing and doesn't reset the
    // gauges.
    c->OnApplicationFocus(true);
    EXPECT_EQ(Care().GetCareValue(CareType::Play), 60);
    EXPECT_EQ(ui.gaugeResets, 1);  // Init's only
    // The 120 s passed over by the focus call aren't lost: the stamp was left alone, and the first
    // pass takes the two points.
    c->HandleCareData();
    EXPECT_EQ(Care().GetCareValue(CareType::Play), 58);
    c->StopCareDataHandling();
    Advance(120);
    c->OnApplicationFocus(true);
    EXPECT_EQ(Care().GetCareValue(CareType::Play), 58);
    c->HandleCareData();  // the restarted loop catches up at once
    EXPECT_EQ(Care().GetCareValue(CareType::Play), 56);
    Advance(60);
    // With the loop running, focus catches up at once, without waiting for a frame, and resets the
    // gauges a second time.
    c->OnApplicationFocus(true);
    EXPECT_EQ(Care().GetCareValue(CareType::Play), 55);
    EXPECT_EQ(ui.gaugeResets, 2);
}

TEST_F(CareLoopTest, EvolutionStopsTheLoopAndItsEndRestampsAllFour) {
    StampAll(clock->UtcNow());
    auto* pets = CharacterManager::Instance();
    pets->Init();
    auto* c = Start();
    c->HandleCareData();
    // The events are raised by hand, so no evolution has to run.
    pets->onEvolutionStart.Invoke();
    EXPECT_FALSE(c->IsCareLoopRunning());
    // Ten intervals pass while the loop is stopped. The new stamps at the end drop them, so the
    // value stays at 60 instead of falling to 50.
    Advance(600);
    engine->RunFor(1.0);
    EXPECT_EQ(Care().GetCareValue(CareType::Play), 60);
    pets->onEvolutionFinished.Invoke();
    EXPECT_TRUE(c->IsCareLoopRunning());
    const std::string now = clock->UtcNow().ToRoundTripString();
    for (const char* key :
         {"lastPlayUpdateTime", "lastHungryUpdateTime", "lastSleepyUpdateTime", "lastClearnessUpdateTime"})
        EXPECT_EQ(Stamp(key), now) << key;
    // The times held in memory must match the stored ones, or the next pass could still count the
    // time of the evolution.
    for (const auto& s : c->careStates) EXPECT_EQ(s.LastUpdateTime.ToRoundTripString(), now);
    EXPECT_EQ(Care().GetCareValue(CareType::Play), 60);
}

TEST_F(CareLoopTest, ClockSetBackChangesNothingUntilAWholeIntervalPastTheStamp) {
    StampAll(clock->UtcNow());
    auto* c = Start();
    // The elapsed time is now negative, and the pass must leave both the value and the stamp
    // alone.
    Advance(-3600);
    c->UpdateAllCareStates();
    EXPECT_EQ(Care().GetCareValue(CareType::Play), 60);
    // 59 s past the original stamp. Had the stamp followed the clock back, 3659 s would count here
    // and the value would fall to 0.
    Advance(3600 + 59);
    c->UpdateAllCareStates();
    EXPECT_EQ(Care().GetCareValue(CareType::Play), 60);
    Advance(1);
    c->UpdateAllCareStates();
    EXPECT_EQ(Care().GetCareValue(CareType::Play), 59);
}

TEST_F(CareLoopTest, AMissingIntervalIsRefusedAndTheDefaultKept) {
    // Set before Start, since Init reads the intervals. A zero is refused because elapsed time is
    // divided by it.
    SetCommon("play_decrease_interval", "0");
    StampAll(clock->UtcNow());
    auto* c = Start();
    EXPECT_FLOAT_EQ(c->playDecreaseInterval, 2.f);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "play_decrease_interval"));
    // At the default of 2 s a point, 10 s take 5 points.
    Advance(10);
    c->UpdateAllCareStates();
    EXPECT_EQ(Care().GetCareValue(CareType::Play), 55);
}

TEST_F(CareLoopTest, AnUnreadableTimestampCountsFromNowAndIsRewritten) {
    StampAll(clock->UtcNow().AddSeconds(-600));
    // Covers one stamp that can't be parsed and one that is absent. Both values count from now and
    // stay at 60, while the intact play stamp still costs 600 / 60 = 10 points.
    PlayerPrefs::SetString("lastHungryUpdateTime", "yesterday");
    PlayerPrefs::DeleteKey("lastClearnessUpdateTime");
    auto* c = Start();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "lastHungryUpdateTime"));
    EXPECT_EQ(Stamp("lastHungryUpdateTime"), clock->UtcNow().ToRoundTripString());
    c->UpdateAllCareStates();
    EXPECT_EQ(Care().GetCareValue(CareType::Play), 50);
    EXPECT_EQ(Care().GetCareValue(CareType::Hungry), 60);
    EXPECT_EQ(Care().GetCareValue(CareType::Clearness), 60);
}

TEST_F(CareLoopTest, AYearAwayClampsTheChangeOfOnePass) {
    // A year is 31,536,000 s; at a millionth of a second each that makes about 3.2e13 points, far
    // beyond a 32-bit int. The change has to be limited before it is converted, or the result
    // could be anything but 0.
    SetCommon("play_decrease_interval", "0.000001");
    StampAll(clock->UtcNow().AddSeconds(-365.0 * 24 * 3600));
    auto* c = Start();
    c->UpdateAllCareStates();
    EXPECT_EQ(Care().GetCareValue(CareType::Play), 0);
}

}  // namespace
