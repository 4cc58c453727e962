/*
 * Fills a table from its shipped JSON file and runs the downloads of its spreadsheet tab through
 * the reader. Each download takes a fresh request number that its callbacks carry, and an answer
 * counts only while that number is still the active one and the table is alive. Accepted replies
 * and errors end in the virtual OnGetTables and OnFailedGetTables; the versions here just raise
 * the events, while SpreadSheetDataSO overrides them to parse rows and to retry.
 */
#include "core/data/tables/SpreadSheetDataSOBase.h"

#include "core/Logger.h"
#include "core/data/tables/TableLoadError.h"
#include "platform/engine/Resources.h"

using CustomLogger::Logger;

SpreadSheetDataSOBase::SpreadSheetDataSOBase() = default;

// A callback that is running holds its own share of the flag, so the value is cleared as well as
// the share dropped.
SpreadSheetDataSOBase::~SpreadSheetDataSOBase() {
    *_alive = false;
}

std::string SpreadSheetDataSOBase::Describe(const std::string& problem) const {
    return "Data table " + (assetName.empty() ? tableName : assetName) + ": " + problem;
}

void SpreadSheetDataSOBase::LoadFromResources() {
    std::optional<nlohmann::ordered_json> file;
    try {
        file = engine::Resources::LoadJson(resourcePath);
    } catch (const std::exception& e) {
        // Rethrown as TableLoadError so that callers catch one type and the message names the
        // table.
        throw Data::TableLoadError(Describe(e.what()));
    }
    if (!file)
        throw Data::TableLoadError(Describe("\"" + resourcePath + "\" was not found in the assets folder"));
    if (!file->is_object() || !file->contains("rows"))
        throw Data::TableLoadError(Describe("\"" + resourcePath + "\" has no \"rows\" array"));
    // Rows go first: if SetDatas throws, tableName and spreadsheetId also keep their old values.
    // The dictionary is not rebuilt here, so ListDataToDict has to follow.
    SetDatas((*file)["rows"]);
    // Both names are optional in the file; one that is absent or not a string leaves the current
    // value.
    if (auto it = file->find("tableName"); it != file->end() && it->is_string())
        tableName = it->get<std::string>();
    if (auto it = file->find("spreadsheetId"); it != file->end() && it->is_string())
        spreadsheetId = it->get<std::string>();
}

void SpreadSheetDataSOBase::OnGetTables(const std::string& rawJson) {
    _onDownloaded.Invoke(rawJson);
}

void SpreadSheetDataSOBase::OnFailedGetTables(const std::string& error) {
    _onDownloadFailed.Invoke(error);
}

void SpreadSheetDataSOBase::OnDownloadedAddListener(const Listener& callback) {
    _onDownloaded.AddUnique(callback);
}
void SpreadSheetDataSOBase::OnDownloadFailedAddListener(const Listener& callback) {
    _onDownloadFailed.AddUnique(callback);
}
void SpreadSheetDataSOBase::OnDownloadedRemoveListener(const Listener& callback) {
    _onDownloaded.Remove(callback);
}
void SpreadSheetDataSOBase::OnDownloadFailedRemoveListener(const Listener& callback) {
    _onDownloadFailed.Remove(callback);
}
void SpreadSheetDataSOBase::OnDownloadedAllRemoveListener() {
    _onDownloaded.Clear();
}
void SpreadSheetDataSOBase::OnDownloadFailedAllRemoveListener() {
    _onDownloadFailed.Clear();
}

Data::ISpreadsheetReader::Callbacks SpreadSheetDataSOBase::MakeCallbacks(std::uint64_t request) {
    // Weak, so a reader that keeps the callbacks does not keep the flag; each callback tests it
    // before touching this.
    std::weak_ptr<bool> alive = _alive;
    Data::ISpreadsheetReader::Callbacks callbacks;
    callbacks.onReply = [this, alive, request](const Data::SpreadsheetReply& reply) {
        if (auto a = alive.lock(); a && *a) HandleReply(request, reply);
    };
    callbacks.onError = [this, alive, request](const std::string& error) {
        if (auto a = alive.lock(); a && *a) HandleError(request, error);
    };
    callbacks.onProgress = [this, alive, request](float progress) {
        if (auto a = alive.lock(); a && *a && request == _activeRequest) DownloadProgress = progress;
    };
    return callbacks;
}

void SpreadSheetDataSOBase::RetrieveCloudData() {
    DownloadProgress = 0.f;
    // Numbers start at 1, so 0 can mean none. If request 1 is still open when 2 starts, answers to
    // 1 are dropped. Set before the reader is called, because it may answer at once.
    const std::uint64_t request = _activeRequest = ++_lastRequest;
    if (!_reader) {
        // Takes the ordinary failure path, so with a retry count of 3 SpreadSheetDataSO makes four
        // attempts inside this call before reporting.
        HandleError(request, "no spreadsheet reader is available");
        return;
    }
    _reader->GetTable(spreadsheetId, tableName, MakeCallbacks(request));
}

void SpreadSheetDataSOBase::RetrieveAllCloudData() {
    DownloadProgress = 0.f;
    // Shares the active number with RetrieveCloudData, so either call supersedes the other.
    const std::uint64_t request = _activeRequest = ++_lastRequest;
    if (!_reader) {
        HandleError(request, "no spreadsheet reader is available");
        return;
    }
    _reader->GetAllTables(spreadsheetId, MakeCallbacks(request));
}

void SpreadSheetDataSOBase::CreateTable() {
    if (_reader) _reader->CreateTable(spreadsheetId, tableName, tableHeaders);
}

void SpreadSheetDataSOBase::AddAllKeysToTable() {
    if (_reader) _reader->AddRows(spreadsheetId, tableName, Datas().dump());
}

void SpreadSheetDataSOBase::HandleReply(std::uint64_t request, const Data::SpreadsheetReply& reply) {
    if (request != _activeRequest) return;
    // Another tab's answer: keep waiting for ours.
    if (!reply.allTabs && reply.tableName != tableName) return;
    // Unregistered before handling, so a retry started from OnGetTables keeps its own registration.
    _activeRequest = 0;
    if (reply.allTabs) {
        Logger::Log(reply.payload);
    } else {
        OnGetTables(reply.payload);
    }
    Logger::Log(tableName + " " + reply.message);
}

void SpreadSheetDataSOBase::HandleError(std::uint64_t request, const std::string& error) {
    if (request != _activeRequest) return;
    // Cleared before the handler, since a retry there sets a new number that a later reset would
    // wipe out. A second error for the same request is then ignored and costs no retry.
    _activeRequest = 0;
    OnFailedGetTables(error);
}
