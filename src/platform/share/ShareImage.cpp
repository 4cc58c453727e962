/*
 * Writes a picture as an image file into a folder of the user's, then has that folder shown. Share
 * drives the rest: it refuses an empty picture, has CanShare make and test the folder, turns the
 * name into a file stem, looks for an unused path and hands it to the encoder for the format. PNG
 * and JPG go through SDL_image over a borrowed surface, while TGA is written byte by byte. The
 * folder opener, a replaceable function held in one static slot, runs after a successful write.
 */
#include "platform/share/ShareImage.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/device/Settings.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Screen.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// An environment variable that is set but empty counts as unset, so the search moves on to the
// next choice.
fs::path PicturesFolder() {
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures) return pictures;
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / "Pictures";
    return fs::temp_directory_path();
}

// A surface over the picture's own pixels (0xAARRGGBB rows), freed by the caller.
SDL_Surface* SurfaceOf(const PixelBuffer& picture) {
    // SDL borrows the pixels instead of copying them, so the picture must outlive the surface, and
    // freeing the surface leaves them alone. The const_cast is there because SDL takes a mutable
    // pointer.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture.pixels.data()), picture.width,
                                              picture.height, 32, picture.width * 4,
                                              SDL_PIXELFORMAT_ARGB8888);
}

// Compares the part before the first dot, in upper case: "nul.txt" is reserved through "NUL", and
// "com1" through "COM" plus one digit, but "console" and "COM10" are not.
bool IsReservedName(const std::string& name) {
    std::string upper;
    for (char c : name.substr(0, name.find('.')))
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static const std::array<const char*, 6> words = {"CON", "PRN", "AUX", "NUL", "COM", "LPT"};
    for (const char* w : words) {
        const std::string word(w);
        if (upper == word) return true;
        if ((word == "COM" || word == "LPT") && upper.size() == 4 && upper.rfind(word, 0) == 0 &&
            std::isdigit(static_cast<unsigned char>(upper[3])))
            return true;
    }
    return false;
}

// The length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
    // The tests run from the highest lead byte down, since 0xF0 would also pass the lower bounds.
    // Continuation bytes, 0x80 to 0xBF, fall through to 1.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

void OpenOnDesktop(const fs::path& folder) {
    if (!engine::Screen::HasWindow()) return;
    // A failure here is only a warning: the picture is already written by then.
    if (SDL_OpenURL(("file://" + folder.string()).c_str()) != 0)
        Debug::LogWarning(std::string("Share: the desktop did not open the folder: ") + SDL_GetError());
}

ShareImage::FolderOpener& Opener() {
    // A function-local static is built on first use, so the slot holds a callable opener whenever
    // it is first reached.
    static ShareImage::FolderOpener opener = OpenOnDesktop;
    return opener;
}

}  // namespace

ShareImage::FolderOpener ShareImage::SetFolderOpener(FolderOpener opener) {
    FolderOpener previous = std::move(Opener());
    // An empty function is swapped for the default, because Share calls the slot without testing
    // it.
    Opener() = opener ? std::move(opener) : FolderOpener(OpenOnDesktop);
    return previous;
}

fs::path ShareImage::ShareFolder() {
    const std::string set = Settings::Get<std::string>("/share/folder", "");
    if (!set.empty()) return set;
    return PicturesFolder() / "Tibbelot";
}

bool ShareImage::CanShare() {
    const fs::path folder = ShareFolder();
    std::error_code ec;
    // The error code is not looked at: the directory test that follows decides, whether the folder
    // was made now or existed before.
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return false;
    // Adding a file to a directory takes both write and search permission on it.
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string ShareImage::SanitizeFileName(const std::string& title) {
    std::string out;
    for (std::size_t i = 0; i < title.size();) {
        const auto c = static_cast<unsigned char>(title[i]);
        // A sequence cut short by the end of the title is clamped to the bytes that are left, so
        // the copy and the step stay in range.
        const std::size_t len = std::min(SequenceLength(c), title.size() - i);
        if (len == 1) {
            // Only single bytes are tested; longer sequences are copied whole. "a/b: c." leaves
            // this loop as "a_b_ c." and loses its last dot below.
            const bool bad =
                c < 0x20 || c == 0x7F ||
                std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
            out += bad ? '_' : static_cast<char>(c);
        } else {
            out.append(title, i, len);
        }
        i += len;
    }
    auto trimmed = [](char c) { return c == ' ' || c == '.'; };
    while (!out.empty() && trimmed(out.back())) out.pop_back();
    std::size_t start = 0;
    while (start < out.size() && trimmed(out[start])) ++start;
    out.erase(0, start);
    if (out.size() > kMaxNameBytes) {
        std::size_t cut = 0;
        for (std::size_t i = 0; i < out.size();) {
            const std::size_t len = SequenceLength(static_cast<unsigned char>(out[i]));
            // Stops before a character that would cross the limit. With 79 ASCII bytes followed by
            // a two-byte character, 79 + 2 exceeds 80, so the cut stays at 79. The trim is then
            // repeated, as the cut can expose a space or dot.
            if (i + len > kMaxNameBytes) break;
            i += len;
            cut = i;
        }
        out.resize(cut);
        while (!out.empty() && trimmed(out.back())) out.pop_back();
    }
    // Reached by an empty title and by one made of dots and spaces alone, such as "...".
    if (out.empty()) return "Tibbelot";
    if (IsReservedName(out)) out = "_" + out;
    return out;
}

bool ShareImage::WritePng(const PixelBuffer& picture, const fs::path& path) {
    SDL_Surface* surface = SurfaceOf(picture);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

bool ShareImage::WriteJpg(const PixelBuffer& picture, const fs::path& path, int quality) {
    SDL_Surface* surface = SurfaceOf(picture);
    if (!surface) return false;
    // Out-of-range qualities are pulled in: 0 becomes 1 and 250 becomes 100.
    const bool ok = IMG_SaveJPG(surface, path.c_str(), std::clamp(quality, 1, 100)) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

bool ShareImage::WriteTga(const PixelBuffer& picture, const fs::path& path) {
    // The header holds each dimension in 16 bits, so a larger one could not be stored.
    if (picture.Empty() || picture.width > 0xFFFF || picture.height > 0xFFFF) return false;
    std::ofstream file(path, std::ios::binary);
    if (!file) return false;
    // Uncompressed true colour, 32 bits with 8 of alpha, first row at the top.
    unsigned char header[18] = {};
    header[2] = 2;
    // Dimensions go low byte first: a width of 1920, 0x0780, is stored as 0x80, 0x07.
    header[12] = static_cast<unsigned char>(picture.width & 0xFF);
    header[13] = static_cast<unsigned char>(picture.width >> 8);
    header[14] = static_cast<unsigned char>(picture.height & 0xFF);
    header[15] = static_cast<unsigned char>(picture.height >> 8);
    header[16] = 32;
    // The low four bits give 8 alpha bits and 0x20 puts the first row at the top, matching the
    // loop's order.
    header[17] = 0x28;
    file.write(reinterpret_cast<const char*>(header), sizeof header);
    std::vector<unsigned char> row(static_cast<std::size_t>(picture.width) * 4);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t p = picture.At(x, y);
            unsigned char* px = &row[static_cast<std::size_t>(x) * 4];
            // TGA wants blue, green, red, alpha: 0xFF102030 becomes 30 20 10 FF.
            px[0] = static_cast<unsigned char>(p & 0xFF);
            px[1] = static_cast<unsigned char>((p >> 8) & 0xFF);
            px[2] = static_cast<unsigned char>((p >> 16) & 0xFF);
            px[3] = static_cast<unsigned char>(p >> 24);
        }
        file.write(reinterpret_cast<const char*>(row.data()), static_cast<std::streamsize>(row.size()));
    }
    // Stream errors stick, so this one test also covers the header and row writes before it.
    return static_cast<bool>(file.flush());
}

std::optional<fs::path> ShareImage::Share(const PixelBuffer& picture, const std::string& name,
                                          ShareImageFormat format, int jpgQuality) {
    if (picture.Empty()) {
        Debug::LogWarning("Share: no picture");
        return std::nullopt;
    }
    if (!CanShare()) {
        Debug::LogError("Share: the folder " + ShareFolder().string() + " takes no files");
        return std::nullopt;
    }
    const char* extension = format == ShareImageFormat::JPG   ? ".jpg"
                            : format == ShareImageFormat::TGA ? ".tga"
                                                              : ".png";
    const std::string stem = SanitizeFileName(name);
    // With "Shot.png" taken, the loop tries "Shot (2).png", then "Shot (3).png", until a path is
    // free.
    fs::path path = ShareFolder() / (stem + extension);
    // An earlier picture of the same name is kept.
    for (int n = 2; fs::exists(path); ++n)
        path = ShareFolder() / (stem + " (" + std::to_string(n) + ")" + extension);
    bool ok = false;
    switch (format) {
        case ShareImageFormat::PNG:
            ok = WritePng(picture, path);
            break;
        case ShareImageFormat::JPG:
            ok = WriteJpg(picture, path, jpgQuality);
            break;
        case ShareImageFormat::TGA:
            ok = WriteTga(picture, path);
            break;
    }
    if (!ok) {
        Debug::LogError("Share: cannot write " + path.string());
        std::error_code ec;
        // Clears away what a failed encoder may have left, so no partial picture stays in the
        // folder.
        fs::remove(path, ec);
        return std::nullopt;
    }
    Debug::Log("Share: " + path.string());
    Opener()(ShareFolder());
    return path;
}

}  // namespace engine
