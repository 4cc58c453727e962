/*
 * Tests sign-in, cloud saves and account linking against a real SQLite file in a temporary folder.
 * A test scripts the platform's failures and dialog answers through the settings, starts the
 * service, and runs engine frames until an operation or task is done. RawStored and CountRows then
 * look into the file directly, so that stored data is checked without going through the service.
 * Faults and Dialogs each replace the whole settings object: the latest call wins, and it has to
 * come before the operation it should affect. The account tests add a recorder in place of the
 * popups, whose callbacks the test runs by hand.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "core/Services.h"
#include "core/localization/Extend.h"
#include "core/services/ICloudStore.h"
#include "core/services/IGenericPopups.h"
#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/SdkDialogs.h"
#include "platform/sdk/ZyvoPlatform.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/Register.h"
#include "services/ZyvoManager.h"
#include "support/ScopedEnv.h"
#include "support/TestEngine.h"
#include "support/TestInput.h"

using engine::LogType;
using engine::ScopedLogCapture;
using engine::Task;
using engine::sdk::SdkResult;
using engine::sdk::ZyvoPlatform;
using testing_support::ScopedEnv;
using testing_support::TempDir;
using testing_support::TestEngine;
using Values = std::map<std::string, std::string>;

namespace {

// Writes each slash in the escaped form JSON allows, so a/b becomes a\/b. Text without a slash
// comes back unchanged, which is why the caller first makes sure that there is one.
std::string EscapeSlashes(const std::string& s) {
    std::string out;
    for (char c : s) out += c == '/' ? std::string("\\/") : std::string(1, c);
    return out;
}

// Gives each test a database file and a device folder of its own. Settings and data path are
// process-wide, so the constructor copies them before changing them and the destructor puts them
// back.
class ZyvoManagerTest : public ::testing::Test {
protected:
    ZyvoManagerTest()
        : db_(dir.Path() / "platform.sqlite"),
          env_(ZyvoPlatform::DatabaseEnv, db_.string()),
          savedSettings_(engine::Settings::All()),
          savedDataPath_(engine::Application::PersistentDataPath()) {
        engine::Settings::SetForTests(nlohmann::json::object());
        engine::Application::SetPersistentDataPath((dir.Path() / "this-device").string());
        // The database work runs on a worker: waiting for it before each frame keeps the answers on
        // the frame after their call, whatever the worker's timing.
        engine.BeforeEachFrame([] { ZyvoPlatform::DrainAll(); });
    }
    // The body runs before the members are destroyed, so the engine and the environment override
    // still exist while settings and path are put back.
    ~ZyvoManagerTest() override {
        engine::Settings::SetForTests(savedSettings_);
        engine::Application::SetPersistentDataPath(savedDataPath_);
    }

    // A list is used up one entry per call, and calls after its end succeed: setup with fail, fail
    // means that the third set-up works. Earlier faults are dropped, so an empty object clears
    // them.
    void Faults(nlohmann::json faults) {
        engine::Settings::SetForTests({{"platform", {{"faults", std::move(faults)}}}});
    }

    // Brings the service to a signed-in player within 10 frames. Faults that should spare the
    // sign-in are set after this call.
    ZyvoManager* Boot() {
        ZyvoManager* zyvo = ZyvoManager::Instance();
        auto op = zyvo->GetAsyncOperation();
        zyvo->StartProcess();
        EXPECT_TRUE(engine.RunUntil([&] { return op->IsDone(); }, 10));
        return zyvo;
    }
    // Runs frames until the task is done, three at most unless the caller allows more; the account
    // switches pass 5 or 8 because they go through several platform calls. The task is taken by
    // reference, so callers keep it in a named variable first.
    template <class T>
    T Await(Task<T>& task, int frames = 3) {
        engine.RunUntil([&] { return task.IsDone(); }, frames);
        EXPECT_TRUE(task.IsDone());
        return task.Result();
    }
    // The value as the platform's file holds it.
    std::optional<std::string> RawStored(std::int64_t player, const std::string& key) {
        // Uses its own read-only connection, so what it returns is the stored text before the
        // service decodes it. No row gives nullopt, while a row with an empty value gives an empty
        // string.
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(db_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(
            sqlite3_prepare_v2(db, "SELECT data_value FROM cloud_data WHERE player_id = ?1 AND data_key = ?2",
                               -1, &stmt, nullptr),
            SQLITE_OK);
        sqlite3_bind_int64(stmt, 1, player);
        // SQLITE_TRANSIENT makes SQLite take its own copy of the key.
        sqlite3_bind_text(stmt, 2, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::optional<std::string> out;
        if (sqlite3_step(stmt) == SQLITE_ROW)
            out = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                              static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        // The statement is finalized first, because sqlite3_close answers SQLITE_BUSY and keeps
        // the connection open while a statement is left.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return out;
    }
    // Another device on the same platform file, signed in.
    std::unique_ptr<ZyvoPlatform> OtherDevice() {
        // A different device folder makes this a different player, while the shared file lets the
        // two see each other's links and saves. Set-up is answered on the next frame and has to be
        // finished before the sign-in, hence one frame after each call.
        auto other = std::make_unique<ZyvoPlatform>(ZyvoPlatform::Options{dir.Path() / "other-device", db_});
        other->Setup([](SdkResult r) { EXPECT_TRUE(r.IsSuccess()); });
        engine.RunFrames(1);
        other->SignInImplicit([](SdkResult r, auto) { EXPECT_TRUE(r.IsSuccess()); });
        engine.RunFrames(1);
        return other;
    }

    // Members are initialised in this order: the folder exists before db_ is derived from it, and
    // db_ before env_ publishes it. Destruction runs the other way, so the folder also outlives
    // the engine.
    TempDir dir;
    // The member has the same name as the namespace. Writing engine:: still reaches the namespace,
    // because a name before :: is looked up among namespaces, types and templates and skips data
    // members.
    TestEngine engine;

protected:
    std::filesystem::path db_;
    ScopedEnv env_;
    nlohmann::json savedSettings_;
    std::string savedDataPath_;
};

TEST_F(ZyvoManagerTest, BootStepSignsInByDeviceWithProgressZeroThenOne) {
    ZyvoManager* zyvo = ZyvoManager::Instance();
    // An id of -1 means that nobody is signed in; the tests take an id above 0 as a real player.
    EXPECT_EQ(zyvo->GetPlayerID(), -1);
    auto op = zyvo->GetAsyncOperation();
    zyvo->StartProcess();
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(op->Progress(), 0.f);
    ASSERT_TRUE(engine.RunUntil([&] { return op->IsDone(); }, 10));
    EXPECT_EQ(op->Progress(), 1.f);
    EXPECT_GT(zyvo->GetPlayerID(), 0);
    EXPECT_EQ(zyvo->Platform().ConfigureCount(), 1);

    // Reset: not done again, and a new start completes without signing in anew.
    zyvo->Reset();
    EXPECT_FALSE(zyvo->GetAsyncOperation()->IsDone());
    const auto id = zyvo->GetPlayerID();
    // No frame runs between this start and the check below: with a player already known, the step
    // completes inside the call.
    zyvo->StartProcess();
    EXPECT_TRUE(zyvo->GetAsyncOperation()->IsDone());
    EXPECT_EQ(zyvo->GetPlayerID(), id);
}

TEST_F(ZyvoManagerTest, FailedSignInIsLoggedAndRetriedAfterOneSecondWithoutRepeatingSetUp) {
    // A second set-up would fail: its absence shows the retry runs the sign-in only.
    Faults({{"setup", {"ok", "fail"}}, {"signIn", {"fail", "fail"}}});
    ScopedLogCapture log;
    ZyvoManager* zyvo = ZyvoManager::Instance();
    auto op = zyvo->GetAsyncOperation();
    zyvo->StartProcess();
    engine.RunFrames(2);  // set-up answered, then the first sign-in
    EXPECT_FALSE(op->IsDone());

    engine.RunFor(0.9);
    // The attempt has already failed, but its second line is written when the pause ends, so at
    // 0.9 seconds there is one.
    EXPECT_EQ(log.Count(LogType::Error), 1u);  // the sign-in's own line, "Login failed: <detail>"
    EXPECT_TRUE(log.Contains(LogType::Error, "Login failed: -1100004"));
    EXPECT_EQ(zyvo->Platform().ConfigureCount(), 1);
    EXPECT_EQ(op->Progress(), 0.f);

    // 0.9 + 0.2 = 1.1 seconds, just past the one-second pause, so the second log line and the next
    // attempt must both have happened by now.
    engine.RunFor(0.2);
    EXPECT_TRUE(log.Contains(LogType::Error, "Login failed: -6 / signIn failed on the server"));
    EXPECT_EQ(zyvo->Platform().ConfigureCount(), 2);  // configuration applied anew on each attempt
    EXPECT_FALSE(op->IsDone());

    ASSERT_TRUE(engine.RunUntil([&] { return op->IsDone(); }, 200));
    EXPECT_EQ(op->Progress(), 1.f);
    EXPECT_GT(zyvo->GetPlayerID(), 0);
    EXPECT_EQ(log.Count(LogType::Error), 4u);  // two lines per failed attempt
    EXPECT_FALSE(log.Contains(LogType::Error, "SDKSetup failed"));
    // Two scripted failures and the success after them make three attempts, each of which applied
    // the configuration once.
    EXPECT_EQ(zyvo->Platform().ConfigureCount(), 3);
}

TEST_F(ZyvoManagerTest, FailedSetUpIsRetriedEverySecond) {
    Faults({{"setup", {"fail", "fail"}}});
    ScopedLogCapture log;
    ZyvoManager* zyvo = ZyvoManager::Instance();
    auto op = zyvo->GetAsyncOperation();
    zyvo->StartProcess();
    // Unlike a failed sign-in, a failed set-up writes both of its lines at once, before the pause.
    engine.RunFrames(1);
    EXPECT_TRUE(log.Contains(LogType::Error, "SDKSetup failed: -6"));
    EXPECT_TRUE(log.Contains(LogType::Error, "SDKSetup failed: -6 / setup failed on the server"));
    engine.RunFor(0.9);
    // Still two lines after 0.9 seconds, so the second attempt has not begun before the full
    // second is over.
    EXPECT_EQ(log.Count(LogType::Error), 2u);
    ASSERT_TRUE(engine.RunUntil([&] { return op->IsDone(); }, 200));
    EXPECT_EQ(log.Count(LogType::Error), 4u);  // two lines per failed attempt
    EXPECT_GT(zyvo->GetPlayerID(), 0);
}

TEST_F(ZyvoManagerTest, AnExitResultQuitsTheGameAndTheStepNeverCompletes) {
    Faults({{"signIn", "exit"}});
    // The quit request is process-wide. It is cleared here so that an earlier test cannot satisfy
    // the check, and again at the end so that it does not leak out.
    engine::Application::ResetQuit();
    ZyvoManager* zyvo = ZyvoManager::Instance();
    auto op = zyvo->GetAsyncOperation();
    zyvo->StartProcess();
    // Three seconds would be enough for retries at one-second intervals, so an unfinished step
    // here means that the exit result is not retried.
    engine.RunFor(3);
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(zyvo->GetPlayerID(), -1);
    engine::Application::ResetQuit();
}

// A broken file of the stand-in is the player's to mend, not a network failure to retry every second:
// the start stops with a message naming the file (exit code 2) and the file is left as it was.
TEST_F(ZyvoManagerTest, AnUnusableLocalFileStopsTheStartWithItsNameInsteadOfRetrying) {
    {
        // The inner block closes the stream, so the bytes are on disk before the service opens the
        // file.
        std::ofstream out(db_, std::ios::binary);
        // 4096 bytes of the letter B do not begin with the header of an SQLite database, so the
        // file cannot be read as one.
        out << std::string(4096, '\x42');
    }
    engine::Application::ResetQuit();
    ScopedLogCapture log;
    ZyvoManager* zyvo = ZyvoManager::Instance();
    auto op = zyvo->GetAsyncOperation();
    zyvo->StartProcess();
    engine.RunFor(3);
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_EQ(engine::Application::ExitCode(), 2);
    EXPECT_NE(engine::Application::FailureMessage().find(db_.string()), std::string::npos)
        << engine::Application::FailureMessage();
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(zyvo->Platform().ConfigureCount(), 1);  // no retry
    std::ifstream in(db_, std::ios::binary);
    // Comparing the full content also catches a file that was emptied or created anew, which a
    // check for its existence would let through.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(4096, '\x42'));
    engine::Application::ResetQuit();
}

TEST_F(ZyvoManagerTest, CloudValuesAreStoredEncodedAndReadBackExactly) {
    ZyvoManager* zyvo = Boot();
    // The three entries cover a JSON text with slashes and Korean letters, an empty value, and a
    // key and value with quotes. The SQL inside the third key has to be kept as plain text.
    const Values docs = {
        {"PlayerSaveData", "{\"Data.PlayerData\":{\"level\":12,\"path\":\"a/b/c\",\"name\":\"토토\"}}"},
        {"OptionSaveData", ""},
        {"Quote's \"key\"; DROP TABLE cloud_data;--", "value with ' and \""},
    };
    // The map is passed as a variable and compared afterwards, to show that the encoding does not
    // change the caller's own values.
    Values callers = docs;
    auto set = zyvo->SetGameData(callers);
    EXPECT_FALSE(set.IsDone());
    auto setResult = Await(set);
    ASSERT_TRUE(setResult);
    EXPECT_TRUE(setResult->IsSuccess());
    EXPECT_EQ(callers, docs);

    const auto me = zyvo->GetPlayerID();
    for (const auto& [key, text] : docs) {
        SCOPED_TRACE(key);
        auto raw = RawStored(me, key);
        ASSERT_TRUE(raw);
        // An empty value is stored as it is, without encoding, so the raw text is empty too. A
        // non-empty value must differ from its text in the file and decode back to it.
        if (text.empty()) {
            EXPECT_EQ(*raw, "");
        } else {
            EXPECT_NE(*raw, text);
            EXPECT_EQ(ZyvoManager::ParseDataStoreValue(*raw), text);
        }
        auto one = zyvo->GetMyGameData(key);
        auto reply = Await(one);
        ASSERT_TRUE(reply.result);
        EXPECT_TRUE(reply.result->IsSuccess());
        EXPECT_EQ(reply.value, text);
    }

    auto single = zyvo->SetGameData("HighScoreData", "{\"best\":7}");
    ASSERT_TRUE(Await(single)->IsSuccess());
    auto all = zyvo->GetAllMyGameData();
    auto allReply = Await(all);
    Values expected = docs;
    // A single write adds its key beside the earlier ones, so reading everything back gives four
    // entries.
    expected["HighScoreData"] = "{\"best\":7}";
    EXPECT_EQ(allReply.values, expected);

    // A key that was not written reads as an empty string. A failed read gives nullopt instead, so
    // callers can tell the two apart.
    auto absent = zyvo->GetMyGameData("TutorialSaveData");
    EXPECT_EQ(Await(absent).value, "");
}

TEST_F(ZyvoManagerTest, GetUserDataReadsAnotherDevicesPlayerIncludingEscapedSlashes) {
    ZyvoManager* zyvo = Boot();
    auto other = OtherDevice();
    const auto otherId = other->GetPlayerInfo()->playerId;
    ASSERT_NE(otherId, zyvo->GetPlayerID());
    const std::string doc = "{\"Data.PlayerData\":{\"level\":30,\"coin\":12345,\"gem\":67}}";
    std::string stored = ZyvoManager::CompressString(doc);
    // Trailing blanks change the compressed text. The first pass compresses the same text again
    // with i = 0, and each later pass adds one blank more until a slash turns up.
    for (int i = 0; stored.find('/') == std::string::npos; ++i)  // make sure there is a slash to escape
        stored = ZyvoManager::CompressString(doc + std::string(static_cast<size_t>(i), ' '));
    // Decoded again because the loop may have added blanks to the document; this is the exact text
    // that the read has to return.
    const std::string withSlash = ZyvoManager::ParseDataStoreValue(stored);
    // Written through the platform, not the service, so the test does the encoding itself and can
    // store the escaped form.
    other->SetGameData("PlayerSaveData", EscapeSlashes(stored),
                       [](SdkResult r) { EXPECT_TRUE(r.IsSuccess()); });
    engine.RunFrames(1);

    auto theirs = zyvo->GetUserData("PlayerSaveData", otherId);
    auto reply = Await(theirs);
    ASSERT_TRUE(reply.result);
    EXPECT_TRUE(reply.result->IsSuccess());
    EXPECT_EQ(reply.value, withSlash);

    // An id that belongs to no player is not an error: the call succeeds and the value is nullopt.
    auto nobody = zyvo->GetUserData("PlayerSaveData", otherId + 1000);
    auto none = Await(nobody);
    EXPECT_TRUE(none.result && none.result->IsSuccess());
    EXPECT_EQ(none.value, std::nullopt);
}

TEST_F(ZyvoManagerTest, FailedStoreCallsHandThePlatformResultBack) {
    ZyvoManager* zyvo = Boot();
    // Set after Boot, so the sign-in runs without faults and the calls below are the ones to fail.
    Faults({{"setGameData", "network"},
            {"getGameData", "fail"},
            {"getMyGameData", "fail"},
            {"getUsersGameData", "fail"}});

    auto set = zyvo->SetGameData(Values{{"PlayerSaveData", "x"}});
    auto setResult = Await(set);
    ASSERT_TRUE(setResult);
    EXPECT_FALSE(setResult->IsSuccess());
    EXPECT_EQ(setResult->code, -5);
    EXPECT_EQ(setResult->codeName, "NETWORK_FAILURE");
    EXPECT_FALSE(setResult->message.empty());

    auto one = zyvo->GetMyGameData("PlayerSaveData");
    auto oneReply = Await(one);
    ASSERT_TRUE(oneReply.result);
    EXPECT_FALSE(oneReply.result->IsSuccess());
    // On failure the value is nullopt and not an empty string, so a failed read cannot pass for an
    // empty save.
    EXPECT_EQ(oneReply.value, std::nullopt);

    auto all = zyvo->GetAllMyGameData();
    auto allReply = Await(all);
    ASSERT_TRUE(allReply.result);
    EXPECT_FALSE(allReply.result->IsSuccess());
    EXPECT_EQ(allReply.values, std::nullopt);

    auto theirs = zyvo->GetUserData("PlayerSaveData", 1);
    EXPECT_EQ(Await(theirs).value, std::nullopt);

    // The faults are cleared first, so this read succeeds and shows what the file really holds.
    Faults(nlohmann::json::object());
    auto after = zyvo->GetMyGameData("PlayerSaveData");
    EXPECT_EQ(Await(after).value, "");  // the failed write wrote nothing
}

TEST_F(ZyvoManagerTest, DestroyingTheServiceCancelsPendingOperations) {
    ZyvoManager* zyvo = Boot();
    bool resumed = false;
    auto waiting = engine::Spawn([zyvo, &resumed]() -> Task<> {
        co_await zyvo->GetMyGameData("PlayerSaveData");
        resumed = true;
    });
    // No frame has run since the call, so its answer is still pending when the service goes. The
    // three frames below give a late answer time to resume the coroutine if it were not cancelled.
    // zyvo must not be used after this line.
    engine::DestroyImmediate(zyvo->GetGameObject());
    engine.RunFrames(3);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(waiting.IsCancelled());
}

TEST_F(ZyvoManagerTest, TheCoresCloudStoreReachesTheService) {
    services::Register();
    // The reference is taken before the sign-in and still reports the right player afterwards, so
    // the interface looks up the id at the time of the call.
    auto& cloud = core::Services::Get<core::ICloudStore>();
    ZyvoManager* zyvo = Boot();
    EXPECT_EQ(cloud.GetPlayerID(), zyvo->GetPlayerID());

    auto set = cloud.SetGameData(Values{{"PlayerSaveData", "{\"a\":1}"}, {"FoodSaveData", "{\"b\":2}"}});
    ASSERT_TRUE(Await(set)->IsSuccess());
    auto all = cloud.GetAllMyGameData();
    EXPECT_EQ(Await(all).values, (Values{{"FoodSaveData", "{\"b\":2}"}, {"PlayerSaveData", "{\"a\":1}"}}));
    auto one = cloud.GetMyGameData("FoodSaveData");
    EXPECT_EQ(Await(one).value, "{\"b\":2}");
    // Reading by player id also works for the player's own id, and the value comes back decoded as
    // in the other reads.
    auto mine = cloud.GetUserData("PlayerSaveData", zyvo->GetPlayerID());
    EXPECT_EQ(Await(mine).value, "{\"a\":1}");
}

}  // namespace

// ---- accounts: sign-in dialogs, links, conflicts, deletion ----

namespace {

// The popup service as the account service sees it: what it was asked to show.
struct RecordingPopups : core::IGenericPopups {
    // Each request is kept with its callbacks. Nothing answers a popup until the test calls
    // onHideAction or yesAction on the stored entry, so a test decides when and how often it is
    // closed.
    std::vector<core::YesSetting> yes;
    std::vector<std::string> toasts;
    void ShowYes(core::YesSetting setting) override { yes.push_back(std::move(setting)); }
    void ShowLoading(const core::LoadingSetting&) override {}
    void CloseLoading() override {}
    void ShowToast(const std::string& message, bool, UIAudioType, bool) override {
        toasts.push_back(message);
    }
};

// A save document of the player record, as the cloud copies hold it.
std::string PlayerDocument(int level, int coin, int gem) {
    // The ordered type keeps keys as inserted, where plain json would sort them. PlayerDocument(7,
    // 12345, 321) nests a record with coin 12345, gem 321 and level 7 under PlayerSaveData and
    // value. Equal arguments give equal text, so a test can compare the cloud copy as a string.
    nlohmann::ordered_json record;
    record["__type"] = "Data.PlayerData";
    record["coin"] = coin;
    record["gem"] = gem;
    record["level"] = level;
    nlohmann::ordered_json entry;
    entry["__type"] = "ISavable";
    entry["value"] = record;
    nlohmann::ordered_json doc;
    doc["PlayerSaveData"] = entry;
    return doc.dump();
}

// Calls the button's Press directly, without a pointer position. It answers false when no object
// has that name or the object has no Button, so callers assert on the result to notice a dialog
// that is not open.
bool PressButton(const std::string& name) {
    auto* go = testing_support::TestInput::FindByName(name);
    if (!go) return false;
    auto* button = go->GetComponent<engine::Button>();
    if (!button) return false;
    button->Press();
    return true;
}

// The query takes the player as ?1 and returns one number. When no row comes back, for instance
// because the statement could not be prepared, the result is -1, so a broken query does not pass
// for a count of 0.
int CountRows(const std::filesystem::path& db, const std::string& sql, std::int64_t player) {
    sqlite3* handle = nullptr;
    sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(handle, sql.c_str(), -1, &stmt, nullptr);
    sqlite3_bind_int64(stmt, 1, player);
    int n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    return n;
}

class AccountTest : public ZyvoManagerTest {
protected:
    AccountTest() {
        services::Register();
        core::Services::Register<core::IGenericPopups>(&popups);
    }
    // Scripts the dialogs and replaces earlier faults in the same step, so faults that should
    // still hold are passed along. account answers the account prompt, with false for a cancelled
    // one; conflict takes keep or switch. Without a conflict entry the real dialog opens and the
    // test presses its buttons.
    void Dialogs(nlohmann::json dialogs, nlohmann::json faults = nlohmann::json::object()) {
        engine::Settings::SetForTests(
            {{"platform", {{"dialogs", std::move(dialogs)}, {"faults", std::move(faults)}}}});
    }
    RecordingPopups popups;
};

}  // namespace

TEST_F(AccountTest, NoNetworkShowsThePopupAndEveryWayOfClosingItRetriesOnce) {
    // Two scripted failures give two popups: one is closed by hiding, the other by its button. The
    // third set-up then succeeds.
    Faults({{"setup", {"network", "network"}}});
    ScopedLogCapture log;
    ZyvoManager* zyvo = ZyvoManager::Instance();
    auto op = zyvo->GetAsyncOperation();
    zyvo->StartProcess();
    engine.RunFrames(3);
    ASSERT_EQ(popups.yes.size(), 1u);
    EXPECT_EQ(popups.yes[0].content, Localization::Extend::ToLocalize("please_check_internet"));
    EXPECT_EQ(popups.yes[0].yes, Localization::Extend::ToLocalize("retry"));
    EXPECT_FALSE(popups.yes[0].hidePopupOnClickDim);
    EXPECT_TRUE(popups.yes[0].visibleCloseButton);
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    engine.RunFor(3);
    EXPECT_FALSE(op->IsDone());  // it waits for the player, and tries nothing meanwhile
    EXPECT_EQ(popups.yes.size(), 1u);

    // The close button (a hide without yes) retries, once.
    popups.yes[0].onHideAction();
    // A second hide of the same popup must have no effect; a second retry from it would upset the
    // popup counts below.
    popups.yes[0].onHideAction();
    engine.RunFrames(3);
    ASSERT_EQ(popups.yes.size(), 2u);
    // Its button: hide, then yes; still one retry.
    popups.yes[1].onHideAction();
    popups.yes[1].yesAction();
    ASSERT_TRUE(engine.RunUntil([&] { return op->IsDone(); }, 10));
    EXPECT_EQ(popups.yes.size(), 2u);
    EXPECT_GT(zyvo->GetPlayerID(), 0);
}

TEST_F(AccountTest, WithoutThePopupServiceTheNetworkPopupCountsAsClosed) {
    // With nobody to show the popup, no callback would ever arrive. The service goes on as if it
    // had been closed, and the retry succeeds because the single fault is used up.
    core::Services::Unregister<core::IGenericPopups>();
    Faults({{"setup", {"network"}}});
    ZyvoManager* zyvo = ZyvoManager::Instance();
    auto op = zyvo->GetAsyncOperation();
    zyvo->StartProcess();
    EXPECT_TRUE(engine.RunUntil([&] { return op->IsDone(); }, 10));
}

TEST_F(AccountTest, AlreadySignedInWithThePlayerCompletesTheSignIn) {
    Faults({{"signIn", {"alreadySignedIn"}}});
    ScopedLogCapture log;
    ZyvoManager* zyvo = Boot();
    EXPECT_GT(zyvo->GetPlayerID(), 0);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Already authorized"));
    // One configuration means one attempt: the answer is accepted as a sign-in, with a warning,
    // and not retried.
    EXPECT_EQ(zyvo->Platform().ConfigureCount(), 1);
}

TEST_F(AccountTest, NoStoredSignInOpensTheDialogUntilThePlayerChooses) {
    // The fault covers the first attempt. The answers after it come from the dialog: closing it
    // counts as no sign-in again, and choosing the device signs the player in.
    Faults({{"signIn", {"noSignIn"}}});
    ZyvoManager* zyvo = ZyvoManager::Instance();
    auto op = zyvo->GetAsyncOperation();
    zyvo->StartProcess();
    engine.RunFrames(3);
    ASSERT_TRUE(engine::sdk::SdkDialogs::IsOpen());
    EXPECT_TRUE(testing_support::TestInput::FindByName("ProviderGoogle"));
    // Closed: the platform answers "no stored sign-in" and the dialog opens again.
    ASSERT_TRUE(PressButton("Close"));
    engine.RunFrames(3);
    ASSERT_TRUE(engine::sdk::SdkDialogs::IsOpen());
    EXPECT_FALSE(op->IsDone());
    ASSERT_TRUE(PressButton("ContinueOnDevice"));
    ASSERT_TRUE(engine.RunUntil([&] { return op->IsDone(); }, 10));
    EXPECT_GT(zyvo->GetPlayerID(), 0);
    EXPECT_FALSE(engine::sdk::SdkDialogs::IsOpen());
}

TEST_F(AccountTest, AProviderSignInAsksForTheAccountAndTrimsIt) {
    // A failed implicit sign-in leads to the same dialog as having no stored sign-in.
    Faults({{"signIn", {"implicitFailed"}}});
    ZyvoManager* zyvo = ZyvoManager::Instance();
    auto op = zyvo->GetAsyncOperation();
    zyvo->StartProcess();
    engine.RunFrames(3);
    ASSERT_TRUE(PressButton("ProviderGoogle"));
    engine.RunFrames(1);
    auto* field = testing_support::TestInput::FindByName("AccountName")->GetComponent<engine::InputField>();
    ASSERT_TRUE(field);
    field->SetText("   ");
    ASSERT_TRUE(PressButton("Confirm"));  // nothing usable: the prompt stays
    engine.RunFrames(2);
    EXPECT_TRUE(engine::sdk::SdkDialogs::IsOpen());
    field->SetText("  alice@example  ");
    ASSERT_TRUE(PressButton("Confirm"));
    ASSERT_TRUE(engine.RunUntil([&] { return op->IsDone(); }, 10));
    EXPECT_TRUE(zyvo->GetPlayerInfo()->providerInfoData.contains(engine::sdk::ProviderType::Google));
    // The two blanks on each side are gone, and the account name now serves as the player's name.
    EXPECT_EQ(zyvo->GetPlayerName(), "alice@example");
}

TEST(AccountNames, AreTrimmedLimitedAndRefusedWhenEmptyOrControl) {
    using engine::sdk::SdkDialogs;
    EXPECT_EQ(SdkDialogs::CleanAccountName("  bob \t"), "bob");
    EXPECT_EQ(SdkDialogs::CleanAccountName(""), std::nullopt);
    EXPECT_EQ(SdkDialogs::CleanAccountName(" \n "), std::nullopt);
    // The literal is split because b is a hex digit: written in one piece, \x01b would be read as
    // a single escape.
    EXPECT_EQ(SdkDialogs::CleanAccountName("a\x01"
                                           "b"),
              std::nullopt);
    // Quotes and SQL are ordinary characters in a name and are kept; blanks at the ends, control
    // characters and extra length are what the function acts on.
    EXPECT_EQ(SdkDialogs::CleanAccountName("x'); DROP TABLE players;--"), "x'); DROP TABLE players;--");
    const std::string korean =
        "가나다라마바사아자차카타파하가나다라마바사아자차카타파하가나다라마바사";  // 35
    auto cut = SdkDialogs::CleanAccountName(korean);
    ASSERT_TRUE(cut);
    // Each of these letters takes three bytes in UTF-8: 35 letters are 105 bytes, and the 32 that
    // are kept are 96. The limit counts characters, not bytes.
    EXPECT_EQ(cut->size(), 32u * 3u);  // 32 whole characters, none split
}

TEST_F(AccountTest, LinkingAnotherDevicesAccountOffersTheConflictWithItsProgressAndSwitchLoadsIt) {
    // Device B: links "alice" and keeps its progress in the cloud.
    auto other = OtherDevice();
    Dialogs({{"account", "alice"}});
    other->Connect(engine::sdk::ProviderType::Google, [](SdkResult r, auto) { EXPECT_TRUE(r.IsSuccess()); });
    engine.RunFrames(2);
    const auto otherId = other->GetPlayerInfo()->playerId;
    // The platform stores text as given, so the test compresses the document as the service would;
    // otherwise the preview could not read it.
    other->SetGameData("PlayerSaveData", ZyvoManager::CompressString(PlayerDocument(7, 12345, 321)),
                       [](SdkResult r) { EXPECT_TRUE(r.IsSuccess()); });
    engine.RunFrames(2);

    // Device A: a guest of its own, links the same account.
    ZyvoManager* zyvo = Boot();
    const auto ownId = zyvo->GetPlayerID();
    ASSERT_NE(ownId, otherId);
    // The blanks are trimmed from a scripted name as well, so this is the account that the other
    // device already holds. No conflict answer is scripted, so the dialog opens and its values can
    // be read.
    Dialogs({{"account", " alice "}});
    auto connect = zyvo->Connect(engine::sdk::ProviderType::Google);
    ASSERT_TRUE(engine.RunUntil([] { return engine::sdk::SdkDialogs::IsOpen(); }, 10));
    EXPECT_EQ(
        testing_support::TestInput::FindByName("ValuePlayer Lv")->GetComponent<engine::Text>()->GetText(),
        "7");
    EXPECT_EQ(testing_support::TestInput::FindByName("ValueCoin")->GetComponent<engine::Text>()->GetText(),
              "12,345");
    EXPECT_EQ(testing_support::TestInput::FindByName("ValueGem")->GetComponent<engine::Text>()->GetText(),
              "321");
    ASSERT_TRUE(PressButton("Switch"));
    auto result = Await(connect, 5);
    EXPECT_TRUE(result.success);
    EXPECT_TRUE(result.playerChanged);
    // The other player has a saved record, so the caller is told to load it; the switch itself
    // changes the player but loads nothing.
    EXPECT_TRUE(result.needCloudLoad);
    EXPECT_EQ(zyvo->GetPlayerID(), otherId);
    EXPECT_TRUE(zyvo->IsIntegrated(engine::sdk::ProviderType::Google));
    EXPECT_FALSE(zyvo->IsGuest());
    // The cloud save now read is the other player's.
    auto mine = zyvo->GetMyGameData("PlayerSaveData");
    EXPECT_EQ(Await(mine).value, PlayerDocument(7, 12345, 321));
}

TEST_F(AccountTest, KeepingTheCurrentPlayerChangesNothingAndAMissingRecordNeedsNoLoad) {
    auto other = OtherDevice();
    Dialogs({{"account", "carol"}});
    other->Connect(engine::sdk::ProviderType::Google, [](SdkResult, auto) {});
    engine.RunFrames(2);
    ZyvoManager* zyvo = Boot();
    const auto ownId = zyvo->GetPlayerID();

    Dialogs({{"account", "carol"}, {"conflict", "keep"}});
    auto kept = zyvo->Connect(engine::sdk::ProviderType::Google);
    auto keptResult = Await(kept, 8);
    // Keeping the current player counts as success. The account stays with the other player, which
    // is why the next attempt meets the same conflict.
    EXPECT_TRUE(keptResult.success);
    EXPECT_FALSE(keptResult.playerChanged);
    EXPECT_EQ(zyvo->GetPlayerID(), ownId);

    // The other player has no record: switching needs no cloud load.
    Dialogs({{"account", "carol"}, {"conflict", "switch"}});
    auto switched = zyvo->Connect(engine::sdk::ProviderType::Google);
    auto switchedResult = Await(switched, 8);
    EXPECT_TRUE(switchedResult.playerChanged);
    EXPECT_FALSE(switchedResult.needCloudLoad);
}

TEST_F(AccountTest, AFailedPreviewReadStillAsksForTheCloudLoadAfterASwitch) {
    auto other = OtherDevice();
    Dialogs({{"account", "dave"}});
    other->Connect(engine::sdk::ProviderType::Google, [](SdkResult, auto) {});
    engine.RunFrames(2);
    ZyvoManager* zyvo = Boot();
    // The read that fills the conflict preview fails, so it is unknown whether a record exists.
    // The result then asks for a load, although this player has none; after a successful empty
    // read, as in the test before, it does not.
    Dialogs({{"account", "dave"}, {"conflict", "switch"}}, {{"getUsersGameData", "fail"}});
    auto switched = zyvo->Connect(engine::sdk::ProviderType::Google);
    auto result = Await(switched, 8);
    EXPECT_TRUE(result.playerChanged);
    EXPECT_TRUE(result.needCloudLoad);
}

TEST_F(AccountTest, AnUnregisteredDeviceInTheConflictDialogQuitsTheGame) {
    auto other = OtherDevice();
    Dialogs({{"account", "erin"}});
    other->Connect(engine::sdk::ProviderType::Google, [](SdkResult, auto) {});
    engine.RunFrames(2);
    ZyvoManager* zyvo = Boot();
    // Cleared after the boot, so the request checked below can come from nothing but the conflict
    // dialog.
    engine::Application::ResetQuit();
    Dialogs({{"account", "erin"}}, {{"conflictDialog", "notRegistered"}});
    auto connect = zyvo->Connect(engine::sdk::ProviderType::Google);
    auto result = Await(connect, 8);
    EXPECT_FALSE(result.success);
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(AccountTest, TheOnlyLinkedProviderIsKeptAndASecondCanGo) {
    ZyvoManager* zyvo = Boot();
    Dialogs({{"account", "frank"}});
    auto linked = zyvo->Connect(engine::sdk::ProviderType::Google);
    EXPECT_TRUE(Await(linked).success);
    std::vector<bool> seen;
    auto subs =
        zyvo->SubscribeIntegrated(engine::sdk::ProviderType::Google, [&](bool v) { seen.push_back(v); });
    ASSERT_TRUE(subs);
    // Subscribing reports the current state at once, so there is already one entry before the link
    // changes.
    EXPECT_EQ(seen, std::vector<bool>{true});

    auto refused = zyvo->Disconnect(engine::sdk::ProviderType::Google);
    // Done without a single frame: the refusal is decided on the spot, because this is the
    // player's last link.
    EXPECT_TRUE(refused.IsDone());  // the platform is not asked
    EXPECT_FALSE(refused.Result());
    ASSERT_EQ(popups.yes.size(), 1u);
    EXPECT_EQ(popups.yes[0].content, Localization::Extend::ToLocalize("must_keep_account"));
    EXPECT_TRUE(zyvo->GetPlayerInfo()->providerInfoData.contains(engine::sdk::ProviderType::Google));

    // A second provider lifts the refusal, and the same Disconnect call as before now goes
    // through.
    Dialogs({{"account", "frank.play"}});
    auto second = zyvo->Connect(engine::sdk::ProviderType::GooglePlayGames);
    EXPECT_TRUE(Await(second).success);
    auto gone = zyvo->Disconnect(engine::sdk::ProviderType::Google);
    EXPECT_TRUE(Await(gone));
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));  // the refresh re-adds it, then the unlink
    EXPECT_FALSE(zyvo->IsIntegrated(engine::sdk::ProviderType::Google));
    EXPECT_FALSE(zyvo->GetPlayerInfo()->providerInfoData.contains(engine::sdk::ProviderType::Google));
}

TEST_F(AccountTest, DeletingThePlayerLeavesNoRowAndTheNextStartIsANewPlayer) {
    ZyvoManager* zyvo = Boot();
    const auto id = zyvo->GetPlayerID();
    Dialogs({{"account", "gina"}});
    auto linked = zyvo->Connect(engine::sdk::ProviderType::Google);
    EXPECT_TRUE(Await(linked).success);
    auto saved = zyvo->SetGameData("PlayerSaveData", "x");
    // The save is finished before the deletion, so cloud_data has a row for this player whose
    // removal the count below can show.
    Await(saved);
    auto deleted = zyvo->PlayerDelete();
    EXPECT_TRUE(Await(deleted));
    EXPECT_EQ(zyvo->GetPlayerID(), -1);
    for (const char* sql : {"SELECT COUNT(*) FROM players WHERE player_id = ?1",
                            "SELECT COUNT(*) FROM device_links WHERE player_id = ?1",
                            "SELECT COUNT(*) FROM provider_links WHERE player_id = ?1",
                            "SELECT COUNT(*) FROM cloud_data WHERE player_id = ?1"})
        EXPECT_EQ(CountRows(db_, sql, id), 0) << sql;

    // Without the Reset the step would still count as done from the first boot, and the wait below
    // would end at once.
    zyvo->Reset();
    zyvo->StartProcess();
    ASSERT_TRUE(engine.RunUntil([&] { return zyvo->GetAsyncOperation()->IsDone(); }, 10));
    // A larger id, not merely a different one, shows that the number of the deleted player is not
    // handed out again.
    EXPECT_GT(zyvo->GetPlayerID(), id);
}

TEST_F(AccountTest, FailedAccountCallsAnswerFalseAndLogTheirCode) {
    ZyvoManager* zyvo = Boot();
    ScopedLogCapture log;
    Dialogs({{"account", "hal"}}, {{"connect", "fail"}, {"deletePlayer", "fail"}});
    auto connect = zyvo->Connect(engine::sdk::ProviderType::Google);
    EXPECT_FALSE(Await(connect).success);
    EXPECT_TRUE(log.Contains(LogType::Error, "Connect failed: -1100004"));
    auto deleted = zyvo->PlayerDelete();
    EXPECT_FALSE(Await(deleted));
    // A failed deletion leaves the player signed in; -1 would mean that local state was dropped
    // although the platform still has the player.
    EXPECT_GT(zyvo->GetPlayerID(), 0);
    // This also clears the faults from above, so the false result comes from the cancelled account
    // prompt alone.
    Dialogs({{"account", false}});
    auto cancelled = zyvo->Connect(engine::sdk::ProviderType::Google);
    EXPECT_FALSE(Await(cancelled).success);
}
