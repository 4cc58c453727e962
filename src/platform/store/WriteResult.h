#pragma once
#include <ostream>
#include <string>
#include <string_view>

namespace engine::store {

enum class WriteStatus {
    Ok,
    NoFile,           // the operation needs an existing file and there is none
    Damaged,          // the existing file is damaged; it was kept as it is and nothing was written
    Unreadable,       // the existing file could not be read; nothing was written
    InvalidDocument,  // the given document was refused (not a JSON object, not valid UTF-8, too large)
    Failed,           // the file system refused the write; the previous file is intact
};

constexpr std::string_view ToString(WriteStatus status) {
    switch (status) {
        case WriteStatus::Ok:
            return "Ok";
        case WriteStatus::NoFile:
            return "NoFile";
        case WriteStatus::Damaged:
            return "Damaged";
        case WriteStatus::Unreadable:
            return "Unreadable";
        case WriteStatus::InvalidDocument:
            return "InvalidDocument";
        case WriteStatus::Failed:
            return "Failed";
    }
    return "?";
}
inline std::ostream& operator<<(std::ostream& out, WriteStatus status) {
    return out << ToString(status);
}

struct WriteResult {
    WriteStatus status = WriteStatus::Ok;
    std::string reason;

    bool IsOk() const { return status == WriteStatus::Ok; }
    explicit operator bool() const { return IsOk(); }
};

}  // namespace engine::store
