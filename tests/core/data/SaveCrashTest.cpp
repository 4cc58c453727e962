#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/data/CharacterData.h"
#include "core/data/FoodData.h"
#include "core/data/OptionData.h"
#include "core/data/PlayerData.h"
#include "core/data/SaveId.h"
#include "core/data/SaveTestFixture.h"
#include "platform/engine/Debug.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/SaveFileStore.h"

using Data::StaticData;
using engine::LogType;
using engine::store::LoadStatus;
using save_test::SaveFixture;
namespace fs = std::filesystem;

namespace {

constexpr int Rounds = 200;
// Rounds of each order in the two-record test.
constexpr int OrderRounds = 60;
static_assert(2 * (OrderRounds + 1) <= Rounds);
// The smallest window of the random kill moment; a slower build widens it to one save-all pass.
constexpr std::chrono::microseconds MinKillWindow{3000};
// The counter values of round r are RoundBase(r) + 1, + 2, ...; a writer never gets near the next base.
constexpr std::int64_t RoundSpan = 1 << 16;
constexpr std::int64_t RoundBase(int round) {
    return (round + 1) * RoundSpan;
}
// Every counter value fits in a volume exactly: a float holds 24 bits.
constexpr std::int64_t VolumeSteps = 1 << 24;
static_assert(RoundBase(Rounds) < VolumeSteps);

// The records the writer changes. Each holds its counter in one field and values derived from it in
// others, so a record that mixes two versions (or lost a field) decodes to nothing.
constexpr const char* PlayerId = "PlayerSaveData";
constexpr const char* CharacterId = "CharacterCareSaveData";
constexpr const char* FoodId = "FoodSaveData";
constexpr const char* OptionId = "OptionSaveData";
const std::vector<std::string> ChangedIds = {PlayerId, CharacterId, FoodId, OptionId};

int PlayerExp(std::int64_t n) {
    return static_cast<int>(n % 997);
}
int Hungry(std::int64_t n) {
    return static_cast<int>(n % 101);
}
int Play(std::int64_t n) {
    return static_cast<int>((n / 101) % 101);
}
int Milk(std::int64_t n) {
    return static_cast<int>(n % 50) + 1;
}
float Bgm(std::int64_t n) {
    return static_cast<float>(n) / static_cast<float>(VolumeSteps);
}
float Sfx(std::int64_t n) {
    return static_cast<float>(n * 7 % VolumeSteps) / static_cast<float>(VolumeSteps);
}

// Sets one changed record to version n. Setting the coin saves the player record at once, so its
// experience (which saves nothing by itself) is set first.
void ApplyTo(const std::string& id, std::int64_t n) {
    if (id == PlayerId) {
        auto& player = StaticData::Player();
        player.exp.SetValue(PlayerExp(n));
        player.SetCoin(static_cast<int>(n));
    } else if (id == CharacterId) {
        auto& pet = StaticData::Character();
        pet.Exp.SetValue(static_cast<int>(n));
        pet.CareData.Hungry.SetValue(Hungry(n));
        pet.CareData.Play.SetValue(Play(n));
    } else if (id == FoodId) {
        auto& food = StaticData::Food();
        food.FoodKeys = {"apple", "milk"};
        food.FoodDict = {{"apple", static_cast<int>(n)}, {"milk", Milk(n)}};
    } else {
        auto& option = StaticData::Option();
        option.bgmVolume.SetValue(Bgm(n));
        option.sfxVolume.SetValue(Sfx(n));
    }
}

// Sets every changed record to version n.
void Apply(std::int64_t n) {
    for (const auto& id : ChangedIds) ApplyTo(id, n);
}

// The version a record file holds, read through the manager's single-record load; nullopt when the
// record is missing or its fields do not belong to one version.
std::optional<std::int64_t> StoredVersion(const std::string& id) {
    if (id == PlayerId) {
        auto player = SaveNLoadManager::LoadSaveData<Data::PlayerData>(id);
        if (!player) return std::nullopt;
        const std::int64_t n = player->GetCoin();
        if (player->exp.Value() != PlayerExp(n)) return std::nullopt;
        return n;
    }
    if (id == CharacterId) {
        auto pet = SaveNLoadManager::LoadSaveData<Data::CharacterData>(id);
        if (!pet) return std::nullopt;
        const std::int64_t n = pet->Exp.Value();
        if (pet->CareData.Hungry.Value() != Hungry(n) || pet->CareData.Play.Value() != Play(n))
            return std::nullopt;
        return n;
    }
    if (id == FoodId) {
        auto food = SaveNLoadManager::LoadSaveData<Data::FoodData>(id);
        if (!food || !food->FoodDict.contains("apple")) return std::nullopt;
        const std::int64_t n = food->FoodDict.at("apple");
        const std::map<std::string, int> expected = {{"apple", static_cast<int>(n)}, {"milk", Milk(n)}};
        if (food->FoodDict != expected || food->FoodKeys != std::vector<std::string>{"apple", "milk"})
            return std::nullopt;
        return n;
    }
    auto option = SaveNLoadManager::LoadSaveData<Data::OptionData>(id);
    if (!option) return std::nullopt;
    const auto n = static_cast<std::int64_t>(option->bgmVolume.Value() * static_cast<float>(VolumeSteps));
    if (option->bgmVolume.Value() != Bgm(n) || option->sfxVolume.Value() != Sfx(n)) return std::nullopt;
    return n;
}

// The save folder of the test, in memory where the system has a memory file system: a save there costs
// a fraction of a millisecond instead of two disk syncs, so the random kills spread over the whole
// save-all rather than all landing in its first file. A killed process leaves the same files on any
// file system; the syncs only matter for a power cut.
struct SaveFolder {
    fs::path path;
    bool owned = false;
    explicit SaveFolder(const fs::path& fallback) : path(fallback) {
        std::error_code ec;
        if (!fs::is_directory("/dev/shm", ec)) return;
        std::string pattern = "/dev/shm/tibbelot-save-crash-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) return;
        path = pattern;
        owned = true;
    }
    ~SaveFolder() {
        std::error_code ec;
        if (owned) fs::remove_all(path, ec);
    }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;
};

// Kills and reaps the writer however the round ends.
struct ChildGuard {
    pid_t pid = -1;
    ~ChildGuard() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
};

// Forks a child that runs loop (which never returns) after it told the parent it started, kills it with
// SIGKILL delay later and reaps it.
::testing::AssertionResult KillMidway(const std::function<void()>& loop, std::chrono::microseconds delay) {
    int ready[2];
    if (::pipe(ready) != 0) return ::testing::AssertionFailure() << "no pipe";
    ChildGuard child{::fork()};
    if (child.pid == -1) return ::testing::AssertionFailure() << "no fork";
    if (child.pid == 0) {
        ::close(ready[0]);
        const char go = 1;
        if (::write(ready[1], &go, 1) != 1) ::_exit(3);
        loop();
        ::_exit(5);
    }
    ::close(ready[1]);
    char go = 0;
    const bool started = ::read(ready[0], &go, 1) == 1;
    ::close(ready[0]);
    if (!started) return ::testing::AssertionFailure() << "the writer did not start";
    ::usleep(static_cast<useconds_t>(delay.count()));
    if (::kill(child.pid, SIGKILL) != 0) return ::testing::AssertionFailure() << "no kill";
    int status = 0;
    if (::waitpid(child.pid, &status, 0) != child.pid) return ::testing::AssertionFailure() << "no wait";
    child.pid = -1;
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
        return ::testing::AssertionFailure() << "the writer stopped by itself, exit code "
                                             << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return ::testing::AssertionSuccess();
}

class SaveCrashTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        engine::Application::SetPersistentDataPath(folder.path.string());
    }

    std::vector<fs::path> DamagedFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder.path))
            if (entry.path().filename().string().find(".damaged-") != std::string::npos)
                found.push_back(entry.path());
        return found;
    }

    SaveFolder folder{dir.Path()};
};

// A child process changes several records and saves them all through the save manager in a tight loop,
// and is killed at a random moment, over and over on the same folder. After every kill each record file
// must hold the version seen before or one the child wrote later, whole; the records the child saves
// unchanged must hold their old document; nothing may be set aside as damaged.
TEST_F(SaveCrashTest, AKilledSaveLeavesEveryRecordOldOrNewNeverDamaged) {
    Boot();
    CompleteTutorial();
    Apply(0);
    engine::ScopedLogCapture log;
    const auto passStart = std::chrono::steady_clock::now();
    SaveNLoadManager::SaveAllDataToLocal();
    SaveNLoadManager::Flush();
    const auto pass =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - passStart);
    ASSERT_EQ(log.Count(LogType::Error), 0u) << ::testing::PrintToString(log.Lines());

    const std::vector<std::string> ids = SaveId::AllIds();
    const std::set<std::string> changed(ChangedIds.begin(), ChangedIds.end());
    std::map<std::string, std::string> unchangedDocuments;
    {
        engine::store::SaveFileStore store(folder.path, save_test::kPassword);
        for (const auto& id : ids) {
            auto raw = store.ReadRawDocument(SaveNLoadManager::FileNameOf(id));
            ASSERT_EQ(raw.status, LoadStatus::Ok) << id << ": " << raw.reason;
            if (!changed.contains(id)) unchangedDocuments[id] = raw.value;
        }
    }

    std::map<std::string, std::int64_t> last;
    std::map<std::string, int> advanced;
    for (const auto& id : ChangedIds) last[id] = 0;
    std::mt19937 rng(std::random_device{}());
    // Kills spread over the writer's first save-all, however fast this build saves.
    std::uniform_int_distribution<std::int64_t> delayMicros(0, std::max(MinKillWindow, pass).count());

    int killedInsideAWrite = 0;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::int64_t base = RoundBase(round);
        const auto delay = std::chrono::microseconds(delayMicros(rng));
        ASSERT_TRUE(KillMidway(
            [&] {
                engine::ScopedLogCapture childLog;
                for (std::int64_t i = 1;; ++i) {
                    Apply(base + i);
                    SaveNLoadManager::SaveAllDataToLocal();
                    engine->RunFrames(1);  // the frame's end hands the saves to the writer
                    // The manager logs a refused write instead of throwing.
                    if (childLog.Count(LogType::Error) > 0) ::_exit(4);
                }
            },
            delay));

        // A temporary file left over shows that the kill landed inside a write.
        for (const auto& entry : fs::directory_iterator(folder.path))
            if (engine::store::AtomicFile::IsTemporaryName(entry.path().filename().string())) {
                ++killedInsideAWrite;
                break;
            }
        // A fresh store, as at the next start: it also clears the killed write's temporary file.
        engine::store::SaveFileStore store(folder.path, save_test::kPassword);
        for (const auto& id : ids) {
            SCOPED_TRACE(id);
            const std::string file = SaveNLoadManager::FileNameOf(id);
            const auto loaded = store.Load(id, file);
            // Every file existed before the first kill, so a missing one is lost data too.
            ASSERT_EQ(loaded.status, LoadStatus::Ok) << loaded.reason;
            if (!changed.contains(id)) {
                ASSERT_EQ(store.ReadRawDocument(file).value, unchangedDocuments[id]);
                continue;
            }
            const auto n = StoredVersion(id);
            ASSERT_TRUE(n.has_value()) << "the record does not hold one whole version";
            const bool previous = *n == last[id];
            const bool fresh = *n > base && *n < base + RoundSpan;
            ASSERT_TRUE(previous || fresh) << "version " << *n << ", before " << last[id];
            if (!previous) ++advanced[id];
            last[id] = *n;
        }
        ASSERT_TRUE(DamagedFiles().empty());
    }
    for (const auto& id : ChangedIds)
        EXPECT_GT(advanced[id], 0) << id << ": no kill landed after a finished save; the test proved nothing";
    EXPECT_GT(killedInsideAWrite, 0) << "no kill landed inside a write; the test proved nothing";

    // A real start on the folder loads the last versions and finds nothing to set aside.
    log.Clear();
    Restart();
    EXPECT_EQ(log.Count(LogType::Error), 0u) << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(StaticData::Player().GetCoin(), last[PlayerId]);
    EXPECT_EQ(StaticData::Character().Exp.Value(), last[CharacterId]);
    EXPECT_EQ(StaticData::Food().GetCount("apple"), last[FoodId]);
    EXPECT_EQ(StaticData::Option().bgmVolume.Value(), Bgm(last[OptionId]));
    EXPECT_EQ(StaticData::Option().sfxVolume.Value(), Sfx(last[OptionId]));
    EXPECT_TRUE(DamagedFiles().empty());
    // No temporary file of a killed write is left behind.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path))
        if (entry.path().filename() != "prefs.json") names.insert(entry.path().filename().string());
    std::set<std::string> expected;
    for (const auto& id : ids) expected.insert(SaveNLoadManager::FileNameOf(id));
    expected.insert(std::string(engine::store::SaveFileStore::KeyCheckFileName));
    EXPECT_EQ(names, expected);
}

// Two records saved one after the other in every frame (a delivery, then its price) reach the disk in
// that order: wherever the kill lands, both files are whole and the later record never holds a version
// the earlier one has not reached. Both orders, so a writer that sorts its writes some other way fails.
TEST_F(SaveCrashTest, TwoRecordsOfAFrameReachTheDiskInTheOrderAsked) {
    Boot();
    CompleteTutorial();
    // Kills spread over the child's first few frames, however fast this build runs one.
    const auto frameStart = std::chrono::steady_clock::now();
    Apply(1);
    SaveNLoadManager::SaveAllDataToLocal();
    engine->RunFrames(1);
    SaveNLoadManager::Flush();
    const auto frame =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - frameStart);
    std::mt19937 rng(std::random_device{}());
    std::uniform_int_distribution<std::int64_t> delayMicros(0, std::max(MinKillWindow, 4 * frame).count());
    struct Order {
        const char* earlier;
        const char* later;
    };
    // Versions grow over every round of both orders, so a file never holds one above the round's own.
    int rounds = 0;
    for (const Order order : {Order{FoodId, PlayerId}, Order{PlayerId, FoodId}}) {
        SCOPED_TRACE(std::string(order.earlier) + " before " + order.later);
        // Both records start the order at one version.
        Apply(RoundBase(rounds++));
        SaveNLoadManager::SaveAllDataToLocal();
        SaveNLoadManager::Flush();
        int earlierAhead = 0;
        for (int round = 0; round < OrderRounds; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            const std::int64_t base = RoundBase(rounds++);
            ASSERT_TRUE(KillMidway(
                [&] {
                    for (std::int64_t i = 1;; ++i) {
                        ApplyTo(order.earlier, base + i);
                        SaveNLoadManager::SaveDataToLocal(order.earlier);
                        ApplyTo(order.later, base + i);
                        SaveNLoadManager::SaveDataToLocal(order.later);
                        engine->RunFrames(1);
                    }
                },
                std::chrono::microseconds(delayMicros(rng))));
            // As the next start: it clears the killed write's temporary file.
            engine::store::SaveFileStore store(folder.path, save_test::kPassword);
            const auto earlier = StoredVersion(order.earlier);
            const auto later = StoredVersion(order.later);
            ASSERT_TRUE(earlier && later) << "a record does not hold one whole version";
            ASSERT_LE(*later, *earlier) << "the later record was written before the earlier one";
            if (*earlier > *later) ++earlierAhead;
            ASSERT_TRUE(DamagedFiles().empty());
        }
        EXPECT_GT(earlierAhead, 0) << "no kill landed between the two writes; the test proved nothing";
    }
}

}  // namespace
