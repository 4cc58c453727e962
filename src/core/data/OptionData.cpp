/*
 * Connects the stored volumes to the sound manager and settles the display language. Init gives a
 * new game its volumes; OnLoaded then subscribes the sound manager to them, so later changes reach
 * it without further calls, and takes a language from the device when the record has none.
 */
#include "core/data/OptionData.h"

#include "platform/audio/SoundManager.h"

namespace Data {

void OptionData::Init() {
    bgmVolume = engine::rx::ReactiveProperty<float>(1.f);
    sfxVolume = engine::rx::ReactiveProperty<float>(1.f);
}

void OptionData::OnLoaded() {
    // Subscriptions from an earlier run are dropped first, so the list holds only this run's
    // three.
    _subscriptions.clear();
    _subscriptions.push_back(
        bgmVolume.Subscribe([](const float& volume) { engine::SoundManager::SetMusicVolume(volume); }));
    // The effect volume covers the pet's sounds and the interface's.
    _subscriptions.push_back(
        sfxVolume.Subscribe([](const float& volume) { engine::SoundManager::SetSoundVolume(volume); }));
    _subscriptions.push_back(
        sfxVolume.Subscribe([](const float& volume) { engine::SoundManager::SetUISoundVolume(volume); }));
    if (!language) language.emplace(GetInitialLanguages());
    // The value set is the one already held, so the notification is forced to reach subscribers.
    language->SetValueAndForceNotify(language->Value());
}

Localization::Languages OptionData::GetInitialLanguages() {
    return LanguageFor(engine::Application::SystemLanguage());
}

Localization::Languages OptionData::LanguageFor(engine::SystemLanguage systemLanguage) {
    using L = Localization::Languages;
    using S = engine::SystemLanguage;
    switch (systemLanguage) {
        case S::Arabic:
            return L::Arabic;
        case S::French:
            return L::French;
        case S::German:
            return L::German;
        case S::Indonesian:
            return L::Indonesian;
        case S::Japanese:
            return L::Japanese;
        case S::Korean:
            return L::Korean;
        case S::Spanish:
            return L::Spanish;
        case S::Vietnamese:
            return L::Vietnamese;
        case S::ChineseSimplified:
            return L::Chinese_CN;
        case S::ChineseTraditional:
            return L::Chinese_TW;
        // A device language without a case above is shown in English.
        default:
            return L::English;
    }
}

}  // namespace Data
