/*
 * Reads a save file through the game's own store and takes the record's value out of the JSON
 * object kept under its id.
 */
#include "ReplayRecords.h"

#include "platform/store/SaveFileStore.h"

namespace testing_support {

nlohmann::ordered_json SavedRecord(const std::filesystem::path& dataDir, const std::string& saveId,
                                   const std::string& password) {
    engine::store::SaveFileStore store(dataDir, password);
    auto raw = store.ReadRawDocument(saveId + ".sav");
    if (!raw.IsOk()) return nullptr;
    // With exceptions off, bad JSON yields a discarded value, which is_object() turns down.
    const auto doc = nlohmann::ordered_json::parse(raw.value, nullptr, false);
    if (!doc.is_object() || !doc.contains(saveId)) return nullptr;
    return doc.at(saveId).value("value", nlohmann::ordered_json());
}

}  // namespace testing_support
