/*
 * Connects the shared Seams object to the player's money, the UI clips and the sound manager,
 * after the table seams are registered. The lambdas capture nothing and look up the player and
 * clips when called, so registering does not touch either.
 */
#include "core/CoreSeams.h"

#include "core/Seams.h"
#include "core/audio/UIAudioClips.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "core/data/tables/RegisterTableSeams.h"
#include "platform/audio/SoundManager.h"

namespace core {

void RegisterCoreSeams() {
    data::RegisterTableSeams();
    auto& s = Seams::Get();
    s.AddCoin = [](int amount) { Data::StaticData::Player().AddCoin(amount); };
    s.AddGem = [](int amount) { Data::StaticData::Player().AddGem(amount); };
    s.TrySubtractCoin = [](int amount) { return Data::StaticData::Player().TrySubtractCoin(amount); };
    s.TrySubtractGem = [](int amount) { return Data::StaticData::Player().TrySubtractGem(amount); };
    s.PlayUISound = [](int type, bool loop, bool isSpeedChangedByTimeScale) {
        auto* clips = UIAudioClips::instance();
        // With no clip collection, or no entry for the type, the call stays silent.
        if (!clips) return;
        if (auto info = clips->GetAudioInfo(static_cast<UIAudioType>(type)))
            engine::SoundManager::PlayUISound(info->clip, loop, isSpeedChangedByTimeScale);
    };
    s.SetMusicVolume = [](float v) { engine::SoundManager::SetMusicVolume(v); };
    // This overwrites the UI volume too, so a separate UI volume must be set afterwards to last.
    s.SetEffectVolume = [](float v) {
        // The effect volume covers the pet's sounds and the UI's.
        engine::SoundManager::SetSoundVolume(v);
        engine::SoundManager::SetUISoundVolume(v);
    };
    s.SetUISoundVolume = [](float v) { engine::SoundManager::SetUISoundVolume(v); };
}

}  // namespace core
