#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/render/PixelBuffer.h"

namespace engine {

enum class ShareImageFormat { PNG, JPG, TGA };

// The desktop's share: a picture is written into the share folder and the folder is handed to the
// desktop's opener. The folder is the setting "/share/folder", by default a Tibbelot folder under the
// user's pictures folder.
class ShareImage {
public:
    static std::filesystem::path ShareFolder();
    // Whether the share folder exists or can be made, and takes files.
    static bool CanShare();
    // A file name from a title: path separators, reserved and control characters become "_", leading
    // and trailing dots and spaces go, the length is limited (whole characters only), and a name left
    // empty or reserved by the system gets a safe stand-in.
    static std::string SanitizeFileName(const std::string& title);
    // Writes the picture as <sanitised name>.<png|jpg|tga> (never over an existing file) and opens the
    // folder; the path written, or none with the reason logged.
    static std::optional<std::filesystem::path> Share(const PixelBuffer& picture, const std::string& name,
                                                      ShareImageFormat format, int jpgQuality);
    // The encoders behind Share, for a path of the caller's.
    static bool WritePng(const PixelBuffer& picture, const std::filesystem::path& path);
    static bool WriteJpg(const PixelBuffer& picture, const std::filesystem::path& path, int quality);
    static bool WriteTga(const PixelBuffer& picture, const std::filesystem::path& path);

    static constexpr std::size_t kMaxNameBytes = 80;

    // What hands the folder to the desktop: by default its handler for file addresses, and nothing
    // without a window (a headless run has no desktop to show it). Tests put their own; an empty one
    // puts the default back. Returns the previous.
    using FolderOpener = std::function<void(const std::filesystem::path& folder)>;
    static FolderOpener SetFolderOpener(FolderOpener opener);
};

}  // namespace engine
