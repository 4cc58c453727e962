/*
 * Keeps JSON objects as compressed, encrypted files in one folder and edits them key by key. A
 * read goes through AtomicFile::Read, SaveCipher::Open, Gzip::Decompress and ParseObject; a write
 * goes the other way through WriteText. Save and DeleteKey read the whole file, change one entry
 * and write it all back, refusing a file they cannot read, whereas WriteRawDocument and
 * RestoreBackup replace the file without looking at it. Calls share the folder, the key and
 * keyCheckMatches_, which records that the check file is known to match the key. Storage failures
 * come back as statuses, but an unacceptable file name throws.
 */
#include "platform/store/SaveFileStore.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <stdexcept>
#include <system_error>
#include "platform/store/AtomicFile.h"
#include "platform/store/Gzip.h"
#include "platform/store/JsonDepth.h"
#include "platform/store/SaveCipher.h"

namespace engine::store {
namespace {

// A document larger than this could not be read back (Gzip::Decompress caps its output there),
// so it is refused on the way in rather than written as a file nobody can open.
constexpr std::size_t MaxDocumentSize = Gzip::DefaultMaxOutput;
// The limit on the sealed bytes of saves and backups, not on their JSON: 67108864 + 33 + 1024 =
// 67109921 bytes.
constexpr std::size_t MaxFileSize = MaxDocumentSize + SaveCipher::Overhead + 1024;

// Either document is set or error says why it is not.
struct Parsed {
    std::optional<nlohmann::ordered_json> document;
    std::string error;
};

// Where the byte at offset (from 1) sits, as line and column: a report names the position of the damage,
// never the player's data around it.
std::string PositionText(std::string_view text, std::size_t offset) {
    const std::size_t end = std::min(offset > 0 ? offset - 1 : 0, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < end; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1);
}

Parsed ParseObject(std::string_view text) {
    Parsed parsed;
    // Has to run before parse, because the depth limit protects the recursion over the parsed
    // value.
    if (JsonNestsDeeperThan(text)) {
        parsed.error = "document nested deeper than " + std::to_string(MaxJsonDepth) + " levels";
        return parsed;
    }
    try {
        auto value = nlohmann::ordered_json::parse(text);
        if (!value.is_object()) {
            parsed.error = std::string("document is a JSON ") + value.type_name() + ", not an object";
            return parsed;
        }
        parsed.document = std::move(value);
    } catch (const nlohmann::json::parse_error& e) {
        // parse_error derives from the general exception below, so this handler must come first
        // for the position to be reported.
        parsed.error = "invalid JSON at " + PositionText(text, e.byte);
    } catch (const nlohmann::json::exception& e) {
        // The library's own message quotes what it read: the report names the kind of error only.
        parsed.error = "unusable JSON (error " + std::to_string(e.id) + ")";
    }
    return parsed;
}

// Callers pass a status that is neither Ok nor NoFile. Refusing keeps the old bytes on disk, where
// a write would replace every other key in the file with nothing.
WriteResult RefuseOver(LoadStatus status, const std::string& reason) {
    if (status == LoadStatus::Damaged)
        return {WriteStatus::Damaged, "existing file is damaged and was left as it is: " + reason};
    return {WriteStatus::Unreadable, "existing file could not be read: " + reason};
}

// What the check file holds under the key; its bytes mean nothing else.
constexpr std::string_view KeyCheckText = "Tibbelot save key check v1";

}  // namespace

// object and text are filled only when status is Ok; for Damaged and Unreadable, reason says what
// went wrong.
struct SaveFileStore::Document {
    LoadStatus status = LoadStatus::NoFile;
    nlohmann::ordered_json object;
    std::string text;
    std::string reason;
};

SaveFileStore::SaveFileStore(std::filesystem::path folder, std::string_view password)
    : folder_(std::move(folder)), key_(SaveKey::ForPassword(password)) {
    AtomicFile::RemoveStaleTemporaries(folder_);
}

// Every file name a caller passes in goes through here, which keeps the path directly inside
// folder_. Any ".." is refused, even within a name such as "a..b". The explicit length 3 is needed
// because the set ends in a NUL character, which a plain C string would drop.
std::filesystem::path SaveFileStore::PathOf(std::string_view fileName) const {
    if (fileName.empty() || fileName == "." ||
        fileName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos ||
        fileName.find("..") != std::string_view::npos)
        throw std::invalid_argument("not a plain save file name: \"" + std::string(fileName) + "\"");
    return folder_ / std::string(fileName);
}

SaveFileStore::Document SaveFileStore::ReadDocument(const std::filesystem::path& file) const {
    Document doc;
    AtomicFile::ReadOutcome read = AtomicFile::Read(file, MaxFileSize);
    switch (read.status) {
        case AtomicFile::ReadStatus::Missing:
            doc.status = LoadStatus::NoFile;
            return doc;
        case AtomicFile::ReadStatus::Error:
            doc.status = LoadStatus::Unreadable;
            doc.reason = read.error;
            return doc;
        case AtomicFile::ReadStatus::TooLarge:
            doc.status = LoadStatus::Damaged;
            doc.reason = read.error;
            return doc;
        case AtomicFile::ReadStatus::Ok:
            break;
    }
    // Set ahead of the decoding steps so that each early return below reports damage; only the
    // last step changes it to Ok. A file sealed under another password also ends up as Damaged
    // here, and CheckKey is what tells the two apart.
    doc.status = LoadStatus::Damaged;
    ByteResult opened = SaveCipher::Open(*key_, read.bytes);
    if (!opened) {
        doc.reason = opened.error;
        return doc;
    }
    ByteResult plain = Gzip::Decompress(opened.bytes, MaxDocumentSize);
    if (!plain) {
        doc.reason = plain.error;
        return doc;
    }
    doc.text = ToText(plain.bytes);
    Parsed parsed = ParseObject(doc.text);
    if (!parsed.document) {
        doc.reason = parsed.error;
        doc.text.clear();
        return doc;
    }
    doc.object = std::move(*parsed.document);
    doc.status = LoadStatus::Ok;
    return doc;
}

WriteResult SaveFileStore::WriteText(const std::filesystem::path& file, std::string_view text) {
    // A text of exactly MaxDocumentSize passes, and Decompress accepts that same size when reading
    // it back.
    if (text.size() > MaxDocumentSize)
        return {WriteStatus::InvalidDocument,
                "document too large (" + std::to_string(text.size()) + " bytes)"};
    Bytes sealed;
    try {
        // Compression has to come before encryption, since ciphertext has no patterns left to
        // compress.
        sealed = SaveCipher::Seal(*key_, Gzip::Compress(AsBytes(text)));
    } catch (const std::exception& e) {
        return {WriteStatus::Failed, e.what()};
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return {WriteStatus::Failed, "cannot create the save folder: " + ec.message()};
    if (auto error = AtomicFile::Replace(file, sealed)) return {WriteStatus::Failed, *error};
    // Reached only once a file under this key is on disk. A failure to write the check does not
    // turn the finished save into a failed one.
    EnsureKeyCheck();
    return {};
}

void SaveFileStore::EnsureKeyCheck() {
    if (keyCheckMatches_) return;
    try {
        const Bytes sealed = SaveCipher::Seal(*key_, AsBytes(KeyCheckText));
        // Replace returns an error or nothing, so the flag becomes true only on success; otherwise
        // the next write tries again. The check text is sealed without gzip, and CheckKey reads it
        // back the same way.
        keyCheckMatches_ = !AtomicFile::Replace(folder_ / std::string(KeyCheckFileName), sealed);
    } catch (const std::exception&) {
        // Without a check file a later start decides from the save files themselves.
    }
}

// Judges the password in two steps: a check file that opens with the expected text settles it at
// once, otherwise the named save files are counted. WrongKey needs positive evidence, so doubtful
// cases end as Opens.
SaveFileStore::KeyVerdict SaveFileStore::CheckKey(const std::vector<std::string>& fileNames) {
    bool checkRefuses = false;
    AtomicFile::ReadOutcome check = AtomicFile::Read(folder_ / std::string(KeyCheckFileName), 4096);
    if (check.status == AtomicFile::ReadStatus::Ok) {
        ByteResult opened = SaveCipher::Open(*key_, check.bytes);
        if (opened && ToText(opened.bytes) == KeyCheckText) {
            keyCheckMatches_ = true;
            return KeyVerdict::Opens;
        }
        // A check file damaged in any other way says nothing; the save files decide.
        checkRefuses = SaveCipher::IsAuthenticationFailure(opened);
    }
    int present = 0;
    int opens = 0;
    int refusedKey = 0;
    for (const auto& name : fileNames) {
        AtomicFile::ReadOutcome read = AtomicFile::Read(PathOf(name), MaxFileSize);
        if (read.status == AtomicFile::ReadStatus::Missing) continue;
        // Files that cannot be read count as present but not as refused, so they stand against a
        // unanimous refusal below.
        ++present;
        if (read.status != AtomicFile::ReadStatus::Ok) continue;
        ByteResult opened = SaveCipher::Open(*key_, read.bytes);
        if (opened)
            ++opens;
        else if (SaveCipher::IsAuthenticationFailure(opened))
            ++refusedKey;
    }
    if (opens > 0) {
        // Files of this key without a check (saved before it existed): the check is written now.
        EnsureKeyCheck();
        return KeyVerdict::Opens;
    }
    // With none of the named files present there is nothing the key fails to open, so it is
    // accepted even if the check file refused it.
    if (present == 0) return KeyVerdict::Opens;
    // Without a refusing check file, every file present must refuse the key. Of three files, two
    // refused and one with a bad header give 2 against 3 and the verdict Opens; with a refusing
    // check file the same three give WrongKey.
    if (checkRefuses || refusedKey == present) return KeyVerdict::WrongKey;
    return KeyVerdict::Opens;
}

WriteResult SaveFileStore::Save(std::string_view key, const nlohmann::ordered_json& value,
                                std::string_view fileName) {
    const auto file = PathOf(fileName);
    Document doc = ReadDocument(file);
    if (doc.status == LoadStatus::NoFile)
        doc.object = nlohmann::ordered_json::object();
    else if (doc.status != LoadStatus::Ok)
        return RefuseOver(doc.status, doc.reason);

    // Replaces the value of an existing key or appends a new key at the end; the other entries
    // keep their order and values.
    doc.object[std::string(key)] = value;
    std::string text;
    try {
        // dump throws on strings that are not valid UTF-8. Nothing has been written by then, so
        // the old file stays as it was.
        text = doc.object.dump();
    } catch (const nlohmann::json::exception& e) {
        return {WriteStatus::InvalidDocument, std::string("value cannot be written as JSON: ") + e.what()};
    }
    return WriteText(file, text);
}

LoadResult SaveFileStore::Load(std::string_view key, std::string_view fileName) const {
    Document doc = ReadDocument(PathOf(fileName));
    LoadResult result;
    result.status = doc.status;
    result.reason = std::move(doc.reason);
    if (doc.status != LoadStatus::Ok) return result;
    // A key that holds JSON null is found and returned with status Ok, so it differs from NoKey.
    auto found = doc.object.find(std::string(key));
    if (found == doc.object.end()) {
        result.status = LoadStatus::NoKey;
        return result;
    }
    result.value = std::move(*found);
    return result;
}

// False also covers a damaged or unreadable file; Load gives the reason.
bool SaveFileStore::KeyExists(std::string_view key, std::string_view fileName) const {
    Document doc = ReadDocument(PathOf(fileName));
    return doc.status == LoadStatus::Ok && doc.object.contains(std::string(key));
}

// Looks only at the file system, so a damaged file exists too, while a directory of that name does
// not. File system errors give false.
bool SaveFileStore::FileExists(std::string_view fileName) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(PathOf(fileName), ec);
}

WriteResult SaveFileStore::DeleteKey(std::string_view key, std::string_view fileName) {
    const auto file = PathOf(fileName);
    Document doc = ReadDocument(file);
    if (doc.status == LoadStatus::NoFile) return {};
    if (doc.status != LoadStatus::Ok) return RefuseOver(doc.status, doc.reason);
    // An absent key returns without rewriting the file. Removing the last key leaves a file
    // holding an empty object, not a missing file.
    if (doc.object.erase(std::string(key)) == 0) return {};
    // No handler is needed for invalid UTF-8 as in Save: this object came from the parser, which
    // rejects such strings.
    return WriteText(file, doc.object.dump());
}

// Leaves the backup in place, so RestoreBackup can still bring the file back.
bool SaveFileStore::DeleteFile(std::string_view fileName) {
    return !AtomicFile::Remove(PathOf(fileName));
}

// Copies the sealed bytes without opening them, so the backup needs the same password and carries
// over any damage in the file.
WriteResult SaveFileStore::CreateBackup(std::string_view fileName) {
    const auto file = PathOf(fileName);
    const auto backup = PathOf(std::string(fileName) + std::string(BackupSuffix));
    AtomicFile::ReadOutcome read = AtomicFile::Read(file, MaxFileSize);
    switch (read.status) {
        case AtomicFile::ReadStatus::Missing:
            // Removes the older backup as well, so that a later restore cannot bring back a file
            // that was gone when this backup was asked for.
            if (auto error = AtomicFile::Remove(backup)) return {WriteStatus::Failed, *error};
            return {WriteStatus::NoFile, "there is no file to back up"};
        case AtomicFile::ReadStatus::Error:
        case AtomicFile::ReadStatus::TooLarge:
            return {WriteStatus::Unreadable, read.error};
        case AtomicFile::ReadStatus::Ok:
            break;
    }
    if (auto error = AtomicFile::Replace(backup, read.bytes)) return {WriteStatus::Failed, *error};
    return {};
}

bool SaveFileStore::RestoreBackup(std::string_view fileName) {
    const auto file = PathOf(fileName);
    const auto backup = PathOf(std::string(fileName) + std::string(BackupSuffix));
    AtomicFile::ReadOutcome read = AtomicFile::Read(backup, MaxFileSize);
    // The current file is not touched until the backup has been read in full. The backup itself
    // stays, so it can be restored again.
    if (read.status != AtomicFile::ReadStatus::Ok) return false;
    return !AtomicFile::Replace(file, read.bytes);
}

RawDocumentResult SaveFileStore::ReadRawDocument(std::string_view fileName) const {
    Document doc = ReadDocument(PathOf(fileName));
    RawDocumentResult result;
    result.status = doc.status;
    result.reason = std::move(doc.reason);
    // Hands out the stored text itself rather than a new dump of the object, so spacing and number
    // formatting are unchanged.
    if (doc.status == LoadStatus::Ok) result.value = std::move(doc.text);
    return result;
}

WriteResult SaveFileStore::WriteRawDocument(std::string_view fileName, std::string_view text) {
    const auto file = PathOf(fileName);
    // Parsed only to validate it; the text is then written exactly as given.
    Parsed parsed = ParseObject(text);
    if (!parsed.document) return {WriteStatus::InvalidDocument, parsed.error};
    return WriteText(file, text);
}

std::optional<std::filesystem::path> SaveFileStore::MoveAside(std::string_view fileName) {
    return MoveAside(fileName, "damaged");
}

std::optional<std::filesystem::path> SaveFileStore::MoveAside(std::string_view fileName,
                                                              std::string_view label) {
    const auto file = PathOf(fileName);
    std::error_code ec;
    // A missing file, a directory or a failed lookup all give nullopt before anything is moved.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    return AtomicFile::KeepAside(file, label);
}

}  // namespace engine::store
