#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "core/Localize.h"
#include "core/data/ISavable.h"
#include "platform/device/Application.h"
#include "platform/engine/rx/ReactiveProperty.h"
#include "platform/engine/rx/Subscription.h"

namespace Data {

// The options (save id "OptionSaveData"): music and effect volumes and the display language. Saved by
// the settings and language popups when they close.
class OptionData : public core::Savable<OptionData> {
public:
    static constexpr std::string_view TypeName = "Data.OptionData";
    static constexpr std::string_view SaveId = "OptionSaveData";

    OptionData() = default;
    OptionData(OptionData&&) = default;
    OptionData& operator=(OptionData&&) = default;

    // Stored.
    engine::rx::ReactiveProperty<float> bgmVolume{0.f};
    engine::rx::ReactiveProperty<float> sfxVolume{0.f};
    // Absent until loading chooses it from the device language.
    std::optional<engine::rx::ReactiveProperty<Localization::Languages>> language;

    template <class V>
    void VisitFields(V& v) {
        v("bgmVolume", bgmVolume);
        v("sfxVolume", sfxVolume);
        v("language", language);
    }

    // New game: both volumes 1, no language yet.
    void Init() override;
    // Applies the volumes to the sound manager, picks the language when absent and publishes it again.
    void OnLoaded() override;

    static Localization::Languages GetInitialLanguages();
    static Localization::Languages LanguageFor(engine::SystemLanguage systemLanguage);

    // Set once every record has been loaded.
    void SetLoaded() { _isLoaded = true; }
    bool IsLoaded() const { return _isLoaded; }

private:
    bool _isLoaded = false;
    std::vector<engine::rx::Subscription> _subscriptions;
};

}  // namespace Data
