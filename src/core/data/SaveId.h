#pragma once
#include <string>
#include <string_view>
#include <vector>

class ISavable;

// The table from save id to the live record of Data::StaticData. Its order is the order of loading,
// of saving all, of reset and of the cloud copy.
class SaveId {
public:
    struct Entry {
        std::string_view id;
        ISavable& (*record)();
        // SaveNLoadManager::LoadData<T> for the record's concrete type.
        void (*load)(const std::string& id);
        // SaveNLoadManager::HoldsMoreThanNewGame<T>: the record's file holds progress of its own.
        bool (*holdsProgress)(const std::string& id);
    };

    static const std::vector<Entry>& SaveIds();
    // nullptr for an id that is not in the table.
    static const Entry* Find(std::string_view id);
    static std::vector<std::string> AllIds();
};
