#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "core/boot/IAsyncInit.h"
#include "core/data/tables/ISpreadsheetReader.h"
#include "core/localization/ImageKey.h"
#include "core/localization/Languages.h"
#include "core/localization/LocalizationDataSO.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/rx/Subscription.h"
#include "platform/render/FontFamily.h"

namespace Localization {

// Boot step 1 and the text service: the text table, the images and the face of each language. The
// current language is the option record's; subscribers hear of every change of it.
class Localize : public Singleton<Localize>, public Load::IAsyncInit {
public:
    static constexpr std::string_view TypeName = "Localization.Localize";
    using ImageKey = ImageLocalizeInfo::ImageKey;
    using LanguageAction = std::function<void(Languages)>;

    Localize();

    // The text table; the shipped one is read when the service is created without one.
    std::shared_ptr<LocalizationDataSO> localizationDataSO;
    std::map<ImageKey, std::map<Languages, std::shared_ptr<engine::Sprite>>> imageDict;
    // Latin scripts (Vietnamese too) in Noto Sans, the CJK languages in their own CJK face, Arabic in
    // Noto Sans Arabic.
    std::map<Languages, engine::FontFamily> languageFontAssets;

    Languages CurrentLanguage() const;

    // The text of `key` in the current language: the empty text without a usable table, the
    // table's missingKey text for an unknown or blank key, its missingTranslation text for a
    // language outside the twelve. An empty cell is the empty text; no other language stands in.
    std::string GetValue(std::string_view key) const;
    // False when the text is empty or one of the two missing texts.
    bool TryGetValue(std::string_view key, std::string& value) const;
    std::shared_ptr<engine::Sprite> GetSprite(ImageKey key) const;
    std::optional<engine::FontFamily> GetCurrentFontAsset() const;

    // Calls `action` at once with the stored language, then, once the option record is loaded, with
    // the current language and on every change. With an owner the subscription ends when the owner
    // is destroyed; without one it lasts for the run.
    void Subscribe(LanguageAction action, engine::Component* owner = nullptr);

    // The "CurrentLanguage" preference, else the device language (Korean for any other one).
    static Languages GetStoredLanguage();
    // Sets the option record's language and writes the "CurrentLanguage" preference at once.
    void SetCurrentLanguage(Languages language);
    // Sets the option record's language and notifies even when it did not change.
    void NotifyLanguageChanged(Languages language);

    // The language a run was started with (the command line): it is what GetStoredLanguage answers,
    // and it replaces the loaded option record's language once, when that record is loaded.
    static void SetRunLanguage(std::optional<Languages> language);
    static std::optional<Languages> RunLanguage();

    // The reader of the development download; without one the shipped table is used.
    void SetSpreadsheetReader(std::shared_ptr<Data::ISpreadsheetReader> reader);
    bool IsDownloaded() const { return _isDownloaded; }

    std::shared_ptr<CustomizableAsyncOperation> GetAsyncOperation() override;
    void StartProcess() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    struct Pending {
        LanguageAction action;
        engine::Ref<engine::Component> owner;
        bool owned = false;
    };
    bool DownloadSwitchOn() const;
    bool OptionReady() const;
    void SubscribeToOption(Pending pending);
    void FlushPending();
    bool DictionaryReady() const;

    bool _isDownloaded = false;
    std::shared_ptr<Data::ISpreadsheetReader> _reader;
    std::vector<Pending> _pending;
    std::vector<engine::rx::Subscription> _subscriptions;
    LocalizationDataSO::Listener _onDownloaded;
    LocalizationDataSO::Listener _onDownloadFailed;
    static inline std::optional<Languages> s_runLanguage;
    static inline bool s_runLanguageApplied = false;
};

}  // namespace Localization
