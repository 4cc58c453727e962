#pragma once
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace core {

// Reads a registry template from the assets: {"<listKey>": [{"audioType": "Coin", "clip": "ui/Coin.wav"}]}.
// Clip paths are relative to the clip folder (engine::AudioClip::Folder). Entries in list order; an entry
// with an unknown id or a clip that does not load is logged and left out. A missing or malformed template
// is logged and gives nullopt.
class AudioTemplate {
public:
    using ParseId = std::function<std::optional<int>(std::string_view name)>;
    static std::optional<std::vector<std::pair<int, engine::AudioClipPtr>>> Load(std::string_view path,
                                                                                 std::string_view listKey,
                                                                                 const ParseId& parseId);
};

}  // namespace core
