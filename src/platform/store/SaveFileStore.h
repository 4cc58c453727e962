#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/store/SaveKey.h"
#include "platform/store/StoreResult.h"
#include "platform/store/WriteResult.h"

namespace engine::store {

// The encrypted save files of the game: one JSON object per file, each member a keyed entry.
// On disk a file is the compact JSON text, gzipped, then sealed with AES-256-GCM (see SaveCipher).
//
// Every replacement is atomic (see AtomicFile): after a crash a file holds either its old or its new
// content. A file that cannot be decrypted or parsed is reported as Damaged (one that cannot be read
// at all as Unreadable) and is never touched by an operation that must read it first (Save,
// DeleteKey); MoveAside sets it apart with its bytes intact. Whole-file
// operations (WriteRawDocument, RestoreBackup, DeleteFile) replace or remove it as asked.
//
// File names are plain names inside the folder; any other name throws std::invalid_argument.
// One thread at a time: there are no locks. The game's writes run on the file writer, and its other
// calls wait until the writer is done (see SaveNLoadManager).
class SaveFileStore {
public:
    // The file extension the game appends to a save id to name its file.
    static constexpr std::string_view FileExtension = ".sav";
    static constexpr std::string_view BackupSuffix = ".bak";
    // A small file sealed with the key of the first successful save: a later start with another
    // password is told apart from damage by it (see CheckKey).
    static constexpr std::string_view KeyCheckFileName = "save-key.check";

    enum class KeyVerdict {
        Opens,     // the key opens the saves (or there is nothing to judge yet)
        WrongKey,  // the saves were sealed with another password; none of them is damaged by that
    };

    // Derives the key (cached per password for the process); throws std::invalid_argument when the
    // password is empty. Clears temporary files that an interrupted write left in the folder.
    SaveFileStore(std::filesystem::path folder, std::string_view password);

    const std::filesystem::path& Folder() const { return folder_; }

    // Whether this store's key is the one the given save files were sealed with. Decided by the key-check
    // file when there is one; otherwise (a folder saved before the check existed) by the files
    // themselves: it is a wrong key when at least one file is there, none opens, and every one fails
    // only its authentication. A check file that does not open is overruled by any save file that does.
    KeyVerdict CheckKey(const std::vector<std::string>& fileNames);
    std::filesystem::path PathOf(std::string_view fileName) const;

    // Sets the entry key to value, keeping the file's other entries in their order.
    WriteResult Save(std::string_view key, const nlohmann::ordered_json& value, std::string_view fileName);
    LoadResult Load(std::string_view key, std::string_view fileName) const;
    bool KeyExists(std::string_view key, std::string_view fileName) const;  // false for a damaged file
    bool FileExists(std::string_view fileName) const;

    // Removes one entry; a missing file or key is already done. The last entry leaves an empty document.
    WriteResult DeleteKey(std::string_view key, std::string_view fileName);
    // True when no file is left under that name. The back-up copy is kept.
    bool DeleteFile(std::string_view fileName);

    // Copies the file's bytes as they are to "<file>.bak". When there is no file, any older back-up is
    // removed (so a later restore cannot bring back a stale file) and the result is NoFile.
    WriteResult CreateBackup(std::string_view fileName);
    // Puts the back-up copy in place of the file; false when there is no back-up or the copy failed.
    bool RestoreBackup(std::string_view fileName);

    // The whole plain document as it was saved.
    RawDocumentResult ReadRawDocument(std::string_view fileName) const;
    // Replaces the whole file with text, which must be a JSON object; otherwise nothing is written.
    WriteResult WriteRawDocument(std::string_view fileName, std::string_view text);

    // Renames the file to "<file>.damaged-<yyyyMMddTHHmmssZ>-<n>" (UTC) with its bytes untouched and
    // returns the new path; nullopt when there is no file or the rename failed.
    std::optional<std::filesystem::path> MoveAside(std::string_view fileName);
    // The same with another word in place of "damaged" (a copy kept before a reset, for example).
    std::optional<std::filesystem::path> MoveAside(std::string_view fileName, std::string_view label);

private:
    struct Document;
    Document ReadDocument(const std::filesystem::path& file) const;
    WriteResult WriteText(const std::filesystem::path& file, std::string_view text);
    // Seals the check file with this key unless it is known to match already. Best effort.
    void EnsureKeyCheck();

    std::filesystem::path folder_;
    std::shared_ptr<const SaveKey> key_;
    bool keyCheckMatches_ = false;
};

}  // namespace engine::store
