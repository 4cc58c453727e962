#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "core/boot/IAsyncInit.h"
#include "core/data/tables/ISpreadsheetReader.h"
#include "core/data/tables/TypeForKey.h"

// Boot step 5: the data tables. Reads the twelve shipped tables (assets/data/<DataTableKey>.json)
// and answers rows by row type. With the development switch UseSpreadsheetUpdater on and a
// spreadsheet reader set, every table is downloaded first; the step is done when all have arrived.
//
// A shipped table that does not load (missing file, broken JSON, a bad row, a missing required
// key) is logged with the table's name and the problem, and the step then never reports done, so
// the start-up stops at the title instead of running on incomplete data.
class DataTableLoader : public Singleton<DataTableLoader>, public Load::IAsyncInit {
public:
    static constexpr std::string_view TypeName = "DataTableLoader";

    DataTableLoader();
    ~DataTableLoader() override;

    std::shared_ptr<CustomizableAsyncOperation> GetAsyncOperation() override;
    void StartProcess() override;
    void Reset();
    // Downloaded tables / all tables.
    float GetDownloadProgress() const;

    // The table's live row list (the same object on every call); nullptr with the error
    // "Invalid type" when no table has row type T, or when the table's asset is missing.
    template <class T>
    const std::vector<T>* GetData();
    // A new list of the rows for which selector is true; nullopt as above.
    template <class T, class Selector>
    std::optional<std::vector<T>> GetData(Selector&& selector);
    // The table's rows by key; nullptr with the error "Invalid type" when no table has row type T.
    template <class T>
    const std::map<typename T::KeyType, T>* GetDataAsDict();

    // The common table's value for the key, nullopt when it has no such row. Logs nothing: the
    // callers' lookup (ExtendClass::ToCommon) reports a missing key in its own words.
    std::optional<std::string> TryGetCommonValue(const std::string& key);

    // The listeners put on every table during a download.
    void OnDownloaded(const std::string& rawJson);
    void OnDownloadedFailed(const std::string& response);

    // The asset of a table (the shipped one unless replaced).
    template <DataTableKey K>
    SpreadSheetDataSO<typename TypeForKey<K>::AssociatedType>* GetTable();
    // Replaces a table's asset, or removes it with nullptr; tables are read again on next use.
    template <DataTableKey K>
    void SetTable(std::unique_ptr<SpreadSheetDataSO<typename TypeForKey<K>::AssociatedType>> table);
    // The reader the download switch uses. Without one the shipped tables are used.
    void SetSpreadsheetReader(std::shared_ptr<Data::ISpreadsheetReader> reader);

    // The problems found while reading the shipped tables, one message per table; empty when all loaded.
    const std::vector<std::string>& LoadErrors();
    bool IsDownloaded() const { return _isDownloaded; }

private:
    SpreadSheetDataSOBase* TableForType(std::type_index type);
    SpreadSheetDataSOBase* TableFor(DataTableKey key) const;
    void PutTable(DataTableKey key, std::unique_ptr<SpreadSheetDataSOBase> table);
    void EnsureShippedTablesRead();
    void BuildTypeTableKeyMap();
    bool WillDownload() const;
    static void LogInvalidType();

    std::map<DataTableKey, std::unique_ptr<SpreadSheetDataSOBase>> _dataLoaderDic;
    int _downloadedCount = 0;
    bool _isDownloaded = false;
    std::unordered_map<std::type_index, DataTableKey> _typeTableKeyMap;
    bool _shippedRead = false;
    std::vector<std::string> _loadErrors;
    std::shared_ptr<Data::ISpreadsheetReader> _spreadsheetReader;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

template <class T>
const std::vector<T>* DataTableLoader::GetData() {
    if constexpr (TableRow<T>) {
        auto* table = dynamic_cast<SpreadSheetDataSO<T>*>(TableForType(typeid(T)));
        return table ? &table->dataList : nullptr;
    } else {
        LogInvalidType();
        return nullptr;
    }
}

template <class T, class Selector>
std::optional<std::vector<T>> DataTableLoader::GetData(Selector&& selector) {
    const std::vector<T>* rows = GetData<T>();
    if (!rows) return std::nullopt;
    std::vector<T> selected;
    for (const T& row : *rows)
        if (selector(row)) selected.push_back(row);
    return selected;
}

template <class T>
const std::map<typename T::KeyType, T>* DataTableLoader::GetDataAsDict() {
    if constexpr (TableRow<T>) {
        auto* table = dynamic_cast<SpreadSheetDataSO<T>*>(TableForType(typeid(T)));
        return table ? &table->dataDic : nullptr;
    } else {
        LogInvalidType();
        return nullptr;
    }
}

template <DataTableKey K>
SpreadSheetDataSO<typename TypeForKey<K>::AssociatedType>* DataTableLoader::GetTable() {
    return static_cast<SpreadSheetDataSO<typename TypeForKey<K>::AssociatedType>*>(TableFor(K));
}

template <DataTableKey K>
void DataTableLoader::SetTable(
    std::unique_ptr<SpreadSheetDataSO<typename TypeForKey<K>::AssociatedType>> table) {
    PutTable(K, std::move(table));
}
