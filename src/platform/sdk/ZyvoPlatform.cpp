/*
 * Answers the platform's sign-in, account linking, conflict and game data calls from a local
 * database and the settings. A typical call first asks for a simulated fault, then checks the
 * session, and then hands its database work to Run. Run executes the work on one worker thread and
 * posts the function it returns back to the engine; that function updates the session and calls
 * the callback. With an engine running, the backend therefore belongs to the worker, and the
 * session to the thread that runs the answers. Setup has to succeed before a sign-in, and a
 * sign-in before account or data calls.
 */
#include "platform/sdk/ZyvoPlatform.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/DeviceId.h"
#include "platform/sdk/PlatformDatabase.h"
#include "platform/sdk/SdkDialogs.h"

namespace engine::sdk {

// The environment variable wins over the setting, and the setting over the default. With a default
// data path of /data/game the file is /data/tibbelot-platform/platform.sqlite.
std::filesystem::path ZyvoPlatform::DatabasePathFromSettings() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv(DatabaseEnv); env && *env) return env;
    std::string fromSettings = Settings::Get<std::string>(DatabaseSetting, "");
    if (!fromSettings.empty()) return fromSettings;
    // Next to the game's own data folder, not inside it: every data folder shares this file.
    return std::filesystem::path(Application::DefaultDataPath()).parent_path() / "tibbelot-platform" /
           "platform.sqlite";
}

// The data folder holds the device id and the database file holds the players. Two runs with
// different data folders but the same file therefore act as two devices of one platform.
ZyvoPlatform::Options ZyvoPlatform::FromSettings() {
    return Options{Application::PersistentDataPath(), DatabasePathFromSettings()};
}

// One thread that runs the database work in the order of the calls.
class ZyvoPlatform::Worker {
public:
    Worker() : thread_([this] { Loop(); }) {}
    ~Worker() {
        {
            // The flag changes under the lock. Otherwise the loop could test it, miss the change
            // and the wake-up, and wait for ever while join waits for the loop.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();  // queued work still runs: a cloud save asked for is not dropped
    }
    void Push(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        // Notified after the lock is released, so the woken thread does not run straight into a
        // held mutex.
        wake_.notify_all();
    }
    // Blocks until the queue is empty and no job is running; jobs pushed meanwhile are waited for
    // too. It must not be called from inside a job, which would wait for itself to end.
    void Drain() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }

private:
    void Loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Waking with an empty queue means that a stop was asked for. With a stop and two jobs
            // left, both jobs run first and the thread ends on the next pass.
            if (jobs_.empty()) return;
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            // Set under the same lock as the removal from the queue, so Drain cannot see an empty
            // queue while the last job is still to run.
            busy_ = true;
            // The job runs without the lock; otherwise Push would block the calling thread for the
            // length of a database call.
            lock.unlock();
            job();
            lock.lock();
            busy_ = false;
            // Drain waits for the whole queue, so there is no point in waking it between jobs.
            if (jobs_.empty()) idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: started once the rest exists
};

namespace {

// A fault of a local file is the player's to mend; a busy database or anything else may pass.
SdkResult FailureOf(const std::exception& e, std::int32_t detail) {
    // Only a fault that is not busy is reported as a local store fault. A busy file falls through
    // to the caller's detail code: during Setup it becomes SetupFailed, and IsLocalFault stays
    // false.
    if (const auto* db = dynamic_cast<const PlatformDatabaseError*>(&e); db && !db->IsBusy())
        return SdkResult::Failure(ResultCode::InternalFailure, DetailCode::LocalStoreFault, e.what());
    if (dynamic_cast<const DeviceIdError*>(&e))
        return SdkResult::Failure(ResultCode::InternalFailure, DetailCode::LocalStoreFault, e.what());
    return SdkResult::Failure(ResultCode::InternalFailure, detail, e.what());
}

// Every live platform, for DrainAll. Main thread only, like the platforms themselves.
std::vector<ZyvoPlatform*>& LivePlatforms() {
    static std::vector<ZyvoPlatform*> live;
    return live;
}

}  // namespace

// The list keeps this object's address, so the object must stay where it is until the destructor
// takes the entry out.
ZyvoPlatform::ZyvoPlatform(Options options) : options_(std::move(options)) {
    LivePlatforms().push_back(this);
}

// The entry goes first, so DrainAll no longer finds a platform whose members are being destroyed.
// Destroying the worker then still runs the work in its queue.
ZyvoPlatform::~ZyvoPlatform() {
    std::erase(LivePlatforms(), this);
}

// Blocks the caller until each platform's worker is idle, one after the other.
void ZyvoPlatform::DrainAll() {
    for (ZyvoPlatform* platform : LivePlatforms()) platform->Drain();
}

// With an engine, fn runs later from the engine's queue. Without one it runs right here, so a
// callback can arrive before the call that caused it has returned. Callers must cope with both.
void ZyvoPlatform::Deliver(std::function<void()> fn) {
    if (auto* engine = Engine::Current())
        engine->Post(std::move(fn));
    else
        fn();
}

// The work gets the backend and must not touch the session; whatever changes the session belongs
// in the function it returns, which runs on the engine. Without an engine both parts run at once
// on the calling thread.
void ZyvoPlatform::Run(std::function<std::function<void()>(Backend&)> work) {
    // Read once here, on the calling thread, and then used by the job. The engine must therefore
    // outlive the queued work; Drain is the way to wait for that.
    Engine* engine = Engine::Current();
    if (!engine) {
        work(backend_)();
        return;
    }
    // The thread starts with the first work that needs it, so without an engine none is ever made.
    if (!worker_) worker_ = std::make_unique<Worker>();
    worker_->Push([this, engine, work = std::move(work)] {
        std::function<void()> answer;
        try {
            answer = work(backend_);
        } catch (const std::exception& e) {
            // The work catches its own faults; this is a last guard so the worker never dies.
            Debug::LogError(std::string("Platform stand-in: ") + e.what());
            // No answer exists at this point, so the callback of this call does not run. That is
            // why each work turns its exceptions into a failed result itself.
            return;
        }
        // Posted as part of the job: when Drain returns, the answers are in the engine's queue but
        // may not have run yet.
        engine->Post(std::move(answer));
    });
}

// Without a worker nothing was ever queued, and there is nothing to wait for.
void ZyvoPlatform::Drain() {
    if (worker_) worker_->Drain();
}

// Asks the fault source what the named operation should suffer; none lets the call go on.
// failDetail is used only by a plain server failure, since the other kinds carry fixed codes.
std::optional<SdkResult> ZyvoPlatform::Fault(const std::string& operation, std::int32_t failDetail) {
    switch (faults_.Next(operation)) {
        case FaultKind::None:
            return std::nullopt;
        case FaultKind::Network:
            return SdkResult::Failure(ResultCode::NetworkFailure, DetailCode::NetworkUnreachable,
                                      "The network is unreachable");
        case FaultKind::Fail:
            return SdkResult::Failure(ResultCode::ServerFailure, failDetail,
                                      operation + " failed on the server");
        case FaultKind::Exit:
            return SdkResult::Failure(ResultCode::NeedExit, DetailCode::ExitRequested,
                                      "The platform requires the app to end");
        case FaultKind::NoStoredSignIn:
            return SdkResult::Failure(ResultCode::NotSignedIn, DetailCode::NoStoredSignIn,
                                      "There is no stored sign-in");
        case FaultKind::ImplicitFailed:
            return SdkResult::Failure(ResultCode::NotSignedIn, DetailCode::ImplicitSignInFailed,
                                      "The implicit sign-in failed");
        case FaultKind::Conflict:
            session_->conflictingPlayer.reset();
            return SdkResult::Failure(ResultCode::NotSignedIn, DetailCode::AccountConflict,
                                      "The account belongs to another player");
        case FaultKind::AlreadySignedIn:
            return SdkResult::Failure(ResultCode::InvalidParameter, DetailCode::AlreadyAuthorized,
                                      "The player is already signed in");
        case FaultKind::NotRegistered:
            return SdkResult::Failure(ResultCode::InternalFailure, DetailCode::DeviceNotRegistered,
                                      "The device is not registered");
    }
    return std::nullopt;
}

// The check shared by the account and data calls: none when they may go on. Set-up is tested
// first, so a call before Setup reports that rather than the missing sign-in.
std::optional<SdkResult> ZyvoPlatform::RequirePlayer() const {
    if (!session_->isSetup)
        return SdkResult::Failure(ResultCode::NotInitialized, DetailCode::NotInitialized,
                                  "The SDK is not set up");
    if (!session_->player)
        return SdkResult::Failure(ResultCode::NotSignedIn, DetailCode::NotSignedIn, "No player is signed in");
    return std::nullopt;
}

void ZyvoPlatform::InitializePlugin() {}

void ZyvoPlatform::Configure(const SdkConfig& config) {
    config_ = config;
    // Counts each call, even one that hands over the same settings again.
    ++configureCount_;
}

// The simulated fault comes before the test for a finished set-up, so it can also hit a repeated
// call. Otherwise a repeated Setup succeeds without touching the disk.
void ZyvoPlatform::Setup(ResultCallback callback) {
    if (auto fault = Fault("setup", DetailCode::SetupFailed)) {
        Deliver([callback = std::move(callback), result = *fault] { callback(result); });
        return;
    }
    if (session_->isSetup) {
        Deliver([callback = std::move(callback)] { callback(SdkResult::Ok()); });
        return;
    }
    Run([session = session_, options = options_, callback = std::move(callback)](Backend& backend) {
        SdkResult result;
        try {
            // Each part is made only when missing. If the device id fails after the database has
            // opened, the next Setup keeps the open database and retries just the id.
            if (!backend.db) backend.db = std::make_unique<PlatformDatabase>(options.databaseFile);
            if (backend.deviceId.empty()) backend.deviceId = DeviceId::LoadOrCreate(options.dataFolder);
        } catch (const std::exception& e) {
            result = FailureOf(e, DetailCode::SetupFailed);
        }
        // The returned function carries its own copy of the session pointer instead of using this
        // object's members.
        return std::function<void()>([session, callback, result] {
            // Set in the answer and not on the worker. Until the answer runs, other calls still
            // see a platform that is not set up, even though the database is open.
            if (result.IsSuccess()) session->isSetup = true;
            callback(result);
        });
    });
}

namespace {

// The player as the platform describes it, read inside the worker's call; a new token per sign-in.
std::optional<PlayerInfo> Describe(PlatformDatabase& db, std::int64_t playerId, const std::string& deviceId,
                                   std::string token) {
    auto links = db.GetPlayerLinks(playerId);
    // No such player; callers report that it was removed.
    if (!links) return std::nullopt;
    PlayerInfo info;
    info.playerId = playerId;
    info.playerToken = std::move(token);
    info.did = deviceId;
    // The name for a player without links, such as "Guest 7". It is also the mark by which the
    // loop below knows that no account has given a name yet.
    info.playerName = "Guest " + std::to_string(playerId);
    for (const auto& [provider, account] : *links)
        if (auto type = ParseProvider(provider)) {
            // A link whose provider name cannot be parsed is left out of the description; its row
            // in the database is not touched.
            info.providerInfoData[*type] = ProviderInfo{account};
            // The map is ordered by provider name, so the first account in that order names the
            // player: with Facebook "Ann" and Google "Bob" the name is "Ann".
            if (info.playerName.rfind("Guest ", 0) == 0) info.playerName = account;
        }
    return info;
}

}  // namespace

// Passes a ready result to the callback through Deliver, so a refusal arrives in the same way as a
// real answer.
void ZyvoPlatform::Refuse(const SdkResult& result, ResultCallback callback) {
    Deliver([callback = std::move(callback), result] { callback(result); });
}

// Signs in without a dialog, as the player linked to this device; a new device gets a new player.
void ZyvoPlatform::SignInImplicit(SignInCallback callback) {
    auto answer = [callback](SdkResult result) {
        Deliver([callback, result] { callback(result, std::nullopt); });
    };
    // A plain failure is a server's; "implicitFailed" and "noSignIn" are the answers that ask for the dialog.
    std::optional<SdkResult> fault = Fault("signIn", DetailCode::InternalFailure);
    // "Already signed in" still signs in: the platform answers it with the player.
    const bool already = fault && fault->detailCode == DetailCode::AlreadyAuthorized;
    // All other faults end the call here. The "already signed in" one goes on, because its answer
    // must carry the player.
    if (fault && !already) return answer(*fault);
    if (!session_->isSetup)
        return answer(SdkResult::Failure(ResultCode::NotInitialized, DetailCode::NotInitialized,
                                         "The SDK is not set up"));
    SignInAs(std::nullopt, [callback, already, fault](SdkResult result, std::optional<PlayerInfo> info) {
        // The simulated answer replaces only a success. If the real sign-in fails, its own failure
        // is reported, since there is no player to go with "already signed in".
        callback(already && result.IsSuccess() ? *fault : result, std::move(info));
    });
}

// With an account, the account decides the player; without one, the device does. The backend's
// database is used without a check, so callers must first make sure that Setup has finished.
void ZyvoPlatform::SignInAs(std::optional<std::pair<ProviderType, std::string>> account,
                            SignInCallback callback) {
    Run([session = session_, account = std::move(account), callback = std::move(callback)](Backend& backend) {
        SdkResult result;
        std::optional<PlayerInfo> info;
        try {
            const std::int64_t id = account
                                        ? backend.db->SignInWithAccount(
                                              backend.deviceId, ProviderName(account->first), account->second)
                                        : backend.db->FindOrCreatePlayerForDevice(backend.deviceId);
            // The token is generated anew here, so signing in again as the same player gives a
            // different one.
            info = Describe(*backend.db, id, backend.deviceId, DeviceId::Generate());
            // Finding the player and describing it are separate database calls. Another process
            // sharing the file can delete the player in between.
            if (!info)
                result = SdkResult::Failure(ResultCode::InternalFailure, DetailCode::ImplicitSignInFailed,
                                            "The player was removed meanwhile");
        } catch (const std::exception& e) {
            result = FailureOf(e, DetailCode::ImplicitSignInFailed);
        }
        return std::function<void()>([session, callback, result, info] {
            // A failed sign-in carries no info, and the player signed in before stays.
            if (info) session->player = info;
            callback(result, info);
        });
    });
}

// Reads a prepared answer that stands in for the player's tap. A null value means that none is
// set, and callers then open the real dialog.
nlohmann::json ZyvoPlatform::DialogAnswer(const std::string& dialog) {
    return Settings::Get<nlohmann::json>(std::string(DialogsSetting) + "/" + dialog, nlohmann::json());
}

// Without a list in the settings the two default providers apply. An empty list is taken as it is
// and offers no provider at all.
std::vector<ProviderType> ZyvoPlatform::GetProviderTypeList() {
    const auto listed = Settings::Get<nlohmann::json>(ProvidersSetting, nlohmann::json());
    if (!listed.is_array()) {
        // A missing setting is normal and stays silent; only a value of the wrong kind is worth a
        // warning.
        if (!listed.is_null()) Debug::LogWarning("The provider setting is not a list; the defaults apply");
        return {ProviderType::Google, ProviderType::GooglePlayGames};
    }
    std::vector<ProviderType> out;
    for (const auto& entry : listed) {
        auto type = entry.is_string() ? ParseProvider(entry.get<std::string>()) : std::nullopt;
        if (!type) {
            Debug::LogWarning("Unknown provider in the settings ignored: " + entry.dump());
            continue;
        }
        // Keeps the order of the settings and drops repeats: ["Apple", "apple", "Apple"] gives
        // Apple once, with a warning for the lower-case entry.
        if (std::find(out.begin(), out.end(), *type) == out.end()) out.push_back(*type);
    }
    return out;
}

// The real dialog and the prepared answer both end in resolve, so an automatic run takes the same
// path as a tap.
void ZyvoPlatform::ShowSignIn(SignInCallback callback) {
    auto refuse = [callback](SdkResult result) {
        Deliver([callback, result] { callback(result, std::nullopt); });
    };
    if (auto fault = Fault("signInDialog", DetailCode::InternalFailure)) return refuse(*fault);
    if (!session_->isSetup)
        return refuse(SdkResult::Failure(ResultCode::NotInitialized, DetailCode::NotInitialized,
                                         "The SDK is not set up"));
    using Choice = SdkDialogs::SignInChoice;
    // Holds this object's address while the dialog is open, so the platform must live until the
    // player has answered.
    auto resolve = [this, callback, refuse](Choice choice) {
        switch (choice.kind) {
            case Choice::Kind::Device:
                return SignInAs(std::nullopt, callback);
            case Choice::Kind::Provider:
                // The dialog has already cleaned its name, but one from the settings arrives raw.
                // Cleaning a clean name again changes nothing.
                if (auto name = SdkDialogs::CleanAccountName(choice.account))
                    return SignInAs(std::make_pair(choice.provider, *name), callback);
                return refuse(SdkResult::Failure(ResultCode::InvalidParameter, DetailCode::InvalidAccountName,
                                                 "The account name is empty or not allowed"));
            // Leaves the switch for the refusal below, which reports a closed dialog as having no
            // stored sign-in.
            case Choice::Kind::Cancel:
                break;
        }
        refuse(SdkResult::Failure(ResultCode::NotSignedIn, DetailCode::NoStoredSignIn,
                                  "The player closed the sign-in"));
    };
    const nlohmann::json automatic = DialogAnswer("signIn");
    if (automatic.is_null()) return SdkDialogs::OpenSignIn(GetProviderTypeList(), resolve);
    // Starts as Cancel and stays so unless the setting is "device" or an object with a known
    // provider; any other value acts like closing the dialog. An object with the provider "Google"
    // and the account " ann " signs in as "ann".
    Choice choice;
    if (automatic == "device") {
        choice.kind = Choice::Kind::Device;
    } else if (automatic.is_object()) {
        auto provider = ParseProvider(automatic.value("provider", std::string()));
        if (provider) {
            choice.kind = Choice::Kind::Provider;
            choice.provider = *provider;
            choice.account = automatic.value("account", std::string());
        }
    }
    resolve(choice);
}

// Gets an account name from the prompt or the settings, cleans it and links it to the signed-in
// player. The callback's second value is the other player when the account already belongs to one.
void ZyvoPlatform::Connect(ProviderType provider, ConnectCallback callback) {
    auto refuse = [callback](SdkResult result) {
        Deliver([callback, result] { callback(result, std::nullopt); });
    };
    std::optional<SdkResult> refused = Fault("connect", DetailCode::InternalFailure);
    if (!refused) refused = RequirePlayer();
    if (refused) return refuse(*refused);
    // None means that the prompt was closed, which is reported apart from a name that was typed
    // but cannot be used.
    auto withName = [this, provider, callback, refuse](std::optional<std::string> typed) {
        if (!typed)
            return refuse(SdkResult::Failure(ResultCode::InvalidParameter, DetailCode::Cancelled,
                                             "The player closed the account prompt"));
        auto name = SdkDialogs::CleanAccountName(*typed);
        if (!name)
            return refuse(SdkResult::Failure(ResultCode::InvalidParameter, DetailCode::InvalidAccountName,
                                             "The account name is empty or not allowed"));
        // The player may have signed out meanwhile (the prompt waits for the player).
        if (auto refusedNow = RequirePlayer()) return refuse(*refusedNow);
        LinkAccount(provider, *name, callback);
    };
    const nlohmann::json automatic = DialogAnswer("account");
    if (automatic.is_null()) return SdkDialogs::OpenAccountPrompt(provider, withName);
    // A text in the settings is what the player would have typed; any other value that is not null
    // acts as closing the prompt.
    if (automatic.is_string()) return withName(automatic.get<std::string>());
    withName(std::nullopt);
}

// Needs a signed-in player, which Connect checks just before. The player is copied now, so the
// worker never reads the session.
void ZyvoPlatform::LinkAccount(ProviderType provider, std::string account, ConnectCallback callback) {
    Run([session = session_, player = *session_->player, provider, account = std::move(account),
         callback = std::move(callback)](Backend& backend) {
        SdkResult result;
        std::optional<PlayerInfo> self, other;
        try {
            auto linked = backend.db->Link(player.playerId, ProviderName(provider), account);
            switch (linked.outcome) {
                case PlatformDatabase::LinkOutcome::Linked:
                case PlatformDatabase::LinkOutcome::AlreadyLinked:
                    // The description is read again to include the new link, but keeps the present
                    // token, since linking is not a new sign-in.
                    self = Describe(*backend.db, player.playerId, backend.deviceId, player.playerToken);
                    break;
                case PlatformDatabase::LinkOutcome::OtherPlayer:
                    // The other player is only described for the conflict dialog, so it gets
                    // neither a token nor a device.
                    other = Describe(*backend.db, linked.otherPlayer, std::string(), std::string());
                    result = SdkResult::Failure(ResultCode::InvalidParameter, DetailCode::AccountConflict,
                                                "The account belongs to another player");
                    break;
                case PlatformDatabase::LinkOutcome::ProviderTaken:
                    result =
                        SdkResult::Failure(ResultCode::InvalidParameter, DetailCode::ProviderAlreadyLinked,
                                           "Another account of this provider is linked to the player");
                    break;
            }
        } catch (const std::exception& e) {
            result = FailureOf(e, DetailCode::InternalFailure);
        }
        return std::function<void()>([session, callback, result, self, other] {
            // The session may have changed while the work was queued. Without the comparison a
            // late answer could bring back a player who has signed out or been replaced.
            if (self && session->player && session->player->playerId == self->playerId)
                session->player = self;
            // Written by each answer: a conflict leaves the player that ShowConflict needs, and
            // any other outcome clears an older one.
            session->conflictingPlayer = other;
            callback(result, other);
        });
    });
}

// Lets the player choose between the current player and the one that LinkAccount left in the
// session. Both choices count as success; the detail code tells which was made.
void ZyvoPlatform::ShowConflict(std::optional<ConflictPreview> preview, ResultCallback callback) {
    if (auto fault = Fault("conflictDialog", DetailCode::InternalFailure)) return Refuse(*fault, callback);
    if (auto refused = RequirePlayer()) return Refuse(*refused, callback);
    auto resolve = [this, callback](SdkDialogs::ConflictChoice choice) {
        // Taken out of the session, so one conflict can be settled only once; a later call finds
        // no other player and keeps the current one.
        auto other = std::exchange(session_->conflictingPlayer, std::nullopt);
        // A switch needs both a target and a signed-in player at the time of the answer. If either
        // is gone, the choice counts as Keep.
        if (choice == SdkDialogs::ConflictChoice::Keep || !other || !session_->player) {
            // The code 0 makes IsSuccess true although the detail code is negative.
            SdkResult kept{0, DetailCode::ConflictKeptPlayer, "The player kept the current player"};
            return Refuse(kept, callback);
        }
        Run([session = session_, target = other->playerId, callback](Backend& backend) {
            SdkResult result{0, DetailCode::ConflictSwitchedPlayer,
                             "The player switched to the other player"};
            std::optional<PlayerInfo> info;
            try {
                // The device is linked to the target first, so its next implicit sign-in also
                // finds that player. The description then gets a new token, as with any sign-in.
                backend.db->MoveDevice(backend.deviceId, target);
                info = Describe(*backend.db, target, backend.deviceId, DeviceId::Generate());
                if (!info)
                    result = SdkResult::Failure(ResultCode::InternalFailure, DetailCode::InternalFailure,
                                                "The other player was removed meanwhile");
            } catch (const std::exception& e) {
                result = FailureOf(e, DetailCode::InternalFailure);
            }
            return std::function<void()>([session, callback, result, info] {
                // Without a description the session keeps the player it had.
                if (info) session->player = info;
                callback(result);
            });
        });
    };
    // Null opens the dialog, "switch" takes the other player, and every other value keeps the
    // current one.
    const nlohmann::json automatic = DialogAnswer("conflict");
    if (automatic.is_null()) {
        DialogPlayer current{session_->player->playerId, session_->player->playerName};
        std::optional<DialogPlayer> other;
        if (session_->conflictingPlayer)
            other =
                DialogPlayer{session_->conflictingPlayer->playerId, session_->conflictingPlayer->playerName};
        return SdkDialogs::OpenConflict(current, other, preview, resolve);
    }
    // Delivered on the next frame, as a tap on the dialog would be.
    const auto choice =
        automatic == "switch" ? SdkDialogs::ConflictChoice::Switch : SdkDialogs::ConflictChoice::Keep;
    Deliver([resolve, choice] { resolve(choice); });
}

// Removes the player's link to the provider and reads the description again. When the last link
// goes, the name falls back to "Guest" and the player's id.
void ZyvoPlatform::Disconnect(ProviderType provider, ResultCallback callback) {
    std::optional<SdkResult> refused = Fault("disconnect", DetailCode::InternalFailure);
    if (!refused) refused = RequirePlayer();
    if (refused) return Refuse(*refused, callback);
    Run([session = session_, player = *session_->player, provider, callback](Backend& backend) {
        SdkResult result;
        std::optional<PlayerInfo> self;
        try {
            // False from Unlink means that there was nothing to remove, which is reported as a
            // failure and leaves the session as it is.
            if (backend.db->Unlink(player.playerId, ProviderName(provider)))
                self = Describe(*backend.db, player.playerId, backend.deviceId, player.playerToken);
            else
                result = SdkResult::Failure(ResultCode::InvalidParameter, DetailCode::ProviderNotLinked,
                                            "No account of this provider is linked to the player");
        } catch (const std::exception& e) {
            result = FailureOf(e, DetailCode::InternalFailure);
        }
        return std::function<void()>([session, callback, result, self] {
            // As after linking, only a session that still has the same player is updated.
            if (self && session->player && session->player->playerId == self->playerId)
                session->player = self;
            callback(result);
        });
    });
}

// Deletes the player's rows and then signs it out. The device id stays in the backend, so the next
// implicit sign-in with it creates a new player.
void ZyvoPlatform::DeletePlayer(ResultCallback callback) {
    std::optional<SdkResult> refused = Fault("deletePlayer", DetailCode::InternalFailure);
    if (!refused) refused = RequirePlayer();
    if (refused) return Refuse(*refused, callback);
    Run([session = session_, player = session_->player->playerId, callback](Backend& backend) {
        SdkResult result;
        try {
            backend.db->DeletePlayer(player);
        } catch (const std::exception& e) {
            result = FailureOf(e, DetailCode::InternalFailure);
        }
        return std::function<void()>([session, callback, result, player] {
            // The session is cleared only after a successful deletion, and only if that same
            // player is still signed in.
            if (result.IsSuccess() && session->player && session->player->playerId == player)
                session->player.reset();
            callback(result);
        });
    });
}

// Goes through the map version, so a single pair meets the same checks and the same failure codes.
void ZyvoPlatform::SetGameData(std::string key, std::string value, ResultCallback callback) {
    std::map<std::string, std::string> one;
    one.emplace(std::move(key), std::move(value));
    SetGameData(std::move(one), std::move(callback));
}

void ZyvoPlatform::SetGameData(std::map<std::string, std::string> values, ResultCallback callback) {
    std::optional<SdkResult> refused = Fault("setGameData", DetailCode::StorageFailure);
    if (!refused) refused = RequirePlayer();
    if (refused) {
        Deliver([callback = std::move(callback), result = *refused] { callback(result); });
        return;
    }
    // The player's id is fixed at the time of the call. If another player signs in before the
    // worker gets here, the values still go to the one who asked.
    Run([player = session_->player->playerId, values = std::move(values),
         callback = std::move(callback)](Backend& backend) {
        SdkResult result;
        try {
            backend.db->SetValues(player, values);
        } catch (const std::exception& e) {
            // The data calls report every exception as a storage failure and do not go through
            // FailureOf, so IsLocalFault is false for them.
            result = SdkResult::Failure(ResultCode::InternalFailure, DetailCode::StorageFailure, e.what());
        }
        // Takes no session, since reading or writing data changes nothing in it.
        return std::function<void()>([callback, result] { callback(result); });
    });
}

void ZyvoPlatform::GetGameData(std::string key, ValueCallback callback) {
    std::optional<SdkResult> refused = Fault("getGameData", DetailCode::StorageFailure);
    if (!refused) refused = RequirePlayer();
    if (refused) {
        Deliver([callback = std::move(callback), result = *refused] { callback(result, std::nullopt); });
        return;
    }
    Run([player = session_->player->playerId, key = std::move(key),
         callback = std::move(callback)](Backend& backend) {
        SdkResult result;
        std::optional<std::string> value;
        try {
            // A key that was never written gives an empty text with success; none is left for
            // failures. A caller cannot tell a missing key from a stored empty value.
            value = backend.db->GetValue(player, key).value_or(std::string());
        } catch (const std::exception& e) {
            result = SdkResult::Failure(ResultCode::InternalFailure, DetailCode::StorageFailure, e.what());
        }
        return std::function<void()>([callback, result, value] { callback(result, value); });
    });
}

// On success the map is present even when the player has no data. None comes with a refusal or a
// storage failure.
void ZyvoPlatform::GetMyGameData(MapCallback callback) {
    std::optional<SdkResult> refused = Fault("getMyGameData", DetailCode::StorageFailure);
    if (!refused) refused = RequirePlayer();
    if (refused) {
        Deliver([callback = std::move(callback), result = *refused] { callback(result, std::nullopt); });
        return;
    }
    Run([player = session_->player->playerId, callback = std::move(callback)](Backend& backend) {
        SdkResult result;
        std::optional<std::map<std::string, std::string>> values;
        try {
            values = backend.db->GetAllValues(player);
        } catch (const std::exception& e) {
            result = SdkResult::Failure(ResultCode::InternalFailure, DetailCode::StorageFailure, e.what());
        }
        return std::function<void()>([callback, result, values] { callback(result, values); });
    });
}

// Reads one key for all players. A player must be signed in, although the query does not use that
// player's id.
void ZyvoPlatform::GetUsersGameData(std::string key, UsersCallback callback) {
    std::optional<SdkResult> refused = Fault("getUsersGameData", DetailCode::StorageFailure);
    if (!refused) refused = RequirePlayer();
    if (refused) {
        // The key goes back with the refusal too, so a caller with several requests open can match
        // each answer to its request.
        Deliver([callback = std::move(callback), result = *refused, key = std::move(key)] {
            callback(result, key, std::nullopt);
        });
        return;
    }
    Run([key = std::move(key), callback = std::move(callback)](Backend& backend) {
        SdkResult result;
        std::optional<std::map<std::int64_t, std::string>> values;
        try {
            values = backend.db->GetValueOfAllPlayers(key);
        } catch (const std::exception& e) {
            result = SdkResult::Failure(ResultCode::InternalFailure, DetailCode::StorageFailure, e.what());
        }
        return std::function<void()>([callback, result, key, values] { callback(result, key, values); });
    });
}

}  // namespace engine::sdk
