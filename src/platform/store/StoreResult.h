#pragma once
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>

namespace engine::store {

enum class LoadStatus {
    Ok,
    NoFile,      // there is no such file
    NoKey,       // the file is sound but holds no entry under the key
    Damaged,     // the file is there but is not a readable save (reason says why); it stays on disk
    Unreadable,  // the file could not be read at all (permissions, I/O); its bytes were not judged
};

constexpr std::string_view ToString(LoadStatus status) {
    switch (status) {
        case LoadStatus::Ok:
            return "Ok";
        case LoadStatus::NoFile:
            return "NoFile";
        case LoadStatus::NoKey:
            return "NoKey";
        case LoadStatus::Damaged:
            return "Damaged";
        case LoadStatus::Unreadable:
            return "Unreadable";
    }
    return "?";
}
inline std::ostream& operator<<(std::ostream& out, LoadStatus status) {
    return out << ToString(status);
}

// What a read of the store gives back: the value only when status is Ok, the reason otherwise.
template <class T>
struct StoreResult {
    LoadStatus status = LoadStatus::NoFile;
    T value{};
    std::string reason;

    bool IsOk() const { return status == LoadStatus::Ok; }
};

using LoadResult = StoreResult<nlohmann::ordered_json>;
using RawDocumentResult = StoreResult<std::string>;

}  // namespace engine::store
