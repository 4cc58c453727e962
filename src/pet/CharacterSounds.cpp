/*
 * A lookup that never adds to the clip map; callers must test the result for null before they play
 * it.
 */
#include "pet/CharacterSounds.h"

#include "core/Logger.h"

engine::AudioClipPtr CharacterSounds::GetCharacterSoundClip(CharacterSoundType soundType) const {
    if (soundType == CharacterSoundType::None) {
        CustomLogger::Logger::LogWarning("Invalid sound type.", this);
        return nullptr;
    }
    auto it = CharacterSoundClips.find(soundType);
    // An entry that holds a null clip counts as missing.
    if (it == CharacterSoundClips.end() || !it->second) {
        CustomLogger::Logger::LogWarning("AudioClip not found for the given sound type.", this);
        return nullptr;
    }
    return it->second;
}
