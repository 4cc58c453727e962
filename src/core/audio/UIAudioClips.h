#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "core/audio/AudioClipRegistry.h"
#include "core/audio/UIAudioInfo.h"

// The interface-sound registry: each UIAudioType to its clip, from the template "UIAudioClips".
class UIAudioClips : public core::AudioClipRegistry<UIAudioClips, UIAudioType, UIAudioInfo> {
public:
    static constexpr std::string_view TemplatePath = "UIAudioClips";
    static constexpr std::string_view ListKey = "uiAudioClips";

    std::vector<UIAudioInfo> uiAudioClips;

    explicit UIAudioClips(std::vector<UIAudioInfo> clips = {}) : uiAudioClips(std::move(clips)) {}
    TIBBELOT_CLONEABLE(UIAudioClips)

    const std::vector<UIAudioInfo>& List() const { return uiAudioClips; }
    static std::optional<UIAudioType> ParseId(std::string_view name) { return ParseUIAudioType(name); }

    // One getter per id: its entry in instance(); a missing one is logged and gives nothing.
#define TIBBELOT_GETTER(name, value)           \
    static std::optional<UIAudioInfo> name() { \
        return Entry(UIAudioType::name);       \
    }
    TIBBELOT_UI_AUDIO_TYPES(TIBBELOT_GETTER)
#undef TIBBELOT_GETTER
};
