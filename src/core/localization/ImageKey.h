#pragma once

namespace Localization::ImageLocalizeInfo {

// The images that change with the language.
enum class ImageKey { Logo = 0 };

}  // namespace Localization::ImageLocalizeInfo
