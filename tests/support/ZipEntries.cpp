/*
 * Reads an archive back through a Python script and turns the result, or a plain folder, into maps
 * from name to bytes that a test can compare. Failures to start the script, to read the archive or
 * to decode an entry are thrown as runtime errors.
 */
#include "support/ZipEntries.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/store/Base64.h"

namespace testing_support {

namespace fs = std::filesystem;

namespace {
std::string Quoted(const std::string& s) {
    std::string out = "'";
    // Inside single quotes the shell takes each character literally except the quote itself, so
    // that one closes the text, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}
}  // namespace

nlohmann::json ReadZipWithPython(const fs::path& zip, const std::string& password) {
    // The script is found relative to the parent of the default assets folder, so the test's
    // working directory does not matter.
    const fs::path script =
        fs::path(TIBBELOT_DEFAULT_ASSETS_DIR).parent_path() / "tests" / "support" / "zip_entries.py";
    const std::string command =
        "python3 " + Quoted(script.string()) + " " + Quoted(zip.string()) + " " + Quoted(password);
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run python3");
    std::string out;
    char buffer[4096];
    // Output is read to its end before pclose, so a script that prints more than the pipe holds
    // can finish. The count n is appended as is, since a chunk may be shorter than the buffer.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = pclose(pipe);
    // Any non-zero status counts as a failed reading, and the partial output is dropped instead of
    // parsed.
    if (status != 0) throw std::runtime_error("zipfile could not read " + zip.filename().string());
    return nlohmann::json::parse(out);
}

std::map<std::string, std::string> EntryBytes(const nlohmann::json& reading) {
    std::map<std::string, std::string> out;
    for (const auto& e : reading.at("entries")) {
        std::string bytes;
        // A value that is not a string, such as null, leaves the bytes empty but still puts the
        // entry's name in the map.
        if (e.at("data_b64").is_string()) {
            auto decoded = engine::store::Base64::Decode(e.at("data_b64").get<std::string>());
            if (!decoded) throw std::runtime_error("not base64");
            bytes.assign(decoded->begin(), decoded->end());
        }
        // Should a name occur twice, the later entry replaces the earlier one.
        out[e.at("name").get<std::string>()] = bytes;
    }
    return out;
}

std::map<std::string, std::string> FilesIn(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        // Subfolders are skipped, not descended into.
        if (!e.is_regular_file()) continue;
        // Binary mode keeps line endings as they are on disk, so the bytes can be compared
        // exactly.
        std::ifstream in(e.path(), std::ios::binary);
        out[e.path().filename().string()] =
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    return out;
}

}  // namespace testing_support
