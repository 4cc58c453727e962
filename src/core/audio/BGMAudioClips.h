#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "core/audio/AudioClipRegistry.h"
#include "core/audio/BGMAudioInfo.h"

// The music registry: each BGMAudioType to its clip, from the template "BGMAudioClips".
class BGMAudioClips : public core::AudioClipRegistry<BGMAudioClips, BGMAudioType, BGMAudioInfo> {
public:
    static constexpr std::string_view TemplatePath = "BGMAudioClips";
    static constexpr std::string_view ListKey = "bgmAudioClips";

    std::vector<BGMAudioInfo> bgmAudioClips;

    explicit BGMAudioClips(std::vector<BGMAudioInfo> clips = {}) : bgmAudioClips(std::move(clips)) {}
    TIBBELOT_CLONEABLE(BGMAudioClips)

    const std::vector<BGMAudioInfo>& List() const { return bgmAudioClips; }
    static std::optional<BGMAudioType> ParseId(std::string_view name) { return ParseBGMAudioType(name); }

    // One getter per id: its entry in instance(); a missing one is logged and gives nothing.
#define TIBBELOT_GETTER(name, value)            \
    static std::optional<BGMAudioInfo> name() { \
        return Entry(BGMAudioType::name);       \
    }
    TIBBELOT_BGM_AUDIO_TYPES(TIBBELOT_GETTER)
#undef TIBBELOT_GETTER
};
