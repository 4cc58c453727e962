/*
 * Reads content files from a root folder that can be changed at run time. The loaders and Exists
 * go through Find, which first has FullPath check the name and join it to the root, then tries
 * extensions. ReadFile loads the bytes, and LoadJson parses them. A missing file gives nullopt
 * without a log line, while malformed JSON throws.
 */
#include "platform/engine/Resources.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "platform/engine/Debug.h"

namespace engine {
namespace {

std::mutex g_rootMutex;

// Callers hold g_rootMutex while they use the reference; Root() therefore hands out a copy.
std::filesystem::path& RootSlot() {
#ifdef TIBBELOT_DEFAULT_ASSETS_DIR
    static std::filesystem::path root = TIBBELOT_DEFAULT_ASSETS_DIR;
#else
    static std::filesystem::path root = "assets";
#endif
    return root;
}

// The error_code overload turns a failed lookup into false instead of an exception. Folders do not
// match either.
bool IsRegularFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) {
        Debug::LogError("Resources: cannot open " + file.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, n);
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must
    // be asked before fclose.
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        Debug::LogError("Resources: cannot read " + file.string());
        return std::nullopt;
    }
    return text;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    std::lock_guard lock(g_rootMutex);
    RootSlot() = std::move(root);
}

std::filesystem::path Resources::Root() {
    std::lock_guard lock(g_rootMutex);
    return RootSlot();
}

std::optional<std::filesystem::path> Resources::FullPath(std::string_view relPath) {
    // Normalising first folds inner "..": "a/../b" becomes "b" and passes, while "a/../../b"
    // becomes "../b" and is refused. An embedded NUL is refused because fopen would stop reading
    // the name there.
    const std::filesystem::path relative = std::filesystem::path(relPath).lexically_normal();
    const bool escapes = relPath.find('\0') != std::string_view::npos || relative.has_root_path() ||
                         (!relative.empty() && *relative.begin() == "..");
    if (escapes) {
        Debug::LogError("Resources: refused the path \"" + std::string(relPath) +
                        "\", it leaves the assets folder");
        return std::nullopt;
    }
    return Root() / relative;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view relPath) {
    auto full = FullPath(relPath);
    if (!full) return std::nullopt;
    if (IsRegularFile(*full)) return full;
    for (const char* extension : {".json", ".txt"}) {
        std::filesystem::path candidate = *full;
        // Appends and does not replace: "a.b" tries "a.b.json", then "a.b.txt".
        candidate += extension;
        if (IsRegularFile(candidate)) return candidate;
    }
    return std::nullopt;
}

bool Resources::Exists(std::string_view relPath) {
    return Find(relPath).has_value();
}

std::optional<std::string> Resources::LoadText(std::string_view relPath) {
    const auto file = Find(relPath);
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

std::optional<nlohmann::ordered_json> Resources::LoadJson(std::string_view relPath) {
    const auto file = Find(relPath);
    if (!file) return std::nullopt;
    const auto text = ReadFile(*file);
    if (!text) return std::nullopt;
    try {
        return nlohmann::ordered_json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte counts from 1 and points just past the offending character.
        const std::size_t end = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text->size());
        const auto line =
            1 + std::count(text->begin(), text->begin() + static_cast<std::ptrdiff_t>(end), '\n');
        throw std::runtime_error(file->string() + ":" + std::to_string(line) + ": invalid JSON: " + e.what());
    } catch (const nlohmann::json::exception& e) {
        // Valid syntax the reader cannot hold, such as a number out of range.
        throw std::runtime_error(file->string() + ": unusable JSON: " + e.what());
    }
}

}  // namespace engine
