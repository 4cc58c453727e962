#pragma once
#include <map>

#include "pet/CharacterEnums.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

// The voice clips of a pet model.
class CharacterSounds : public engine::Component {
public:
    TIBBELOT_CLONEABLE(CharacterSounds)
    CharacterSounds() = default;

    std::map<CharacterSoundType, engine::AudioClipPtr> CharacterSoundClips;

    // None: the warning "Invalid sound type."; a type without a clip: "AudioClip not found for the
    // given sound type."; both give none.
    engine::AudioClipPtr GetCharacterSoundClip(CharacterSoundType soundType) const;
};
