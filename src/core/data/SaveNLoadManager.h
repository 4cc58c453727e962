#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Logger.h"
#include "core/Services.h"
#include "core/Singleton.h"
#include "core/boot/IAsyncInit.h"
#include "core/data/CloudReply.h"
#include "core/data/ISavable.h"
#include "core/data/ResultAPI.h"
#include "core/data/SaveId.h"
#include "core/data/SaveRecordCodec.h"
#include "core/services/ICloudStore.h"
#include "platform/engine/Task.h"
#include "platform/store/FileWriter.h"
#include "platform/store/JsonDepth.h"
#include "platform/store/SaveFileStore.h"

// Boot step 7 and the keeper of the save files: one encrypted file per save id in the persistent data
// folder, holding that id's record. Loads every record at start-up (after the first-run reset), writes one
// record on request, resets, backs up and restores local saves, and moves cloud copies to and from the
// platform's cloud data store.
//
// A record file that is damaged (cannot be decrypted, truncated, tampered, or not a record of the right
// shape) is never overwritten or deleted: it is moved aside with its bytes intact, the error is logged and
// the record starts with new-game values. The save password is the setting "/save/password", which the
// environment variable TIBBELOT_SAVE_PASSWORD overrides; it is never logged.
class SaveNLoadManager : public Singleton<SaveNLoadManager>, public Load::IAsyncInit {
public:
    static constexpr std::string_view TypeName = "SaveNLoadManager";
    static constexpr const char* PasswordSetting = "/save/password";
    static constexpr const char* PasswordVariable = "TIBBELOT_SAVE_PASSWORD";

    static bool IsInitialized;
    // While true every local save request is ignored (a cloud load, a bug report).
    static bool IsBlockLocalSave;

    // ---- boot step ----
    std::shared_ptr<CustomizableAsyncOperation> GetAsyncOperation() override;
    void StartProcess() override;
    void Reset();
    float InitProgress() const { return _initProgress; }
    void OpenPersistentDataPath();

    // ---- local side ----
    // Asks for the record of saveID to be written to its file. The file writer takes the record as the
    // frame leaves it and writes it off the frame, after every save asked for before it; the saves of
    // one record in a frame are one write. The ticket reads false when the write failed (reported on
    // stderr whatever the log switch says) and true when it was written or had nowhere to go (saves
    // blocked, no password); reading it waits for the write. Throws std::invalid_argument for an id
    // that is not in the save-id table.
    static engine::store::WriteTicket SaveDataToLocal(const std::string& saveID);
    // Whether the latest save of saveID was written; waits for it. A purchase asks this after a record
    // saved itself, before it takes the money.
    static bool LastSaveWritten(const std::string& saveID);
    // Waits until every save asked for is on the disk (tests that read the files themselves, quitting).
    static void Flush();
    static void SaveAllDataToLocal();
    static void LoadAllLocalData();
    // Loads one record by save id (logs an error for an unknown id).
    static void LoadDataFromLocal(const std::string& saveId);
    template <class T>
    static void LoadData(const std::string& loadID);
    // The record stored in loadID's file, or nullptr when there is none, it is not a T or it is damaged.
    template <class T>
    static std::unique_ptr<T> LoadSaveData(const std::string& loadID);
    template <class T>
    static std::unique_ptr<T> CreateAndInitializeData();
    // Whether loadID's file holds a readable record whose stored values differ from a new game's.
    template <class T>
    static bool HoldsMoreThanNewGame(const std::string& loadID);
    static void ResetLocalData(const std::vector<std::string>& ids);
    static void ResetAllLocalData();
    // Starts deriving the save key in the background; the app calls it as soon as the settings are read.
    static void StartKeyDerivation();
    // Whether a record can be read or written without waiting for the key: it is derived, or there is
    // no password (every load then reports the store unavailable at once).
    static bool IsKeyReady();
    // Waits for the key's derivation (none without a password).
    static void WaitForKey();

    // ---- files ----
    // The plain document of saveId's file; none when there is no readable file.
    static std::optional<std::string> GetSavedRawJson(const std::string& saveId);
    // Replaces key's file with contents (a save document). Throws std::runtime_error when refused.
    static void WriteFile(const std::string& key, const std::string& contents);
    // Deletes key's file; a damaged file is moved aside instead.
    static void DeleteFile(const std::string& key);
    static void DeleteAllFile();
    static void CreateBackUp(const std::vector<std::string>& ids);
    // True only when every given file was restored.
    static bool RestoreBackUp(const std::vector<std::string>& ids);
    static std::string FileNameOf(const std::string& saveId);
    // Whether saveId has a file in the save folder (a damaged one is moved aside when loaded).
    static bool HasLocalFile(const std::string& saveId);
    // Whether a damaged file of this record was kept aside in the save folder.
    static bool HasDamagedCopy(const std::string& saveId);

    // ---- cloud side ----
    static engine::Task<std::optional<zyvo::ResultAPI>> SaveAllDataToCloud();
    static engine::Task<std::optional<zyvo::ResultAPI>> SaveDataToCloudImmediately(
        std::vector<std::string> keys);
    // Replaces the local files with the cloud copy; the caller restarts the game on true.
    static engine::Task<bool> LoadAllDataFromCloud();
    // The player's cloud values of the given ids; none after a failed read.
    static engine::Task<std::optional<std::map<std::string, std::string>>> LoadCloudDataFromCloud(
        std::vector<std::string> keys);
    static engine::Task<bool> ExistCloudDataKey(std::string key);
    // Another player's record of loadID (account conflict preview).
    template <class T>
    static engine::Task<std::pair<std::optional<zyvo::ResultAPI>, std::unique_ptr<T>>>
    LoadDataFromCloudForTarget(std::string loadID, std::int64_t playerId);
    // Reads a save document's record object into a new T. Throws std::runtime_error when it is not one.
    template <class T>
    static std::unique_ptr<T> GetDataFromRawFileString(const std::string& rawFileString);

    // How long the start-up waits for the cloud probe before going on without its answer.
    static constexpr double CloudProbeTimeoutSeconds = 10.0;

protected:
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    template <class T>
    struct StoredRecord {
        engine::store::LoadStatus status = engine::store::LoadStatus::NoFile;
        std::unique_ptr<T> record;
        std::vector<core::fieldio::Presence> presence;
        std::string reason;
    };
    template <class T>
    static StoredRecord<T> ReadStored(const std::string& id);

    // The store of the current data folder and password, once every save asked for is written, for
    // reading and changing the files here; nullptr (logged) when there is no password.
    static engine::store::SaveFileStore* Store();
    // The same without waiting for the writer, for the saves handed to it.
    static std::shared_ptr<engine::store::SaveFileStore> CurrentStore();
    static ISavable* LiveRecord(const std::string& id);
    // Logs a record that could not be read; a damaged file is moved aside first.
    static void ReportUnusable(const std::string& id, engine::store::LoadStatus status,
                               const std::string& reason);
    // Wipes every record but the tutorial's, and the preferences, while the first run is not complete.
    static void ResetIfFirstRunIncomplete();
    static void WriteFinishedTutorialRecord();
    engine::Task<> Initialize();
    static engine::Task<> ProbeCloud();

    float _initProgress = 0;
};

template <class T>
SaveNLoadManager::StoredRecord<T> SaveNLoadManager::ReadStored(const std::string& id) {
    StoredRecord<T> stored;
    auto* store = Store();
    if (!store) {
        stored.status = engine::store::LoadStatus::Unreadable;
        stored.reason = "the save store is not available";
        return stored;
    }
    auto loaded = store->Load(id, FileNameOf(id));
    stored.status = loaded.status;
    stored.reason = std::move(loaded.reason);
    if (!loaded.IsOk()) return stored;
    try {
        stored.record = core::SaveRecordCodec::ReadEntry<T>(loaded.value, id, &stored.presence);
    } catch (const std::exception& e) {
        // A sound file whose entry is not a record of this shape is as unusable as a damaged one.
        stored.status = engine::store::LoadStatus::Damaged;
        stored.reason = e.what();
        stored.record.reset();
        stored.presence.clear();
    }
    return stored;
}

template <class T>
std::unique_ptr<T> SaveNLoadManager::LoadSaveData(const std::string& loadID) {
    return ReadStored<T>(loadID).record;
}

template <class T>
std::unique_ptr<T> SaveNLoadManager::CreateAndInitializeData() {
    auto data = std::make_unique<T>();
    data->Init();
    return data;
}

template <class T>
bool SaveNLoadManager::HoldsMoreThanNewGame(const std::string& loadID) {
    auto stored = ReadStored<T>(loadID);
    if (!stored.record) return false;  // nothing readable: a damaged file is set aside by loading
    auto merged = CreateAndInitializeData<T>();
    auto initData = CreateAndInitializeData<T>();
    core::SaveRecordCodec::Merge(*initData, stored.record.get(), stored.presence, *merged);
    auto fresh = CreateAndInitializeData<T>();
    return !core::SaveRecordCodec::SameStoredValues(*merged, *fresh);
}

template <class T>
void SaveNLoadManager::LoadData(const std::string& loadID) {
    try {
        auto initData = CreateAndInitializeData<T>();
        auto stored = ReadStored<T>(loadID);
        if (stored.status == engine::store::LoadStatus::Damaged ||
            stored.status == engine::store::LoadStatus::Unreadable)
            ReportUnusable(loadID, stored.status, stored.reason);
        T* originalData = dynamic_cast<T*>(LiveRecord(loadID));
        if (!originalData) return;
        core::SaveRecordCodec::Merge(*initData, stored.record.get(), stored.presence, *originalData);
        originalData->OnLoaded();
    } catch (const std::exception& e) {
        CustomLogger::Logger::LogError(e);
    }
}

template <class T>
std::unique_ptr<T> SaveNLoadManager::GetDataFromRawFileString(const std::string& rawFileString) {
    if (engine::store::JsonNestsDeeperThan(rawFileString))
        throw std::runtime_error("not a save document: nested too deep");
    auto root = nlohmann::ordered_json::parse(rawFileString, nullptr, false);
    if (root.is_discarded() || !root.is_object() || root.empty())
        throw std::runtime_error("not a save document: not a JSON object with a member");
    const auto& entry = root.begin().value();
    if (!entry.is_object() || entry.size() < 2)
        throw std::runtime_error("not a save document: the entry has no record object");
    // The entry's second member is the record object; its first member is the type tag.
    return core::SaveRecordCodec::ReadRecordObject<T>(std::next(entry.begin()).value(), root.begin().key());
}

template <class T>
engine::Task<std::pair<std::optional<zyvo::ResultAPI>, std::unique_ptr<T>>>
SaveNLoadManager::LoadDataFromCloudForTarget(std::string loadID, std::int64_t playerId) {
    using Result = std::pair<std::optional<zyvo::ResultAPI>, std::unique_ptr<T>>;
    try {
        core::CloudValueReply reply =
            co_await core::Services::Get<core::ICloudStore>().GetUserData(loadID, playerId);
        if (reply.result && !reply.result->IsSuccess()) {
            CustomLogger::Logger::LogError(reply.result->codeName);
            CustomLogger::Logger::LogError(reply.result->message);
            co_return Result{};
        }
        if (!reply.value || reply.value->empty()) {
            CustomLogger::Logger::LogWarningFormat(nullptr, "{0}에 해당하는 데이터가 없습니다.", playerId);
            co_return Result{};
        }
        co_return Result{reply.result, GetDataFromRawFileString<T>(*reply.value)};
    } catch (const std::exception& e) {
        CustomLogger::Logger::LogError(e);
        co_return Result{};
    }
}
