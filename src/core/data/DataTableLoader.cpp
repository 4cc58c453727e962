/*
 * Builds one table object per DataTableKey and hands out its rows by row type. Reading is lazy:
 * the constructor only sets names and paths, and the first StartProcess, LoadErrors or lookup by
 * type runs EnsureShippedTablesRead. A lookup goes from the C++ row type to a key through
 * _typeTableKeyMap, then from the key to the table in _dataLoaderDic. In download mode
 * StartProcess also puts listeners on the tables, and OnDownloaded counts arrivals until the step
 * is done.
 */
#include "core/data/DataTableLoader.h"

#include <utility>

#include "core/Logger.h"
#include "core/boot/GameManager.h"
#include "core/data/tables/RequiredTableKeys.h"
#include "core/data/tables/TableLoadError.h"
#include "platform/engine/Debug.h"

using CustomLogger::Logger;

namespace {

// The key's name serves as asset name, table name and file name, so renaming a key means renaming
// its file: a key named X reads "data/X.json".
template <DataTableKey K>
std::unique_ptr<SpreadSheetDataSOBase> MakeShippedTable() {
    auto table = std::make_unique<SpreadSheetDataSO<typename TypeForKey<K>::AssociatedType>>();
    table->assetName = std::string(DataTableKeyName(K));
    table->tableName = table->assetName;
    table->resourcePath = "data/" + table->assetName + ".json";
    table->requiredKeys = Data::RequiredTableKeys(K);
    return table;
}

// The key is a template argument and must be a compile-time constant, so an index sequence is
// expanded over kAllDataTableKeys where a loop could not work.
template <std::size_t... I>
void AddShippedTables(std::map<DataTableKey, std::unique_ptr<SpreadSheetDataSOBase>>& tables,
                      std::index_sequence<I...>) {
    ((tables[kAllDataTableKeys[I]] = MakeShippedTable<kAllDataTableKeys[I]>()), ...);
}

// The assignments run in the order of kAllDataTableKeys, so if two keys shared a row type, the
// later key would answer for it.
template <std::size_t... I>
void MapTypes(std::unordered_map<std::type_index, DataTableKey>& map, std::index_sequence<I...>) {
    ((map[std::type_index(typeid(typename TypeForKey<kAllDataTableKeys[I]>::AssociatedType))] =
          kAllDataTableKeys[I]),
     ...);
}

}  // namespace

DataTableLoader::DataTableLoader() {
    AddShippedTables(_dataLoaderDic, std::make_index_sequence<kAllDataTableKeys.size()>());
}

// Operations from GetAsyncOperation can outlive the loader and hold its raw pointer. They test
// this flag first, and then report not done and progress 0.
DataTableLoader::~DataTableLoader() {
    *_alive = false;
}

bool DataTableLoader::WillDownload() const {
    const bool switchOn = GameManager::HasInstance() && GameManager::Instance()->UseSpreadsheetUpdater();
    return switchOn && _spreadsheetReader != nullptr;
}

std::shared_ptr<CustomizableAsyncOperation> DataTableLoader::GetAsyncOperation() {
    std::weak_ptr<bool> alive = _alive;
    // The mode is chosen once, when the operation is created; setting a reader later does not
    // change an operation already handed out.
    if (_isDownloaded || !WillDownload()) {
        // The shipped tables: done as soon as they have been read without an error.
        auto ready = [this, alive] {
            // This only looks at state and starts no reading, so the tables must be read
            // elsewhere, normally by StartProcess.
            auto a = alive.lock();
            return a && *a && _shippedRead && _loadErrors.empty();
        };
        return CustomizableAsyncOperation::Create(ready, [ready] { return ready() ? 1.f : 0.f; });
    }
    return CustomizableAsyncOperation::Create(
        [this, alive] {
            auto a = alive.lock();
            return a && *a && _isDownloaded;
        },
        [this, alive] {
            auto a = alive.lock();
            return a && *a ? GetDownloadProgress() : 0.f;
        });
}

void DataTableLoader::StartProcess() {
    if (_isDownloaded) return;
    // Runs in both modes, so problems in the shipped files are collected even when a download
    // follows.
    EnsureShippedTablesRead();
    const bool switchOn = GameManager::HasInstance() && GameManager::Instance()->UseSpreadsheetUpdater();
    if (switchOn && !_spreadsheetReader)
        Logger::LogWarning(
            "DataTableLoader: the spreadsheet download is on but no reader is set; using the shipped tables");
    if (!WillDownload()) {
        for (auto& [key, table] : _dataLoaderDic)
            if (table) table->ListDataToDict();
        BuildTypeTableKeyMap();
        return;
    }
    // OnDownloaded builds the same two listeners again to remove them, so both places must name
    // the same object and methods.
    const SpreadSheetDataSOBase::Listener downloaded(this, &DataTableLoader::OnDownloaded);
    const SpreadSheetDataSOBase::Listener failed(this, &DataTableLoader::OnDownloadedFailed);
    for (auto& [key, table] : _dataLoaderDic) {
        if (!table) continue;
        table->SetSpreadsheetReader(_spreadsheetReader);
        // The listeners go on before the table starts, so a download that finishes at once is
        // still counted.
        table->OnDownloadedAddListener(downloaded);
        table->OnDownloadFailedAddListener(failed);
        table->StartProcess();
    }
    BuildTypeTableKeyMap();
}

// Clears only the download state, so StartProcess gets past its early return; rows, load errors
// and _shippedRead stay.
void DataTableLoader::Reset() {
    _isDownloaded = false;
    _downloadedCount = 0;
}

float DataTableLoader::GetDownloadProgress() const {
    if (_dataLoaderDic.empty()) return 0.f;
    // The casts avoid integer division: 3 of 12 tables give 0.25, not 0.
    return static_cast<float>(_downloadedCount) / static_cast<float>(_dataLoaderDic.size());
}

void DataTableLoader::OnDownloaded(const std::string& /*rawJson*/) {
    ++_downloadedCount;
    // With 12 tables, calls 1 to 11 stop here and the twelfth finishes the step.
    if (_downloadedCount != static_cast<int>(_dataLoaderDic.size())) return;
    _isDownloaded = true;
    const SpreadSheetDataSOBase::Listener downloaded(this, &DataTableLoader::OnDownloaded);
    const SpreadSheetDataSOBase::Listener failed(this, &DataTableLoader::OnDownloadedFailed);
    for (auto& [key, table] : _dataLoaderDic) {
        if (!table) continue;
        table->OnDownloadedRemoveListener(downloaded);
        table->OnDownloadFailedRemoveListener(failed);
    }
}

// A failure is not counted, so the step stays open until that table arrives too.
void DataTableLoader::OnDownloadedFailed(const std::string& response) {
    Logger::LogError(response);
}

std::optional<std::string> DataTableLoader::TryGetCommonValue(const std::string& key) {
    const auto* common = GetDataAsDict<Common>();
    if (!common) return std::nullopt;
    const auto it = common->find(key);
    if (it == common->end()) return std::nullopt;
    return it->second.value;
}

void DataTableLoader::SetSpreadsheetReader(std::shared_ptr<Data::ISpreadsheetReader> reader) {
    _spreadsheetReader = std::move(reader);
}

const std::vector<std::string>& DataTableLoader::LoadErrors() {
    EnsureShippedTablesRead();
    return _loadErrors;
}

SpreadSheetDataSOBase* DataTableLoader::TableFor(DataTableKey key) const {
    const auto it = _dataLoaderDic.find(key);
    return it == _dataLoaderDic.end() ? nullptr : it->second.get();
}

// The former table is destroyed, so pointers to it or its rows become invalid. Clearing the flag
// makes the next lookup read every table that has a resource path again.
void DataTableLoader::PutTable(DataTableKey key, std::unique_ptr<SpreadSheetDataSOBase> table) {
    _dataLoaderDic[key] = std::move(table);
    _shippedRead = false;
}

void DataTableLoader::EnsureShippedTablesRead() {
    if (_shippedRead) return;
    // Set before reading, so a failed load is not tried again on each lookup.
    _shippedRead = true;
    _loadErrors.clear();
    for (auto& [key, table] : _dataLoaderDic) {
        // A table without a resource path keeps the rows it was given.
        if (!table || table->resourcePath.empty()) continue;
        // Caught per table, so one broken file does not keep the others from loading.
        try {
            table->LoadFromResources();
            table->ListDataToDict();
        } catch (const std::exception& e) {
            // Shipped data that does not load is a defect of the build: reported even with the
            // developer log switched off.
            _loadErrors.emplace_back(e.what());
            engine::Debug::LogError(e.what());
        }
    }
    if (_typeTableKeyMap.empty()) BuildTypeTableKeyMap();
}

void DataTableLoader::BuildTypeTableKeyMap() {
    _typeTableKeyMap.clear();
    MapTypes(_typeTableKeyMap, std::make_index_sequence<kAllDataTableKeys.size()>());
}

SpreadSheetDataSOBase* DataTableLoader::TableForType(std::type_index type) {
    EnsureShippedTablesRead();
    const auto it = _typeTableKeyMap.find(type);
    if (it == _typeTableKeyMap.end()) {
        LogInvalidType();
        return nullptr;
    }
    SpreadSheetDataSOBase* table = TableFor(it->second);
    if (!table)
        Logger::LogError("DataTableLoader: the table asset " + std::string(DataTableKeyName(it->second)) +
                         " is missing");
    return table;
}

void DataTableLoader::LogInvalidType() {
    Logger::LogError("Invalid type");
}
