#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/boot/IAsyncInit.h"
#include "core/data/tables/IKey.h"
#include "core/data/tables/ISpreadsheetReader.h"
#include "platform/engine/Event.h"

// A data table asset: its shipped rows, and the spreadsheet tab they can be downloaded from while
// the development switch is on. SpreadSheetDataSO<T> holds the typed rows.
class SpreadSheetDataSOBase : public Load::IAsyncInit {
public:
    using Listener = engine::Delegate<void(const std::string&)>;

    SpreadSheetDataSOBase();
    ~SpreadSheetDataSOBase() override;
    SpreadSheetDataSOBase(const SpreadSheetDataSOBase&) = delete;
    SpreadSheetDataSOBase& operator=(const SpreadSheetDataSOBase&) = delete;

    std::string missingKey = "Key not found in the sheet data.";
    std::string tableName = "Sheet1";
    std::string spreadsheetId;
    std::vector<std::string> tableHeaders{"key", "column1", "column2"};
    float DownloadProgress = 0.f;

    // Where the shipped rows live under the assets folder, the name errors use, and the keys the
    // game reads by name (a missing one fails the load).
    std::string resourcePath;
    std::string assetName;
    std::vector<TableKey> requiredKeys;

    // The rows as untyped JSON objects.
    virtual nlohmann::ordered_json Datas() const = 0;
    // Replaces the rows; throws Data::TableLoadError when they do not read as rows of this table.
    virtual void SetDatas(const nlohmann::ordered_json& rows) = 0;
    virtual void ListDataToDict() = 0;
    virtual void ClearData() = 0;
    virtual bool ExistData() const = 0;
    virtual void OnGetTables(const std::string& rawJson);
    virtual void OnFailedGetTables(const std::string& error);

    virtual bool ContainsKey(const TableKey& key) const = 0;
    virtual std::size_t RowCount() const = 0;

    // Reads the shipped file at resourcePath: {"tableName", "spreadsheetId", "rows": [...]}. Throws
    // Data::TableLoadError naming the table and the problem (missing file, broken JSON with its
    // line, a bad row, a missing required key); the rows in use are then left as they were.
    void LoadFromResources();
    // Throws Data::TableLoadError when the rows are empty or a required key has no row.
    void CheckRequiredKeys() const;

    void OnDownloadedAddListener(const Listener& callback);
    void OnDownloadFailedAddListener(const Listener& callback);
    void OnDownloadedRemoveListener(const Listener& callback);
    void OnDownloadFailedRemoveListener(const Listener& callback);
    void OnDownloadedAllRemoveListener();
    void OnDownloadFailedAllRemoveListener();

    void SetSpreadsheetReader(std::shared_ptr<Data::ISpreadsheetReader> reader) {
        _reader = std::move(reader);
    }
    // Asks for this tab; the reply replaces the rows (OnGetTables) or reports a failure (OnFailedGetTables).
    void RetrieveCloudData();
    // Asks for every tab of the spreadsheet; the reply is only logged.
    void RetrieveAllCloudData();
    void CreateTable();
    void AddAllKeysToTable();

protected:
    // The first failure of a shipped or downloaded table, as a message naming it.
    std::string Describe(const std::string& problem) const;

private:
    void HandleReply(std::uint64_t request, const Data::SpreadsheetReply& reply);
    void HandleError(std::uint64_t request, const std::string& error);
    Data::ISpreadsheetReader::Callbacks MakeCallbacks(std::uint64_t request);

    engine::Event<const std::string&> _onDownloaded;
    engine::Event<const std::string&> _onDownloadFailed;
    std::shared_ptr<Data::ISpreadsheetReader> _reader;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    // The request whose handlers are registered; 0 when none is.
    std::uint64_t _activeRequest = 0;
    std::uint64_t _lastRequest = 0;
};
