/*
 * Checks that delayed saves merge into few file writes, and that a pending one still reaches the
 * file after focus loss, quitting or the end of the pet that asked for it. The tests boot the
 * fixture, complete the tutorial so that a restart keeps the records, change a record and compare
 * the save file's inode before and after some game time. Where a test calls Restart, the values
 * read afterwards show what had reached the file. Care values start at 60 here, which gives the
 * expected 30, 10 and 70.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/data/CharacterData.h"
#include "core/data/PlayerData.h"
#include "core/data/SaveTestFixture.h"
#include "core/data/SaveWithDelay.h"
#include "platform/engine/Time.h"

using Data::StaticData;
using save_test::SaveFixture;

namespace {

// Each write replaces the file through a rename, so a new inode marks a write.
class SaveWithDelayTest : public SaveFixture {
protected:
    // Flushes first so that a write still under way is seen. A missing file gives 0, so its first
    // creation also shows as a change.
    ino_t InodeOf(const std::string& id) const {
        SaveNLoadManager::Flush();
        struct stat st {};
        return ::stat(FileOf(id).c_str(), &st) == 0 ? st.st_ino : 0;
    }
    // Runs frames of dt and records the game times at which the file was written.
    std::vector<double> RunAndWatch(const std::string& id, double seconds,
                                    const std::function<void()>& eachFrame) {
        std::vector<double> writes;
        ino_t last = InodeOf(id);
        for (double t = 0; t < seconds; t += testing_support::TestEngine::kFrame) {
            if (eachFrame) eachFrame();
            engine->RunFrames(1);
            // Sampling once per frame dates a write to the frame it landed in; two writes within
            // one frame would count as one.
            ino_t now = InodeOf(id);
            if (now != last) writes.push_back(engine::Time::time());
            last = now;
        }
        return writes;
    }
    CareData& Care() { return StaticData::Character().CareData; }
};

// 2.05 seconds has room for writes near 0.5, 1.0, 1.5 and 2.0, so at most four; three are enough
// because frame steps can push each one a little late. Flipping between +1 and -1 changes the
// value on each frame without letting it drift.
TEST_F(SaveWithDelayTest, ABurstOfChangesCostsOneWritePerHalfSecond) {
    Boot();
    CompleteTutorial();
    bool up = true;
    const double start = engine::Time::time();
    auto writes = RunAndWatch("CharacterCareSaveData", 2.05, [&] {
        Care().UpdateCareValue(CareType::Play, up ? 1 : -1);
        up = !up;
    });
    ASSERT_GE(writes.size(), 3u);
    EXPECT_LE(writes.size(), 4u);
    EXPECT_GE(writes.front() - start, 0.5 - 1e-6);
    for (std::size_t i = 1; i < writes.size(); ++i) EXPECT_GE(writes[i] - writes[i - 1], 0.5 - 1e-6);
}

// The second request comes 0.2 s into the first one's wait and is dropped along with its id. The
// further 1.0 s covers the remaining 0.3 s and leaves time for an unwanted second write to show.
TEST_F(SaveWithDelayTest, TwoRequestsWithinTheDelaySaveOnlyTheFirstIdOnce) {
    Boot();
    CompleteTutorial();
    SaveWithDelay saver;
    StaticData::Player().level.SetValue(2);  // not saved by itself
    const ino_t careBefore = InodeOf("CharacterCareSaveData");
    saver.Save(0.5f, "PlayerSaveData");
    engine->RunFor(0.2);
    saver.Save(0.5f, "CharacterCareSaveData");
    auto writes = RunAndWatch("PlayerSaveData", 1.0, nullptr);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(InodeOf("CharacterCareSaveData"), careBefore);
    Restart();
    EXPECT_EQ(StaticData::Player().GetLevel(), 2);
}

TEST_F(SaveWithDelayTest, APausedGameWaitsAndFocusLossWritesAtOnce) {
    Boot();
    CompleteTutorial();
    const ino_t before = InodeOf("CharacterCareSaveData");
    engine::Time::SetTimeScale(0);
    Care().UpdateCareValue(CareType::Hungry, -30);
    engine->RunFor(1.0);
    EXPECT_EQ(InodeOf("CharacterCareSaveData"), before);  // game time stood still
    engine::Application::SetFocus(false);
    // No frame runs between losing focus and this check, so the delay timer cannot have caused the
    // write.
    EXPECT_NE(InodeOf("CharacterCareSaveData"), before);
    engine::Application::SetFocus(true);
    engine::Time::SetTimeScale(1);
    Restart();
    EXPECT_EQ(StaticData::Character().CareData.GetCareValue(CareType::Hungry), 30);
}

TEST_F(SaveWithDelayTest, QuittingWritesPendingSaves) {
    Boot();
    CompleteTutorial();
    StaticData::Player().AddExp(5);  // experience saves through the delayed saver
    Care().UpdateCareValue(CareType::Clearness, -50);
    Restart();  // before the half second is over
    EXPECT_EQ(StaticData::Player().exp.Value(), 5);
    EXPECT_EQ(StaticData::Character().CareData.GetCareValue(CareType::Clearness), 10);
}

TEST_F(SaveWithDelayTest, ASaveRequestedFromAPetRoutineOutlivesThePet) {
    Boot();
    CompleteTutorial();
    auto* pet = engine::GameObject::Create("Pet");
    struct PetRoutine : engine::Component {};
    auto* routine = pet->AddComponent<PetRoutine>();
    const ino_t before = InodeOf("CharacterCareSaveData");
    // The pet is destroyed before another frame runs, so the change must happen inside
    // StartRoutine, before the first co_await. The routine is still suspended there when its owner
    // goes.
    auto task = routine->StartRoutine([]() -> engine::Task<> {
        StaticData::Character().CareData.UpdateCareValue(CareType::Play, 10);
        co_await engine::NextFrame();
    });
    engine::DestroyImmediate(pet);
    engine->RunFor(0.6);
    EXPECT_NE(InodeOf("CharacterCareSaveData"), before);
    EXPECT_FALSE(Care().GetCareValue(CareType::Play) != 70);
}

}  // namespace
