#pragma once
#include <string>
#include <vector>

namespace engine::mail {

// Packs a folder into a ZIP file: one entry per file, named from the folder's own name down ("temp/a.sav"),
// deflated at level 9 and, with a password, protected by the ZIP format's traditional encryption.
class ZipManager {
public:
    // False when the folder does not exist (nothing else happens) or an entry could not be written (logged;
    // no ZIP file is left). With isDeleteFolder the folder is removed afterwards, after a failure too.
    static bool ZipFiles(const std::string& targetFolderPath, const std::string& zipFilePath,
                         const std::string& password, bool isDeleteFolder);
    // The folder's own files in listing order; a folder with neither files nor subfolders gives its own
    // path followed by "/"; then each subfolder's list in turn.
    static std::vector<std::string> GenerateFileList(const std::string& folder);
};

}  // namespace engine::mail
