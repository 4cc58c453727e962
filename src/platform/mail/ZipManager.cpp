/*
 * Packs a folder tree into a ZIP file with libzip. ZipFiles lists the tree with GenerateFileList,
 * passes each path to AddEntry and closes the archive, which is when libzip writes the file. The
 * helpers report failure by throwing; ZipFiles logs the exception, turns it into false and goes on
 * to the clean-up, where a non-null archive means there is still something to discard.
 */
#include "platform/mail/ZipManager.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "platform/engine/Debug.h"

namespace engine::mail {

namespace fs = std::filesystem;

namespace {

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + fs::path(path).filename().string());
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The iterators stop at a read error just as they do at the end of the file, so bad() tells
    // the two apart.
    if (in.bad()) throw std::runtime_error("cannot read " + fs::path(path).filename().string());
    return bytes;
}

std::string ZipError(zip_t* archive) {
    const char* text = archive ? zip_strerror(archive) : nullptr;
    return text ? text : "unknown ZIP error";
}

// Adds one entry; throws with the reason when libzip refuses it.
void AddEntry(zip_t* archive, const std::string& path, const std::string& name, const std::string& password) {
    // A trailing slash is how GenerateFileList marks an empty folder; it has no data to read,
    // compress or encrypt.
    if (!name.empty() && name.back() == '/') {
        if (zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8) < 0)
            throw std::runtime_error("cannot add " + name + ": " + ZipError(archive));
        return;
    }
    const std::string bytes = ReadWhole(path);
    zip_source_t* source = nullptr;
    if (bytes.empty()) {
        source = zip_source_buffer(archive, nullptr, 0, 0);
    } else {
        // libzip takes the buffer and frees it once the archive is written.
        void* copy = std::malloc(bytes.size());
        if (!copy) throw std::bad_alloc();
        // bytes is gone when this function returns, but libzip reads the data only in zip_close,
        // so the source needs a copy of its own.
        std::memcpy(copy, bytes.data(), bytes.size());
        source = zip_source_buffer(archive, copy, bytes.size(), 1);
        // libzip releases the buffer with free, hence malloc above. It takes ownership only when
        // the source is created, so on failure the copy is freed here.
        if (!source) std::free(copy);
    }
    if (!source) throw std::runtime_error("cannot read " + name + " into the ZIP: " + ZipError(archive));
    const zip_int64_t index =
        zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    // A successful zip_file_add takes over the source; after a failure it still has to be freed
    // here.
    if (index < 0) {
        zip_source_free(source);
        throw std::runtime_error("cannot add " + name + ": " + ZipError(archive));
    }
    const auto i = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive, i, ZIP_CM_DEFLATE, 9) < 0)
        throw std::runtime_error("cannot compress " + name + ": " + ZipError(archive));
    if (!password.empty() && zip_file_set_encryption(archive, i, ZIP_EM_TRAD_PKWARE, password.c_str()) < 0)
        throw std::runtime_error("cannot encrypt " + name + ": " + ZipError(archive));
}

void RemoveQuietly(const fs::path& path, bool all) {
    // With an error_code the filesystem calls do not throw for a failed removal, and the code is
    // ignored, so clean-up cannot change the result of ZipFiles.
    std::error_code ec;
    if (all)
        fs::remove_all(path, ec);
    else
        fs::remove(path, ec);
}

}  // namespace

// Works depth first: a folder t with a.sav and a subfolder s, which holds b.sav and an empty
// folder e, gives t/a.sav, t/s/b.sav and t/s/e/.
std::vector<std::string> ZipManager::GenerateFileList(const std::string& folder) {
    std::vector<std::string> files;
    std::vector<std::string> subfolders;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_directory())
            subfolders.push_back(entry.path().string());
        else
            files.push_back(entry.path().string());
    }
    // Only an empty folder needs an entry of its own; the others are implied by the paths of what
    // they contain.
    if (files.empty() && subfolders.empty()) files.push_back(folder + "/");
    for (const std::string& sub : subfolders) {
        auto inner = GenerateFileList(sub);
        files.insert(files.end(), inner.begin(), inner.end());
    }
    return files;
}

bool ZipManager::ZipFiles(const std::string& targetFolderPath, const std::string& zipFilePath,
                          const std::string& password, bool isDeleteFolder) {
    std::error_code ec;
    if (!fs::is_directory(targetFolderPath, ec)) return false;
    bool result = true;
    zip_t* archive = nullptr;
    try {
        // Each path begins with the target folder as given, so one fixed length can be cut from
        // all of them: for out/temp it is 3 + 1 = 4, and out/temp/a.sav is stored as temp/a.sav.
        const auto paths = GenerateFileList(targetFolderPath);
        // Entry names start at the folder's own name.
        const std::size_t prefix = fs::path(targetFolderPath).parent_path().string().size() + 1;
        int error = 0;
        archive = zip_open(zipFilePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!archive) {
            // After a failed zip_open there is no archive to ask for the reason, only a code, so a
            // temporary zip_error_t turns it into text.
            zip_error_t ze;
            zip_error_init_with_code(&ze, error);
            std::string reason = zip_error_strerror(&ze);
            zip_error_fini(&ze);
            throw std::runtime_error("cannot create the ZIP file: " + reason);
        }
        for (const std::string& path : paths) AddEntry(archive, path, path.substr(prefix), password);
        // The entries are compressed and encrypted here.
        if (zip_close(archive) < 0)
            throw std::runtime_error("cannot write the ZIP file: " + ZipError(archive));
        // A successful close has freed the archive, so the pointer must not reach zip_discard. A
        // failed close leaves it allocated, and zip_discard then frees it.
        archive = nullptr;
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
        result = false;
    }
    if (archive) zip_discard(archive);
    if (!result) RemoveQuietly(zipFilePath, false);
    if (isDeleteFolder) RemoveQuietly(targetFolderPath, true);
    return result;
}

}  // namespace engine::mail
