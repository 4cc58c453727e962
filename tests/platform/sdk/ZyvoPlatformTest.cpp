/*
 * Runs the ZyvoPlatform SDK against temporary folders and a real SQLite file, with one
 * ZyvoPlatform object standing for one device. The fixture's helpers make a call, run one engine
 * frame and return what the callback stored, because answers are delivered by the frame loop and
 * not inside the call. Set-up has to come before sign-in, and both before game data can be read or
 * written. Faults and the database path can come from the process-wide settings, so the fixture
 * swaps those out for each test. Later tests check device id files, damaged local files, a locked
 * database and file permissions.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/engine/Debug.h"
#include "platform/sdk/DeviceId.h"
#include "platform/sdk/PlatformDatabase.h"
#include "platform/sdk/ZyvoPlatform.h"
#include "support/ScopedEnv.h"
#include "support/TestEngine.h"

using namespace engine::sdk;
using testing_support::ScopedEnv;
using testing_support::TempDir;
using testing_support::TestEngine;
using Values = std::map<std::string, std::string>;

namespace {

// Each test gets its own engine, temporary folder and emptied settings, so no player or fault
// script carries over from one test to the next.
class ZyvoPlatformTest : public ::testing::Test {
protected:
    // The settings are copied before they are replaced; in the other order TearDown would put back
    // the empty object.
    void SetUp() override {
        savedSettings_ = engine::Settings::All();
        engine::Settings::SetForTests(nlohmann::json::object());
        // The database work runs on a worker: waiting for it before each frame keeps the answers on
        // the frame after their call, whatever the worker's timing.
        engine.BeforeEachFrame([] { ZyvoPlatform::DrainAll(); });
    }
    // Runs after a failed assertion too, so a fault script set halfway through a test cannot reach
    // the next one.
    void TearDown() override { engine::Settings::SetForTests(savedSettings_); }

    // Every device made here shares one platform.sqlite and differs only by data folder. Two
    // folder names therefore give two players in the same store, while the same name used twice
    // gives the same player.
    std::unique_ptr<ZyvoPlatform> Device(const std::string& folder) {
        return std::make_unique<ZyvoPlatform>(
            ZyvoPlatform::Options{dir.Path() / folder, dir.Path() / "platform.sqlite"});
    }
    // Replaces the whole settings object with {"platform": {"faults": ...}}, so an earlier script
    // is dropped and not merged. Passing an empty object ends all faults.
    void Faults(nlohmann::json faults) {
        engine::Settings::SetForTests({{"platform", {{"faults", std::move(faults)}}}});
    }

    // The callback writes to a local by reference, so it has to run before this returns. The drain
    // hook from SetUp makes one frame enough for that. With no answer the expectation has already
    // failed, and the default result only avoids reading an empty optional.
    SdkResult SetUpDevice(ZyvoPlatform& sdk) {
        std::optional<SdkResult> got;
        sdk.Setup([&](SdkResult r) { got = r; });
        engine.RunFrames(1);
        EXPECT_TRUE(got.has_value());
        return got.value_or(SdkResult{});
    }
    // Gives the result together with the player, which is present only when the sign-in succeeded.
    std::pair<SdkResult, std::optional<PlayerInfo>> SignIn(ZyvoPlatform& sdk) {
        std::optional<std::pair<SdkResult, std::optional<PlayerInfo>>> got;
        sdk.SignInImplicit([&](SdkResult r, std::optional<PlayerInfo> info) { got.emplace(r, info); });
        engine.RunFrames(1);
        EXPECT_TRUE(got.has_value());
        return got.value_or(std::pair<SdkResult, std::optional<PlayerInfo>>{});
    }
    // A set-up, signed-in device.
    std::unique_ptr<ZyvoPlatform> SignedIn(const std::string& folder) {
        auto sdk = Device(folder);
        EXPECT_TRUE(SetUpDevice(*sdk).IsSuccess());
        EXPECT_TRUE(SignIn(*sdk).first.IsSuccess());
        return sdk;
    }
    // An unanswered call comes back as InternalFailure with the text "no answer". Tests that
    // expect a refusal compare the code as well, so silence cannot pass for the failure they want.
    SdkResult Set(ZyvoPlatform& sdk, Values values) {
        std::optional<SdkResult> got;
        sdk.SetGameData(std::move(values), [&](SdkResult r) { got = r; });
        engine.RunFrames(1);
        return got.value_or(SdkResult::Failure(ResultCode::InternalFailure, -1, "no answer"));
    }
    // With no answer, value() throws std::bad_optional_access, which ends the test as failed. The
    // inner optional is a separate matter: it is the value that came with the answer.
    std::pair<SdkResult, std::optional<std::string>> Get(ZyvoPlatform& sdk, const std::string& key) {
        std::optional<std::pair<SdkResult, std::optional<std::string>>> got;
        sdk.GetGameData(key, [&](SdkResult r, std::optional<std::string> v) { got.emplace(r, v); });
        engine.RunFrames(1);
        return got.value();
    }
    // The map is absent when the call fails, which callers check with has_value().
    std::pair<SdkResult, std::optional<Values>> GetMine(ZyvoPlatform& sdk) {
        std::optional<std::pair<SdkResult, std::optional<Values>>> got;
        sdk.GetMyGameData([&](SdkResult r, std::optional<Values> v) { got.emplace(r, v); });
        engine.RunFrames(1);
        return got.value();
    }
    // Reads one key across all players, as a map from player id to value. The callback also
    // receives the key it was asked for, and that is checked here for every caller.
    std::pair<SdkResult, std::optional<std::map<std::int64_t, std::string>>> GetUsers(
        ZyvoPlatform& sdk, const std::string& key) {
        std::optional<std::pair<SdkResult, std::optional<std::map<std::int64_t, std::string>>>> got;
        sdk.GetUsersGameData(
            key, [&](SdkResult r, std::string k, std::optional<std::map<std::int64_t, std::string>> v) {
                EXPECT_EQ(k, key);
                got.emplace(r, v);
            });
        engine.RunFrames(1);
        return got.value();
    }

    // Declared before dir, so it is destroyed after it. Devices are locals of the tests and are
    // gone before either.
    TestEngine engine;
    TempDir dir;

private:
    nlohmann::json savedSettings_;
};

TEST_F(ZyvoPlatformTest, TwoDataFoldersAreTwoDevicesAndTwoPlayersInOneDatabase) {
    auto a = SignedIn("device-a");
    auto b = SignedIn("device-b");
    // Checked with ASSERT because the lines below dereference both optionals.
    ASSERT_TRUE(a->GetPlayerInfo() && b->GetPlayerInfo());
    EXPECT_NE(a->GetPlayerInfo()->playerId, b->GetPlayerInfo()->playerId);
    EXPECT_NE(a->GetPlayerInfo()->did, b->GetPlayerInfo()->did);
    EXPECT_GT(a->GetPlayerInfo()->playerId, 0);

    // Each folder keeps its device id, so the same folder signs in as the same player next time.
    std::ifstream idFile(dir.Path() / "device-a" / DeviceId::FileName);
    std::string storedId;
    idFile >> storedId;
    EXPECT_EQ(storedId, a->GetPlayerInfo()->did);
    // Copied out now, as the object it comes from is destroyed on the next line.
    const auto firstId = a->GetPlayerInfo()->playerId;
    // Destroying the first object leaves the folder and the database as the only places the second
    // one can learn its identity from.
    a.reset();
    auto again = SignedIn("device-a");
    EXPECT_EQ(again->GetPlayerInfo()->playerId, firstId);
}

TEST_F(ZyvoPlatformTest, AnswersArriveOnTheNextFrameNeverInsideTheCall) {
    auto sdk = Device("d");
    bool answered = false;
    sdk->Setup([&](SdkResult) { answered = true; });
    EXPECT_FALSE(answered);
    engine.RunFrames(1);
    EXPECT_TRUE(answered);

    // The flag is reused, so it must be cleared before the sign-in or the first check below would
    // see the answer to Setup.
    answered = false;
    sdk->SignInImplicit([&](SdkResult, std::optional<PlayerInfo>) { answered = true; });
    EXPECT_FALSE(answered);
    EXPECT_FALSE(sdk->GetPlayerInfo().has_value());  // the worker's answer has not come yet
    // Draining by hand separates the two stages that RunFrames joins through the hook: the worker
    // finishing its job, and the frame loop calling back.
    sdk->Drain();
    EXPECT_FALSE(answered);  // done on the worker, but answered only by the frame loop
    engine.RunFrames(1);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(sdk->GetPlayerInfo().has_value());
}

TEST_F(ZyvoPlatformTest, SetGetOneAllAndOtherPlayersKeys) {
    auto a = SignedIn("a");
    auto b = SignedIn("b");
    const auto idA = a->GetPlayerInfo()->playerId;
    const auto idB = b->GetPlayerInfo()->playerId;

    // Two keys go in with one call, and the one-key overload adds a third below. GetMine later
    // finds all three, so a write merges into the player's values and does not replace the set.
    EXPECT_TRUE(Set(*a, {{"PlayerSaveData", "pa"}, {"OptionSaveData", "oa"}}).IsSuccess());
    std::optional<SdkResult> single;
    a->SetGameData("FoodSaveData", "fa", [&](SdkResult r) { single = r; });
    engine.RunFrames(1);
    ASSERT_TRUE(single && single->IsSuccess());
    EXPECT_TRUE(Set(*b, {{"PlayerSaveData", "pb"}}).IsSuccess());

    EXPECT_EQ(Get(*a, "PlayerSaveData").second, "pa");
    EXPECT_EQ(Get(*b, "PlayerSaveData").second, "pb");
    // An absent key reads as the empty text, successfully.
    auto absent = Get(*b, "OptionSaveData");
    // Success is checked apart from the text, since a failed read must not be mistaken for an
    // absent key.
    EXPECT_TRUE(absent.first.IsSuccess());
    EXPECT_EQ(absent.second, "");

    EXPECT_EQ(GetMine(*a).second,
              (Values{{"FoodSaveData", "fa"}, {"OptionSaveData", "oa"}, {"PlayerSaveData", "pa"}}));
    EXPECT_EQ(GetMine(*b).second, (Values{{"PlayerSaveData", "pb"}}));

    // Asked by b, yet the answer holds a's value too, and b's own next to it.
    auto users = GetUsers(*b, "PlayerSaveData");
    EXPECT_TRUE(users.first.IsSuccess());
    EXPECT_EQ(users.second, (std::map<std::int64_t, std::string>{{idA, "pa"}, {idB, "pb"}}));
    // Player b never wrote this key and is left out of the map, although Get on the same key gave
    // b an empty text.
    EXPECT_EQ(GetUsers(*b, "OptionSaveData").second, (std::map<std::int64_t, std::string>{{idA, "oa"}}));
}

TEST_F(ZyvoPlatformTest, DataCallsBeforeSetUpOrSignInFailWithoutTouchingTheStore) {
    auto sdk = Device("d");
    // Even a refused call is answered through its callback on the next frame; otherwise Get would
    // throw here.
    auto beforeSetup = Get(*sdk, "k");
    EXPECT_FALSE(beforeSetup.first.IsSuccess());
    EXPECT_EQ(beforeSetup.first.code, static_cast<int>(ResultCode::NotInitialized));
    // Sign-in is refused as well while the device is not set up, and that failed attempt does not
    // spoil the set-up that follows.
    EXPECT_FALSE(SignIn(*sdk).first.IsSuccess());

    ASSERT_TRUE(SetUpDevice(*sdk).IsSuccess());
    // Set up but not signed in: there is no player to store the value for, so the code changes
    // from NotInitialized to NotSignedIn.
    auto beforeSignIn = Set(*sdk, {{"k", "v"}});
    EXPECT_FALSE(beforeSignIn.IsSuccess());
    EXPECT_EQ(beforeSignIn.code, static_cast<int>(ResultCode::NotSignedIn));
    EXPECT_EQ(beforeSignIn.CodeName(), "NOT_SIGNED_IN");
    EXPECT_FALSE(GetMine(*sdk).second.has_value());
}

TEST_F(ZyvoPlatformTest, FaultScriptsFailCallsAsWritten) {
    auto sdk = SignedIn("d");
    // Stored while no fault is active, to give the last check a value that a leaked write of "new"
    // would have changed.
    ASSERT_TRUE(Set(*sdk, {{"k", "old"}}).IsSuccess());

    struct Case {
        const char* fault;
        ResultCode code;
    };
    // A fault given as a single word applies to each call while it is set, so one script serves
    // all four calls of a round.
    for (auto c : {Case{"network", ResultCode::NetworkFailure}, Case{"fail", ResultCode::ServerFailure},
                   Case{"exit", ResultCode::NeedExit}}) {
        SCOPED_TRACE(c.fault);
        // The device was created and signed in before this, so the script has to be picked up by
        // calls made later on an existing object.
        Faults({{"setGameData", c.fault},
                {"getGameData", c.fault},
                {"getMyGameData", c.fault},
                {"getUsersGameData", c.fault}});
        auto set = Set(*sdk, {{"k", "new"}});
        EXPECT_FALSE(set.IsSuccess());
        EXPECT_EQ(set.code, static_cast<int>(c.code));
        // Only the sign is checked: an injected fault carries a negative detail code, whatever its
        // exact value.
        EXPECT_LT(set.detailCode, 0);
        EXPECT_EQ(Get(*sdk, "k").first.code, static_cast<int>(c.code));
        EXPECT_FALSE(GetMine(*sdk).second.has_value());
        EXPECT_FALSE(GetUsers(*sdk, "k").second.has_value());
    }

    // A failed write wrote nothing.
    Faults(nlohmann::json::object());
    EXPECT_EQ(Get(*sdk, "k").second, "old");
}

TEST_F(ZyvoPlatformTest, AFaultListAppliesCallByCallThenCallsSucceed) {
    // A list is used up one entry per sign-in call. Set-up does not consume any of it, because the
    // script names only signIn.
    Faults({{"signIn", {"network", "fail", "ok", "fail"}}});
    auto sdk = Device("d");
    ASSERT_TRUE(SetUpDevice(*sdk).IsSuccess());
    std::vector<int> codes;
    // Six calls against four entries, so the last two run past the end of the list.
    for (int i = 0; i < 6; ++i) {
        auto [result, info] = SignIn(*sdk);
        codes.push_back(result.code);
        EXPECT_EQ(info.has_value(), result.IsSuccess());
    }
    // "network" gives -5, "fail" gives ServerFailure, "ok" gives 0 and "fail" gives ServerFailure
    // again; calls five and six find the list used up and succeed with 0.
    EXPECT_EQ(codes, (std::vector<int>{-5, static_cast<int>(ResultCode::ServerFailure), 0,
                                       static_cast<int>(ResultCode::ServerFailure), 0, 0}));
}

TEST_F(ZyvoPlatformTest, AnUnusableDatabaseFailsSetUpWithAResult) {
    const auto blocker = dir.Path() / "not-a-folder";
    // The temporary stream closes at the end of the statement, leaving a regular file where the
    // database path needs a folder. Neither that folder nor the database in it can then be
    // created.
    std::ofstream(blocker) << "x";
    ZyvoPlatform sdk(ZyvoPlatform::Options{dir.Path() / "d", blocker / "platform.sqlite"});
    std::optional<SdkResult> got;
    // The failure has to arrive as an answer on the next frame, not as an exception out of Setup.
    sdk.Setup([&](SdkResult r) { got = r; });
    engine.RunFrames(1);
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->IsSuccess());
    EXPECT_EQ(got->code, static_cast<int>(ResultCode::InternalFailure));
    EXPECT_FALSE(sdk.IsSetup());
}

TEST_F(ZyvoPlatformTest, DatabasePathComesFromTheEnvironmentThenTheSettingThenTheDefault) {
    {
        // Covers a value set in the environment of the test run, which would otherwise win over
        // the two weaker sources tested first.
        ScopedEnv noEnv(ZyvoPlatform::DatabaseEnv, nullptr);
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(ZyvoPlatform::DatabasePathFromSettings(), "/xdg/data/tibbelot-platform/platform.sqlite");
        // XDG_DATA_HOME stays set while the setting is added, and the setting stays while the
        // variable is added below. Each check thus shows the stronger source beating the weaker
        // ones and not merely standing alone.
        engine::Settings::SetForTests({{"platform", {{"standInDatabase", "/from/settings.sqlite"}}}});
        EXPECT_EQ(ZyvoPlatform::DatabasePathFromSettings(), "/from/settings.sqlite");
        ScopedEnv env(ZyvoPlatform::DatabaseEnv, "/from/env.sqlite");
        EXPECT_EQ(ZyvoPlatform::DatabasePathFromSettings(), "/from/env.sqlite");
    }
}

// Only the form the game writes is an id: anything else (a flipped digit, a cut, an edit) would
// silently become another player, so it is kept aside, logged and replaced.
TEST_F(ZyvoPlatformTest, AnIdFileOfAnyOtherFormIsKeptAsideAndReplaced) {
    // The accepted form: exactly 32 characters, digits and lower-case a to f, with nothing after
    // them.
    const std::string good = "0123456789abcdef0123456789abcdef";
    // Most entries stay close to the good id, so a looser check would let them through. The last
    // one needs an explicit length because a NUL ends a C string: 16 characters, the NUL, 14 more
    // and the literal's closing NUL make 32, so length alone cannot reject it. The literal is
    // split since "\0" directly followed by "12" would be read as one octal escape.
    const std::vector<std::string> others = {
        "bad id with spaces\n",
        good.substr(0, 31),                  // cut short
        "0123456789abcdEf0123456789abcdef",  // upper case
        good + "\n",                         // a line added by hand
        "0123456789abcdef0123456789abcdeg",  // not hex
        std::string(128, 'a'),               // long enough for the old rule
        std::string("0123456789abcdef\0"
                    "123456789abcde",
                    32),
    };
    for (const auto& text : others) {
        SCOPED_TRACE(testing::PrintToString(text));
        // A new folder for each text, so exactly one kept file can be expected below.
        TempDir folder;
        { std::ofstream(folder.Path() / DeviceId::FileName, std::ios::binary) << text; }
        // Must exist before the load, or the warning would be logged with nobody capturing it.
        engine::ScopedLogCapture log;
        const std::string id = DeviceId::LoadOrCreate(folder.Path());
        EXPECT_TRUE(DeviceId::IsWellFormed(id));
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "does not hold a device id"));
        std::vector<std::filesystem::path> kept;
        // rfind with position 0 matches only at the start of the name, so it works as a prefix
        // test. The ending after the prefix is left open.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            if (entry.path().filename().string().rfind("device-id.invalid-", 0) == 0)
                kept.push_back(entry.path());
        ASSERT_EQ(kept.size(), 1u);
        std::ifstream in(kept[0], std::ios::binary);
        // Compares raw bytes, because reading with >> would skip the line break that some of the
        // texts end with.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
        // A second load returns the same id, which shows that the replacement was stored and not
        // just made up for one call.
        EXPECT_EQ(DeviceId::LoadOrCreate(folder.Path()), id);
    }
    TempDir folder;
    { std::ofstream(folder.Path() / DeviceId::FileName, std::ios::binary) << good; }
    EXPECT_EQ(DeviceId::LoadOrCreate(folder.Path()), good);
    // A folder without an id file gets an id of its own.
    EXPECT_NE(DeviceId::LoadOrCreate(dir.Path() / "other"), good);
}

}  // namespace

namespace {

// Reads in binary mode so that two snapshots of a database can be compared byte for byte.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A database of the stand-in holding enough rows to span many pages.
void MakeFullDatabase(const std::filesystem::path& file) {
    // Local to this function, so it is destroyed before the caller cuts the file. The values come
    // to 200 * 500 = 100,000 bytes, so losing half the file takes whole pages of data away.
    engine::sdk::PlatformDatabase db(file);
    const auto player = db.FindOrCreatePlayerForDevice("0123456789abcdef0123456789abcdef");
    std::map<std::string, std::string> values;
    for (int i = 0; i < 200; ++i) values.emplace("key" + std::to_string(i), std::string(500, 'v'));
    db.SetValues(player, values);
}

}  // namespace

// A broken local file is no network failure: set-up answers with a local fault naming the file (so
// the game can stop with that message instead of retrying for ever) and leaves the file as it is.
TEST_F(ZyvoPlatformTest, AnUnusableLocalFileIsALocalFaultNamingTheFileAndKeepsIt) {
    // make receives the paths and damages one of them; namedFile says which of the two the message
    // has to mention.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& data, const std::filesystem::path& db)> make;
        const char* namedFile;  // "db" or "device-id"
    };
    const std::vector<Case> cases = {
        {"database of garbage bytes",
         [](auto&, auto& db) { std::ofstream(db, std::ios::binary) << std::string(3000, '\x5a'); }, "db"},
        {"database cut short",
         [](auto&, auto& db) {
             MakeFullDatabase(db);
             std::filesystem::resize_file(db, std::filesystem::file_size(db) / 2);
         },
         "db"},
        {"database is a folder", [](auto&, auto& db) { std::filesystem::create_directories(db); }, "db"},
        {"database folder is a file", [](auto&, auto& db) { std::ofstream(db.parent_path()) << "x"; }, "db"},
        {"device id is a folder",
         [](auto& data, auto&) { std::filesystem::create_directories(data / DeviceId::FileName); },
         "device-id"},
        {"device id cannot be stored",
         [](auto& data, auto&) { std::ofstream(data) << "a file where the data folder should be"; },
         "device-id"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir root;
        const auto data = root.Path() / "data";
        const auto db = root.Path() / "platform" / "platform.sqlite";
        std::filesystem::create_directories(root.Path() / "platform");
        // One case puts a regular file at the data path itself, which would fail if a folder were
        // already there.
        if (std::string(c.name) != "device id cannot be stored") std::filesystem::create_directories(data);
        // Likewise the platform folder has to go before make can write a file under its name.
        if (std::string(c.name) == "database folder is a file")
            std::filesystem::remove(root.Path() / "platform");
        c.make(data, db);
        // Stays empty when the path is a folder or does not exist. The comparison at the end is
        // then skipped, as there were no contents to keep, and a set-up that fails on the device
        // id may have created the database.
        const auto before = std::filesystem::is_regular_file(db) ? Bytes(db) : std::string();

        ZyvoPlatform sdk(ZyvoPlatform::Options{data, db});
        const SdkResult result = SetUpDevice(sdk);
        EXPECT_FALSE(result.IsSuccess());
        // The message is printed on failure because it is what tells one broken file from another.
        EXPECT_TRUE(result.IsLocalFault()) << result.message;
        const std::string named =
            std::string(c.namedFile) == "db" ? db.string() : (data / DeviceId::FileName).string();
        EXPECT_NE(result.message.find(named), std::string::npos) << result.message;
        EXPECT_FALSE(sdk.IsSetup());
        if (std::filesystem::is_regular_file(db) && !before.empty()) {
            EXPECT_EQ(Bytes(db), before);
        }
    }
}

// Another process holding the database must not stall the frame: the call returns at once and the
// answer comes once the worker got through.
TEST_F(ZyvoPlatformTest, ALockedDatabaseDoesNotBlockTheCall) {
    // Signing in needs the database too, so it is finished before the lock is taken.
    auto sdk = SignedIn("d");
    sqlite3* other = nullptr;
    // A second connection plays the other process. It is opened without SQLITE_OPEN_CREATE, so
    // this also requires the file to exist already.
    ASSERT_EQ(
        sqlite3_open_v2((dir.Path() / "platform.sqlite").c_str(), &other, SQLITE_OPEN_READWRITE, nullptr),
        SQLITE_OK);
    // An exclusive transaction keeps other connections from writing until it ends.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    std::optional<SdkResult> got;
    sdk->SetGameData(Values{{"PlayerSaveData", "p"}}, [&](SdkResult r) { got = r; });  // returns at once
    EXPECT_FALSE(got);
    // Released while the call waits on the worker: the write then goes through.
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The frame first waits for the worker through the drain hook, so the lock has to be released
    // before this line or the wait would run into it.
    engine.RunFrames(1);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->IsSuccess()) << got->message;
    EXPECT_EQ(Get(*sdk, "PlayerSaveData").second, "p");
}

// Every player's cloud data is in the stand-in's file: it is the user's alone, like the saves.
TEST_F(ZyvoPlatformTest, TheDatabaseAndItsFolderArePrivateToTheUser) {
    // Neither the folder nor the file exists yet, so both get their permissions from the platform
    // code.
    const auto db = dir.Path() / "fresh" / "platform.sqlite";
    // With mask 022, plain creation with the usual modes gives 0644 for a file and 0755 for a
    // folder, so the checks pass only if access is narrowed on purpose. The mask belongs to the
    // whole process and is put back before the first ASSERT, which could leave the test early.
    const mode_t oldMask = ::umask(022);
    ZyvoPlatform sdk(ZyvoPlatform::Options{dir.Path() / "d", db});
    EXPECT_TRUE(SetUpDevice(sdk).IsSuccess());
    EXPECT_TRUE(SignIn(sdk).first.IsSuccess());
    ::umask(oldMask);
    struct stat info {};
    ASSERT_EQ(::stat(db.c_str(), &info), 0);
    // The mask 0777 drops the file type bits of st_mode and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(db.parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}
