#include "core/data/SaveNLoadManager.h"

#include <filesystem>

#include <cstdlib>
#include <set>
#include <sstream>
#include <stdexcept>

#include "core/data/OptionData.h"
#include "core/data/SaveWithDelay.h"
#include "core/data/StaticData.h"
#include "core/data/TutorialSaveData.h"
#include "platform/device/Application.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/device/Settings.h"
#include "platform/engine/Debug.h"
#include "platform/engine/StaticState.h"
#include "platform/engine/Time.h"
#include "platform/store/JsonDepth.h"

using CustomLogger::Logger;
using engine::store::LoadStatus;
using engine::store::SaveFileStore;
using engine::store::WriteStatus;

bool SaveNLoadManager::IsInitialized = false;
bool SaveNLoadManager::IsBlockLocalSave = false;

namespace {

[[maybe_unused]] const bool kInitializedReset = engine::StaticState::Register(
    "SaveNLoadManager::IsInitialized", [] { SaveNLoadManager::IsInitialized = false; });
[[maybe_unused]] const bool kBlockLocalSaveReset = engine::StaticState::Register(
    "SaveNLoadManager::IsBlockLocalSave", [] { SaveNLoadManager::IsBlockLocalSave = false; });

constexpr const char* TutorialId = "TutorialSaveData";

std::string SavePassword() {
    if (const char* fromEnvironment = std::getenv(SaveNLoadManager::PasswordVariable);
        fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return engine::Settings::Get<std::string>(SaveNLoadManager::PasswordSetting, "");
}

struct StoreSlot {
    std::shared_ptr<SaveFileStore> store;
    std::string folder;
    std::string password;
    bool reportedMissingPassword = false;
    // The password does not open the saves of this folder: nothing may be read as damaged or written.
    bool wrongKey = false;
    // The latest save asked for of each record.
    std::map<std::string, engine::store::WriteTicket> latest;
};

std::vector<std::string> AllFileNames() {
    std::vector<std::string> names;
    for (const auto& id : SaveId::AllIds()) names.push_back(SaveNLoadManager::FileNameOf(id));
    return names;
}

StoreSlot& Slot() {
    static StoreSlot slot;
    return slot;
}

// Save documents are the player's data: logs show how large they are, never what they hold.
std::string SizeText(const std::string& document) {
    return "<" + std::to_string(document.size()) + " bytes>";
}

}  // namespace

// ---- store ----

SaveFileStore* SaveNLoadManager::Store() {
    Flush();
    return CurrentStore().get();
}

std::shared_ptr<SaveFileStore> SaveNLoadManager::CurrentStore() {
    auto& slot = Slot();
    const std::string folder = engine::Application::PersistentDataPath();
    const std::string password = SavePassword();
    const bool same = slot.folder == folder && slot.password == password;
    if (same && (slot.store || slot.wrongKey)) return slot.store;
    // A new store clears the folder's temporary files: none of the writer's may be in flight.
    Flush();
    slot.store.reset();
    slot.wrongKey = false;
    if (password.empty()) {
        if (!slot.reportedMissingPassword)
            Logger::LogError(std::string("Save files are unavailable: the setting ") + PasswordSetting +
                             " is empty and " + PasswordVariable + " is not set");
        slot.reportedMissingPassword = true;
        return nullptr;
    }
    slot.reportedMissingPassword = false;
    slot.folder = folder;
    slot.password = password;
    auto store = std::make_unique<SaveFileStore>(folder, password);
    if (store->CheckKey(AllFileNames()) == SaveFileStore::KeyVerdict::WrongKey) {
        // Not damage: every file would open under the right password, so none is set aside or written.
        slot.wrongKey = true;
        IsBlockLocalSave = true;
        engine::Application::Fail(std::string("the save password does not open these saves (") + folder +
                                  "); nothing was changed. Start with the password they were saved with (" +
                                  PasswordVariable + " or the setting " + PasswordSetting + ")");
        return nullptr;
    }
    slot.store = std::move(store);
    return slot.store;
}

std::string SaveNLoadManager::FileNameOf(const std::string& saveId) {
    return saveId + std::string(SaveFileStore::FileExtension);
}

bool SaveNLoadManager::HasLocalFile(const std::string& saveId) {
    auto* store = Store();
    return store && store->FileExists(FileNameOf(saveId));
}

bool SaveNLoadManager::HasDamagedCopy(const std::string& saveId) {
    auto* store = Store();
    if (!store) return false;
    const std::string prefix = FileNameOf(saveId) + ".damaged-";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(store->Folder(), ec))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) return true;
    return false;
}

ISavable* SaveNLoadManager::LiveRecord(const std::string& id) {
    const auto* entry = SaveId::Find(id);
    return entry ? &entry->record() : nullptr;
}

void SaveNLoadManager::ReportUnusable(const std::string& id, LoadStatus status, const std::string& reason) {
    // The start is stopping with the reason (the password does not open the saves): nothing to add.
    if (Slot().wrongKey) return;
    std::string message = "Save record \"" + id + "\" could not be loaded (" + std::string(ToString(status)) +
                          ": " + reason + ")";
    if (status == LoadStatus::Damaged) {
        auto* store = Store();
        auto aside = store ? store->MoveAside(FileNameOf(id)) : std::nullopt;
        if (aside)
            message += "; the file was kept as " + aside->filename().string();
        else
            message += "; the file could not be moved aside and is left as it is";
    } else {
        message += "; the file is left as it is";
    }
    // A save file that cannot be used is the store's fault report, not the game's chatter: the player
    // must be able to find the kept copy whatever the log switch says.
    engine::Debug::LogError(message + ". The record starts with new-game values.");
}

// ---- boot step ----

std::shared_ptr<CustomizableAsyncOperation> SaveNLoadManager::GetAsyncOperation() {
    return CustomizableAsyncOperation::Create([] { return IsInitialized; }, [this] { return _initProgress; });
}

void SaveNLoadManager::StartProcess() {
    StartRoutine([this] { return Initialize(); });
}

void SaveNLoadManager::Reset() {
    _initProgress = 0;
    IsInitialized = false;
}

void SaveNLoadManager::OpenPersistentDataPath() {
    engine::Application::OpenURL("file://" + engine::Application::PersistentDataPath());
}

engine::Task<> SaveNLoadManager::Initialize() {
    IsBlockLocalSave = false;
    if (!Store() && Slot().wrongKey) {
        // The start has failed (the password does not open the saves): read and write nothing.
        IsBlockLocalSave = true;
        co_return;
    }
    try {
        ResetIfFirstRunIncomplete();
    } catch (const std::exception& e) {
        Logger::LogError(e);
    }
    LoadAllLocalData();
    if (engine::Application::IsEditor()) {
        _initProgress = 1;
    } else {
        _initProgress = 0.35f;
        co_await ProbeCloud();
        _initProgress = 0.7f;
    }
    _initProgress = 1;
    IsInitialized = true;
}

engine::Task<> SaveNLoadManager::ProbeCloud() {
    // Its answer is only logged, so a failing or silent cloud must not hold up the start.
    engine::Task<bool> probe = ExistCloudDataKey("PlayerSaveData");
    const engine::Task<bool>* watched = &probe;
    const double deadline = engine::Time::realtimeSinceStartup() + CloudProbeTimeoutSeconds;
    // A named awaiter: g++ 12 mishandles a capturing temporary inside a co_await expression.
    auto answered = engine::Until([watched, deadline] {
        return watched->IsDone() || engine::Time::realtimeSinceStartup() >= deadline;
    });
    co_await answered;
    if (!probe.IsDone()) {
        Logger::LogWarning("The cloud data check did not answer in time; the start goes on without it");
        co_return;
    }
    try {
        (void)probe.Result();
    } catch (const std::exception& e) {
        Logger::LogWarning(std::string("The cloud data check failed: ") + e.what());
    }
}

void SaveNLoadManager::ResetIfFirstRunIncomplete() {
    auto tutorial = ReadStored<TBTutorial::Scripts::TutorialSaveData>(TutorialId);
    bool reset = false;
    // No tutorial record at all, rather than one that says the first run is unfinished: the other
    // records may still hold a finished game, so what they hold is kept aside before the reset.
    bool tutorialMissing = false;
    switch (tutorial.status) {
        case LoadStatus::NoFile:
            // A tutorial file that was damaged and kept aside still counts as one that cannot be read:
            // a later start must not take its absence for an unfinished first run.
            if (HasDamagedCopy(TutorialId)) {
                Logger::LogWarning(
                    "Only a damaged copy of the tutorial record exists; no save record is reset");
                break;
            }
            reset = tutorialMissing = true;
            break;
        case LoadStatus::NoKey:
            reset = tutorialMissing = true;
            break;
        case LoadStatus::Ok:
            reset = !tutorial.record->GetTutorialComplete(TBTutorial::Scripts::TutorialType::Initial);
            // The record was started afresh after the old one was found damaged; the old one may have
            // held a finished first run, so the new one's progress says nothing about the others.
            if (reset && HasDamagedCopy(TutorialId)) {
                Logger::LogWarning(
                    "The tutorial record was started over after a damaged one was set aside; no save "
                    "record is reset");
                reset = false;
            }
            break;
        case LoadStatus::Damaged:
        case LoadStatus::Unreadable:
            // Without a readable tutorial record nothing says the first run is unfinished: keep everything.
            Logger::LogWarning("The tutorial record cannot be read (" + tutorial.reason +
                               "); no save record is reset");
            break;
    }
    if (!reset) return;
    auto* store = Store();
    if (!store) return;
    std::vector<std::string> ids;
    std::string kept;
    for (const auto& entry : SaveId::SaveIds()) {
        const std::string id(entry.id);
        if (id == TutorialId) continue;
        ids.push_back(id);
        if (!tutorialMissing || !entry.holdsProgress(id)) continue;
        auto aside = store->MoveAside(FileNameOf(id), "reset");
        if (!aside) {
            // Never wipe what could not be kept: this record is left out of the reset.
            engine::Debug::LogError("Save record \"" + id +
                                    "\" holds progress and could not be copied aside; it is not reset");
            ids.pop_back();
            continue;
        }
        kept += (kept.empty() ? "" : ", ") + id + " as " + aside->filename().string();
    }
    if (tutorialMissing) {
        std::string reset;
        for (const auto& id : ids) reset += (reset.empty() ? "" : ", ") + id;
        // Where the kept copies went must reach the player whatever the log switch says.
        engine::Debug::LogWarning("There is no tutorial record, so the first run starts over: reset " +
                                  reset + " and every preference key" +
                                  (kept.empty() ? std::string("; no record held more than new-game values")
                                                : "; records with progress were kept in " +
                                                      store->Folder().string() + ": " + kept));
    }
    ResetLocalData(ids);
}

void SaveNLoadManager::OnApplicationFocus(bool focused) {
    if (!focused) SaveWithDelay::FlushAll();
}

void SaveNLoadManager::OnApplicationQuit() {
    SaveWithDelay::FlushAll();
}

// ---- local side ----

engine::store::WriteTicket SaveNLoadManager::SaveDataToLocal(const std::string& saveID) {
    if (!SaveId::Find(saveID)) throw std::invalid_argument("\"" + saveID + "\" is not a save id");
    auto& latest = Slot().latest;
    latest.erase(saveID);
    if (IsBlockLocalSave) return {};
    auto store = CurrentStore();
    if (!store) return {};
    // The record is read at the frame's end, on this thread; the document is made and written on the
    // writer, after every save asked for before this one.
    auto prepare = [saveID, store]() -> engine::store::FileWriter::Write {
        const auto* entry = SaveId::Find(saveID);
        return [store, saveID, value = core::SaveRecordCodec::MakeEntry(entry->record())] {
            auto result = store->Save(saveID, value, FileNameOf(saveID));
            return result ? std::nullopt
                          : std::optional(std::string(ToString(result.status)) + ": " + result.reason);
        };
    };
    // Lost progress is the store's fault report, not the game's chatter: it reaches the player's
    // terminal whatever the log switch says.
    auto report = [saveID](const std::optional<std::string>& failure) {
        if (failure)
            engine::Debug::LogError("Save record \"" + saveID + "\" was not written (" + *failure + ")");
    };
    auto ticket = engine::store::FileWriter::Request(store->PathOf(FileNameOf(saveID)).string(),
                                                     std::move(prepare), std::move(report));
    latest.insert_or_assign(saveID, ticket);
    return ticket;
}

bool SaveNLoadManager::LastSaveWritten(const std::string& saveID) {
    const auto& latest = Slot().latest;
    const auto found = latest.find(saveID);
    return found == latest.end() || found->second.Written();
}

void SaveNLoadManager::Flush() {
    engine::store::FileWriter::Flush();
}

void SaveNLoadManager::SaveAllDataToLocal() {
    if (IsBlockLocalSave) return;
    for (const auto& id : SaveId::AllIds()) SaveDataToLocal(id);
}

void SaveNLoadManager::LoadAllLocalData() {
    for (const auto& entry : SaveId::SaveIds()) entry.load(std::string(entry.id));
    Data::StaticData::Option().SetLoaded();
}

void SaveNLoadManager::LoadDataFromLocal(const std::string& saveId) {
    const auto* entry = SaveId::Find(saveId);
    if (!entry) {
        Logger::LogError("\"" + saveId + "\" is not a save id");
        return;
    }
    entry->load(saveId);
}

void SaveNLoadManager::ResetLocalData(const std::vector<std::string>& ids) {
    auto* store = Store();
    // Without the save files (no password, or one that does not open them) nothing is reset at all.
    if (!store) return;
    for (const auto& id : ids) {
        auto result = store->DeleteKey(id, FileNameOf(id));
        // A damaged file is left for loading to set aside; it is never wiped.
        if (!result)
            engine::Debug::LogWarning("Save record \"" + id + "\" was not reset (" +
                                      std::string(ToString(result.status)) + ": " + result.reason + ")");
    }
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
}

void SaveNLoadManager::StartKeyDerivation() {
    engine::store::SaveKey::Prefetch(SavePassword());
}

bool SaveNLoadManager::IsKeyReady() {
    const std::string password = SavePassword();
    return password.empty() || engine::store::SaveKey::IsReady(password);
}

void SaveNLoadManager::WaitForKey() {
    const std::string password = SavePassword();
    if (password.empty()) return;
    try {
        (void)engine::store::SaveKey::ForPassword(password);
    } catch (const std::exception& e) {
        Logger::LogError(e);
    }
}

void SaveNLoadManager::ResetAllLocalData() {
    ResetLocalData(SaveId::AllIds());
}

// ---- files ----

std::optional<std::string> SaveNLoadManager::GetSavedRawJson(const std::string& saveId) {
    auto* store = Store();
    if (!store) return std::nullopt;
    auto raw = store->ReadRawDocument(FileNameOf(saveId));
    if (!raw.IsOk()) return std::nullopt;
    return raw.value;
}

void SaveNLoadManager::WriteFile(const std::string& key, const std::string& contents) {
    auto* store = Store();
    if (!store) throw std::runtime_error("the save store is not available");
    auto result = store->WriteRawDocument(FileNameOf(key), contents);
    if (!result)
        throw std::runtime_error("\"" + key + "\" was not written (" + std::string(ToString(result.status)) +
                                 ": " + result.reason + ")");
}

void SaveNLoadManager::DeleteFile(const std::string& key) {
    auto* store = Store();
    if (!store) return;
    const std::string file = FileNameOf(key);
    if (!store->FileExists(file)) return;
    if (store->ReadRawDocument(file).status == LoadStatus::Damaged) {
        auto aside = store->MoveAside(file);
        engine::Debug::LogWarning(
            "Save file \"" + file + "\" is damaged and was " +
            (aside ? "kept as " + aside->filename().string() : std::string("left in place")) +
            " instead of being deleted");
        if (aside) return;
    }
    if (!store->DeleteFile(file)) engine::Debug::LogError("Save file \"" + file + "\" could not be deleted");
}

void SaveNLoadManager::DeleteAllFile() {
    for (const auto& id : SaveId::AllIds()) DeleteFile(id);
}

void SaveNLoadManager::CreateBackUp(const std::vector<std::string>& ids) {
    auto* store = Store();
    if (!store) throw std::runtime_error("the save store is not available");
    for (const auto& id : ids) {
        auto result = store->CreateBackup(FileNameOf(id));
        if (!result && result.status != WriteStatus::NoFile)
            throw std::runtime_error("\"" + id + "\" could not be backed up (" +
                                     std::string(ToString(result.status)) + ": " + result.reason + ")");
    }
}

bool SaveNLoadManager::RestoreBackUp(const std::vector<std::string>& ids) {
    auto* store = Store();
    if (!store) return false;
    bool all = true;
    for (const auto& id : ids)
        if (!store->RestoreBackup(FileNameOf(id))) all = false;
    return all;
}

// ---- cloud side ----

engine::Task<std::optional<zyvo::ResultAPI>> SaveNLoadManager::SaveAllDataToCloud() {
    try {
        Logger::Log("Player ID : " + std::to_string(core::Services::Get<core::ICloudStore>().GetPlayerID()));
        co_return co_await SaveDataToCloudImmediately(SaveId::AllIds());
    } catch (const std::exception& e) {
        Logger::LogException(e);
        co_return std::nullopt;
    }
}

engine::Task<std::optional<zyvo::ResultAPI>> SaveNLoadManager::SaveDataToCloudImmediately(
    std::vector<std::string> keys) {
    std::map<std::string, std::string> values;
    auto* store = Store();
    if (!store) throw std::runtime_error("the save store is not available");
    for (const auto& id : keys) {
        if (!store->KeyExists(id, FileNameOf(id))) continue;
        auto text = GetSavedRawJson(id);
        if (!text) continue;
        Logger::Log("Key : " + id + " , Value : " + SizeText(*text));
        values.emplace(id, std::move(*text));
    }
    co_return co_await core::Services::Get<core::ICloudStore>().SetGameData(std::move(values));
}

engine::Task<std::optional<std::map<std::string, std::string>>> SaveNLoadManager::LoadCloudDataFromCloud(
    std::vector<std::string> keys) {
    core::CloudMapReply reply = co_await core::Services::Get<core::ICloudStore>().GetAllMyGameData();
    if (reply.result && !reply.result->IsSuccess()) co_return std::nullopt;
    std::map<std::string, std::string> found;
    if (reply.values)
        for (const auto& key : keys)
            if (auto it = reply.values->find(key); it != reply.values->end()) found.emplace(key, it->second);
    co_return found;
}

engine::Task<bool> SaveNLoadManager::LoadAllDataFromCloud() {
    const std::vector<std::string> keyArray = SaveId::AllIds();
    bool backUpMade = false;
    IsBlockLocalSave = true;
    try {
        Logger::Log("Player ID : " + std::to_string(core::Services::Get<core::ICloudStore>().GetPlayerID()));
        auto cloud = co_await LoadCloudDataFromCloud(keyArray);
        std::map<std::string, std::string> documents;
        if (cloud)
            for (auto& [id, text] : *cloud)
                if (!text.empty()) documents.emplace(id, std::move(text));  // a cleared key holds nothing
        if (documents.empty()) {
            Logger::LogWarning("불러올 데이터가 없습니다.");
            IsBlockLocalSave = false;
            co_return false;
        }
        // Every copy must be a save document before any local file is touched.
        for (const auto& [id, text] : documents) {
            auto root = engine::store::JsonNestsDeeperThan(text)
                            ? nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded)
                            : nlohmann::ordered_json::parse(text, nullptr, false);
            if (root.is_discarded() || !root.is_object() || !root.contains(id))
                throw std::runtime_error("the cloud copy of \"" + id + "\" is not a save document");
        }
        CreateBackUp(keyArray);
        backUpMade = true;
        DeleteAllFile();
        std::ostringstream log;
        for (const auto& [id, text] : documents)
            log << "key : " << id << ", value : " << SizeText(text) << '\n';
        Logger::Log(log.str());
        for (const auto& [id, text] : documents) WriteFile(id, text);
        if (!documents.contains(TutorialId)) WriteFinishedTutorialRecord();
        // Saving stays blocked: nothing of the running game may overwrite the new files before the restart.
        co_return true;
    } catch (const std::exception& e) {
        Logger::LogException(e);
    }
    if (backUpMade) {
        DeleteAllFile();
        if (!RestoreBackUp(keyArray)) Logger::LogWarning("Some local save files had no back-up to restore");
    }
    IsBlockLocalSave = false;
    co_return false;
}

// A cloud copy without a tutorial record is a game played before that record was saved to the cloud:
// left without one, the restart would take the restored game for an unfinished first run and reset it.
void SaveNLoadManager::WriteFinishedTutorialRecord() {
    auto* store = Store();
    if (!store) throw std::runtime_error("the save store is not available");
    TBTutorial::Scripts::TutorialSaveData finished;
    finished.tutorialComplete.Set(TBTutorial::Scripts::TutorialType::Initial, true);
    auto result = store->Save(TutorialId, core::SaveRecordCodec::MakeEntry(finished), FileNameOf(TutorialId));
    if (!result)
        throw std::runtime_error("\"" + std::string(TutorialId) + "\" was not written (" +
                                 std::string(ToString(result.status)) + ": " + result.reason + ")");
    Logger::Log("The cloud copy holds no tutorial record; the first run is recorded as finished");
}

engine::Task<bool> SaveNLoadManager::ExistCloudDataKey(std::string key) {
    core::CloudValueReply reply = co_await core::Services::Get<core::ICloudStore>().GetMyGameData(key);
    const bool success = !reply.result || reply.result->IsSuccess();
    Logger::Log("my game data : " + SizeText(reply.value.value_or("")));
    Logger::Log(std::string("my game data load result : ") + (success ? "True" : "False"));
    if (!success) {
        Logger::LogWarning("my game data load error code : " + reply.result->codeName);
        Logger::LogWarning("my game data load error message: " + reply.result->message);
    }
    Logger::Log("my game data lentgh : " + std::to_string(reply.value ? reply.value->size() : 0));
    co_return success&& reply.value && !reply.value->empty();
}
