#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Data {

// One answer of the spreadsheet reader.
struct SpreadsheetReply {
    bool allTabs = false;   // the answer to a request for every tab
    std::string tableName;  // the tab a single-tab answer is for
    std::string payload;    // JSON text: an array of row objects (single tab)
    std::string message;    // the reader's status line
};

// The online spreadsheet behind the development download switch. Answers arrive on the main
// thread, possibly inside the call; each request gets its own callbacks.
class ISpreadsheetReader {
public:
    struct Callbacks {
        std::function<void(const SpreadsheetReply&)> onReply;
        std::function<void(const std::string& error)> onError;
        std::function<void(float progress)> onProgress;
    };

    virtual ~ISpreadsheetReader() = default;
    virtual void GetTable(const std::string& spreadsheetId, const std::string& tableName,
                          Callbacks callbacks) = 0;
    virtual void GetAllTables(const std::string& spreadsheetId, Callbacks callbacks) = 0;
    // Authoring aids: make a tab with these column headers; upload rows (a JSON array) into a tab.
    virtual void CreateTable(const std::string& spreadsheetId, const std::string& tableName,
                             const std::vector<std::string>& headers) = 0;
    virtual void AddRows(const std::string& spreadsheetId, const std::string& tableName,
                         const std::string& rowsJson) = 0;
};

}  // namespace Data
