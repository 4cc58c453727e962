/*
 * Answers which text, sprite or font belongs to the current language and tells subscribers when
 * that language changes. Awake loads the table; lookups then combine it with CurrentLanguage. The
 * language lives in the option record, which may load later than the first subscribers arrive, so
 * Subscribe calls an action at once with the stored language and parks it until Update or a later
 * Subscribe finds the record ready. A language set for the run overrides the stored one and is
 * written into the record at that same moment.
 */
#include "core/Localize.h"

#include <algorithm>
#include <cctype>

#include "core/Logger.h"
#include "core/boot/GameManager.h"
#include "core/data/OptionData.h"
#include "core/data/StaticData.h"
#include "platform/device/Application.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/Resources.h"

namespace Localization {

namespace {
constexpr const char* kLanguagePref = "CurrentLanguage";

// all_of is true for an empty range, so an empty key counts as blank too. The unsigned char
// parameter matters because isspace is undefined for negative values, which UTF-8 bytes can be
// where char is signed.
bool IsBlank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
std::string ImageKeyName(ImageLocalizeInfo::ImageKey key) {
    return key == ImageLocalizeInfo::ImageKey::Logo ? "Logo" : std::to_string(static_cast<int>(key));
}
}  // namespace

Localize::Localize() {
    using F = engine::FontFamily;
    languageFontAssets = {
        {Languages::English, F::Sans},
        {Languages::Korean, F::CjkKorean},
        {Languages::Japanese, F::CjkJapanese},
        {Languages::Spanish, F::Sans},
        {Languages::Chinese_CN, F::CjkSimplifiedChinese},
        {Languages::Chinese_TW, F::CjkTraditionalChinese},
        {Languages::French, F::Sans},
        {Languages::German, F::Sans},
        {Languages::Vietnamese, F::Sans},
        {Languages::Indonesian, F::Sans},
        {Languages::Filipino, F::Sans},
        {Languages::Arabic, F::Arabic},
    };
}

void Localize::Awake() {
    Singleton<Localize>::Awake();
    // The base Awake can leave this component destroyed; it must then not load a table.
    if (IsDestroyed()) return;
    if (!localizationDataSO) {
        localizationDataSO = std::make_shared<LocalizationDataSO>();
        auto path = engine::Resources::FullPath(localizationDataSO->resourcePath);
        try {
            if (!path)
                throw Data::TableLoadError("Data table Localization: \"" + localizationDataSO->resourcePath +
                                           "\" was not found in the assets folder");
            localizationDataSO->LoadFromFile(path->string());
        } catch (const std::exception& e) {
            // A failed load is logged, not passed on. The table object stays set but its
            // dictionary has no entries, so GetValue answers with empty strings rather than the
            // missing-key text.
            CustomLogger::Logger::LogError(e.what());
        }
    }
    // Built here rather than at Start so the texts of the scene that creates the service read it.
    localizationDataSO->ListDataToDict();
}

void Localize::Start() {
    if (localizationDataSO) localizationDataSO->ListDataToDict();
}

void Localize::Update() {
    // Retried each frame while something waits; FlushPending does nothing until the option record
    // is ready. The second condition lets a run language reach the record even when nobody
    // subscribed.
    if (!_pending.empty() || (s_runLanguage && !s_runLanguageApplied)) FlushPending();
}

bool Localize::DictionaryReady() const {
    return localizationDataSO && !localizationDataSO->dataDic.empty();
}

Languages Localize::CurrentLanguage() const {
    // The run's language holds from the first frame, before the option record takes it over.
    if (s_runLanguage && !s_runLanguageApplied) return *s_runLanguage;
    const auto& option = Data::StaticData::Option();
    return option.language ? option.language->Value() : GetStoredLanguage();
}

// Three kinds of failure give different results: an empty string while no table is ready,
// missingKey for a blank or unknown key, and missingTranslation when the language has no column.
// An empty cell comes back as an empty string.
std::string Localize::GetValue(std::string_view key) const {
    if (!localizationDataSO) {
        CustomLogger::Logger::LogError("LocalizationDataSO is null");
        return {};
    }
    if (!DictionaryReady()) {
        if (_isDownloaded)
            CustomLogger::Logger::LogError("downloaded the sheet, but the localization data is null");
        return {};
    }
    if (IsBlank(key)) {
        CustomLogger::Logger::LogError("localization key is null");
        return localizationDataSO->missingKey;
    }
    auto it = localizationDataSO->dataDic.find(std::string(key));
    if (it == localizationDataSO->dataDic.end()) return localizationDataSO->missingKey;
    const std::string* text = it->second.Text(CurrentLanguage());
    return text ? *text : localizationDataSO->missingTranslation;
}

// `value` is overwritten even when the result is false, and then holds the empty string or the
// placeholder text. Success is judged by comparing texts, so a real translation identical to a
// placeholder also counts as missing.
bool Localize::TryGetValue(std::string_view key, std::string& value) const {
    value = GetValue(key);
    if (value.empty()) return false;
    if (localizationDataSO &&
        (value == localizationDataSO->missingKey || value == localizationDataSO->missingTranslation))
        return false;
    return true;
}

std::shared_ptr<engine::Sprite> Localize::GetSprite(ImageKey key) const {
    // find is used instead of operator[], which would insert an empty entry and is not available
    // in a const method.
    auto it = imageDict.find(key);
    if (it == imageDict.end()) {
        CustomLogger::Logger::LogError("key: " + ImageKeyName(key) + " is not exist");
        return nullptr;
    }
    const Languages language = CurrentLanguage();
    auto sprite = it->second.find(language);
    if (sprite == it->second.end()) {
        std::string name(LanguageName(language));
        if (name.empty()) name = std::to_string(static_cast<int>(language));
        CustomLogger::Logger::LogError("key: " + ImageKeyName(key) + ", language: " + name + " is not exist");
        return nullptr;
    }
    return sprite->second;
}

std::optional<engine::FontFamily> Localize::GetCurrentFontAsset() const {
    const Languages language = CurrentLanguage();
    auto it = languageFontAssets.find(language);
    if (it == languageFontAssets.end()) {
        std::string name(LanguageName(language));
        if (name.empty()) name = std::to_string(static_cast<int>(language));
        CustomLogger::Logger::LogError("Font Asset for language: " + name + " is not exist");
        return std::nullopt;
    }
    return it->second;
}

// Both parts are needed: SubscribeToOption and FlushPending dereference option.language without
// checking it again.
bool Localize::OptionReady() const {
    const auto& option = Data::StaticData::Option();
    return option.IsLoaded() && option.language.has_value();
}

void Localize::Subscribe(LanguageAction action, engine::Component* owner) {
    if (!action) return;
    action(GetStoredLanguage());
    // The action just ran and may have destroyed its owner; nothing is registered then.
    if (owner && owner->IsDestroyed()) return;
    // The last member records that an owner was given, so an owner that disappears while waiting
    // can be told apart from a subscription that never had one.
    Pending pending{std::move(action), engine::Ref<engine::Component>(owner), owner != nullptr};
    if (OptionReady()) {
        // Earlier waiters go first, and a waiting run language is written to the record before
        // this action is attached to it.
        FlushPending();
        SubscribeToOption(std::move(pending));
    } else {
        _pending.push_back(std::move(pending));
    }
}

void Localize::SubscribeToOption(Pending pending) {
    // The owner went away while the action waited, so the action is dropped; it may capture that
    // owner.
    if (pending.owned && !pending.owner) return;
    LanguageAction action = std::move(pending.action);
    auto sub = Data::StaticData::Option().language->Subscribe([action](const Languages& l) { action(l); });
    // With an owner the subscription is tied to that component; without one this service keeps it
    // in _subscriptions.
    if (pending.owned)
        sub.AddTo(*pending.owner.Get());
    else
        _subscriptions.push_back(std::move(sub));
}

void Localize::FlushPending() {
    if (!OptionReady()) return;
    if (s_runLanguage && !s_runLanguageApplied) {
        // Set before SetValue because notified actions may call back into this class:
        // CurrentLanguage must then read the record, and a nested FlushPending must not apply the
        // language again.
        s_runLanguageApplied = true;
        Data::StaticData::Option().language->SetValue(*s_runLanguage);
    }
    // An action may subscribe again; those go straight through since the record is ready.
    std::vector<Pending> pending = std::move(_pending);
    // A moved-from vector has unspecified content, so it is emptied explicitly. Looping over the
    // local list keeps the iteration valid if an action adds to _pending.
    _pending.clear();
    for (Pending& p : pending) SubscribeToOption(std::move(p));
}

// The order is run language, saved preference, device language. With neither of the first two, an
// English device yields Korean, while a device mapped to French yields French.
Languages Localize::GetStoredLanguage() {
    if (s_runLanguage) return *s_runLanguage;
    if (engine::PlayerPrefs::HasKey(kLanguagePref))
        return static_cast<Languages>(engine::PlayerPrefs::GetInt(kLanguagePref));
    const Languages device = Data::OptionData::LanguageFor(engine::Application::SystemLanguage());
    return device == Languages::English ? Languages::Korean : device;
}

// Changes the record, which notifies subscribers, and also saves the preference that
// GetStoredLanguage reads before the option record is available.
void Localize::SetCurrentLanguage(Languages language) {
    auto& option = Data::StaticData::Option();
    if (option.language)
        option.language->SetValue(language);
    else
        option.language.emplace(language);
    engine::PlayerPrefs::SetInt(kLanguagePref, static_cast<int>(language));
    engine::PlayerPrefs::Save();
}

// Unlike SetCurrentLanguage, this notifies even when the value is unchanged and leaves the saved
// preference alone.
void Localize::NotifyLanguageChanged(Languages language) {
    auto& option = Data::StaticData::Option();
    if (option.language)
        option.language->SetValueAndForceNotify(language);
    else
        option.language.emplace(language);
}

// Clearing the applied flag makes the next flush write the new language into the record. Passing
// nullopt ends the override but does not put back the record's earlier language.
void Localize::SetRunLanguage(std::optional<Languages> language) {
    s_runLanguage = language;
    s_runLanguageApplied = false;
}

std::optional<Languages> Localize::RunLanguage() {
    return s_runLanguage;
}

void Localize::SetSpreadsheetReader(std::shared_ptr<Data::ISpreadsheetReader> reader) {
    _reader = std::move(reader);
}

bool Localize::DownloadSwitchOn() const {
    GameManager* gm = GameManager::Instance();
    return gm && gm->UseSpreadsheetUpdater() && _reader && localizationDataSO;
}

std::shared_ptr<CustomizableAsyncOperation> Localize::GetAsyncOperation() {
    // With the download off, callers get an already completed operation and have nothing to wait
    // for.
    if (DownloadSwitchOn()) return localizationDataSO->GetAsyncOperation();
    return CustomizableAsyncOperation::Completed();
}

void Localize::StartProcess() {
    if (!DownloadSwitchOn()) {
        GameManager* gm = GameManager::Instance();
        if (gm && gm->UseSpreadsheetUpdater())
            CustomLogger::Logger::LogWarning(
                "Localize: the spreadsheet download is on but no reader is set; using the shipped table");
        return;
    }
    // The old listeners are removed before the members are reassigned, since those members are the
    // only handles to them here. Otherwise a second StartProcess would leave the earlier pair
    // attached.
    localizationDataSO->OnDownloadedRemoveListener(_onDownloaded);
    localizationDataSO->OnDownloadFailedRemoveListener(_onDownloadFailed);
    _onDownloaded = LocalizationDataSO::Listener([this](const std::string&) { _isDownloaded = true; });
    _onDownloadFailed = LocalizationDataSO::Listener(
        [](const std::string& response) { CustomLogger::Logger::LogError(response); });
    localizationDataSO->OnDownloadedAddListener(_onDownloaded);
    localizationDataSO->OnDownloadFailedAddListener(_onDownloadFailed);
    // Listeners and reader are in place before the start, so a result that arrives immediately is
    // still heard.
    localizationDataSO->SetSpreadsheetReader(_reader);
    localizationDataSO->StartProcess();
}

}  // namespace Localization
