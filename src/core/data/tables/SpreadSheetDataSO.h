#pragma once
#include <algorithm>
#include <concepts>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Logger.h"
#include "core/data/tables/RowJson.h"
#include "core/data/tables/SpreadSheetDataSOBase.h"

// A row type of a data table: an IKey with a typed key and its columns listed by VisitFields.
template <class T>
concept TableRow = std::derived_from<T, IKey> && std::default_initializable<T> && requires(const T& row) {
    typename T::KeyType;
    { row.KeyValue() } -> std::convertible_to<typename T::KeyType>;
};

// The data table asset of one row type: dataList holds the rows in table order, dataDic the same
// rows by key once ListDataToDict has run.
template <TableRow T>
class SpreadSheetDataSO : public SpreadSheetDataSOBase {
public:
    using Row = T;
    using KeyType = typename T::KeyType;

    SpreadSheetDataSO() { tableHeaders = Data::ColumnNames<T>(); }

    std::vector<T> dataList;
    std::map<KeyType, T> dataDic;

    nlohmann::ordered_json Datas() const override { return Data::WriteRows(dataList); }

    void SetDatas(const nlohmann::ordered_json& rows) override {
        std::vector<T> parsed = Data::ReadRows<T>(rows, assetName.empty() ? tableName : assetName);
        if (parsed.empty()) throw Data::TableLoadError(Describe("has no rows"));
        std::set<KeyType> keys;
        for (const T& row : parsed) keys.insert(row.KeyValue());
        for (const TableKey& required : requiredKeys) {
            const KeyType* k = std::get_if<KeyType>(&required);
            if (!k || !keys.contains(*k))
                throw Data::TableLoadError(Describe("misses the required key " + TableKeyText(required)));
        }
        // Assigned into the same list object, which callers may hold.
        dataList = std::move(parsed);
    }

    void ListDataToDict() override {
        dataDic.clear();
        for (const T& row : dataList) dataDic.emplace(row.KeyValue(), row);
    }
    void ClearData() override {
        dataList.clear();
        dataDic.clear();
    }
    bool ExistData() const override { return !dataList.empty(); }

    bool ContainsKey(const TableKey& key) const override {
        const KeyType* k = std::get_if<KeyType>(&key);
        return k && std::any_of(dataList.begin(), dataList.end(),
                                [k](const T& row) { return row.KeyValue() == *k; });
    }
    std::size_t RowCount() const override { return dataList.size(); }

    // Done while no download runs; progress is the download's.
    std::shared_ptr<CustomizableAsyncOperation> GetAsyncOperation() override {
        std::weak_ptr<bool> alive = AliveFlag();
        return CustomizableAsyncOperation::Create(
            [this, alive] { return alive.expired() || !_isDownloading; },
            [this, alive] { return alive.expired() ? 1.f : DownloadProgress; });
    }
    void StartProcess() override {
        _isDownloading = true;
        _retryCount = 3;
        RetrieveCloudData();
    }
    void Reset() {
        _isDownloading = false;
        _retryCount = 3;
    }
    bool IsDownloading() const { return _isDownloading; }
    int RetryCount() const { return _retryCount; }

    void OnGetTables(const std::string& rawJson) override {
        try {
            SetDatas(nlohmann::ordered_json::parse(rawJson));
        } catch (const std::exception& e) {
            // A tab that does not read as this table counts as a failed download.
            OnFailedGetTables(Describe(std::string("downloaded rows are unusable: ") + e.what()));
            return;
        }
        ListDataToDict();
        SpreadSheetDataSOBase::OnGetTables(rawJson);
        _isDownloading = false;
    }

    void OnFailedGetTables(const std::string& error) override {
        if (_retryCount <= 0) {
            _isDownloading = false;
            SpreadSheetDataSOBase::OnFailedGetTables(error);
            return;
        }
        --_retryCount;
        // Warned before asking again, so the warnings keep their order when the reader answers at once.
        CustomLogger::Logger::LogWarning("Retrying to download table: " + tableName + " " +
                                         std::to_string(_retryCount));
        RetrieveCloudData();
    }

private:
    std::shared_ptr<bool> AliveFlag() {
        if (!_aliveForOperations) _aliveForOperations = std::make_shared<bool>(true);
        return _aliveForOperations;
    }

    bool _isDownloading = false;
    int _retryCount = 3;
    std::shared_ptr<bool> _aliveForOperations;
};
