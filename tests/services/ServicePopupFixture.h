/*
 * Gives popup tests a base class in which a headless engine is already running and the popup
 * manager is ready. SetUp first redirects process-wide state (settings, data path, environment,
 * static data), then builds the engine, fills in the options and registers the services. TearDown
 * removes the engine and then puts the settings and the path back. No player is signed in by
 * SetUp: a test that needs one calls SignIn. Input goes through TestInput, and the Shown helpers
 * read back what the manager has on screen.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/Services.h"
#include "core/boot/UserPermissionManager.h"
#include "core/data/OptionData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "core/localization/FontManager.h"
#include "platform/device/Application.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/device/Settings.h"
#include "platform/engine/GameObject.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/sdk/ZyvoPlatform.h"
#include "platform/ui/Text.h"
#include "services/CloudStoreService.h"
#include "services/ServicePopups.h"
#include "services/ZyvoManager.h"
#include "support/ScopedEnv.h"
#include "support/TestEngine.h"
#include "support/TestInput.h"
#include "ui/PopupManager.h"
#include "ui/PopupYesNo.h"
#include "ui/Register.h"
#include "ui/Toast.h"

namespace testing_support {

// A game with the popup service, the settings and bug-report popups of this layer, the options loaded in
// English, a signed-in player on the platform stand-in and saves written to a temporary data folder.
class ServicePopupFixture : public ::testing::Test {
protected:
    static constexpr const char* kSavePassword = "service-popup-test";

    void SetUp() override {
        // Both values are copied before the first change, because TearDown hands them back to the
        // next test.
        savedSettings_ = engine::Settings::All();
        savedDataPath_ = engine::Application::PersistentDataPath();
        data_ = dir_.Path() / "data";
        std::filesystem::create_directories(data_);
        engine::Application::SetPersistentDataPath(data_.string());
        env_.Set(SaveNLoadManager::PasswordVariable, kSavePassword);
        env_.Set(engine::sdk::ZyvoPlatform::DatabaseEnv, (dir_.Path() / "platform.sqlite").string().c_str());
        engine::Settings::SetForTests(nlohmann::json::object());
        engine::Application::SetPlaying(true);
        engine::PlayerPrefs::DeleteAll();
        Localization::Localize::SetRunLanguage(std::nullopt);
        Data::StaticData::RecreateAllForTests();
        engine_ = std::make_unique<TestEngine>(std::make_unique<engine::HeadlessRenderer>(540, 960));
        // Waiting for outstanding platform work before each frame keeps frame limits, such as the
        // one in SignIn, independent of worker timing.
        engine_->BeforeEachFrame([] { engine::sdk::ZyvoPlatform::DrainAll(); });
        input_ = std::make_unique<TestInput>(*engine_);
        auto& option = Data::StaticData::Option();
        // The language has to hold a value before code reaches through it with language->, as the
        // screenshot test does.
        option.language.emplace(Localization::Languages::English);
        option.SetLoaded();
        Localization::FontManager::Instance()->Initialize();
        ui::Register();
        core::Services::Register<ui::IServicePopups>(&popups_);
        core::Services::Register<core::ICloudStore>(&cloud_);
        manager_ = PopupManager::Instance();
        engine_->RunFrames(1);
    }
    void TearDown() override {
        // TestInput was built from *engine_, so it goes first.
        input_.reset();
        engine_.reset();
        // The flag is static, so a value set by one test would otherwise carry over into the next.
        SaveNLoadManager::IsBlockLocalSave = false;
        Data::StaticData::RecreateAllForTests();
        engine::Settings::SetForTests(savedSettings_);
        engine::Application::SetPersistentDataPath(savedDataPath_);
        engine::Application::ResetQuit();
    }

    // The operation is fetched before the start and polled for at most 20 frames. Running out of
    // frames records a failure but still returns the manager, so the test body goes on.
    ZyvoManager* SignIn() {
        ZyvoManager* zyvo = ZyvoManager::Instance();
        auto op = zyvo->GetAsyncOperation();
        zyvo->StartProcess();
        EXPECT_TRUE(engine_->RunUntil([&] { return op->IsDone(); }, 20));
        return zyvo;
    }
    void SetGrade(UserPermission::PermissionGrade grade) {
        UserPermission::UserPermissionManager::Instance()->SetPermissionGrade(grade);
    }

    // The shared confirm popup's message while it shows, else empty.
    std::string ShownMessage() const {
        PopupYesNo* yesNo = manager_->YesNoInstance();
        if (!yesNo || !yesNo->IsShown() || !yesNo->MessageText) return "";
        return yesNo->MessageText->GetText();
    }
    // The text of the toast on screen, else empty.
    std::string ShownToast() const {
        // A toast counts while its object is active in the hierarchy; one that the manager still
        // holds but that is inactive gives an empty string.
        Toast* toast = manager_->CurrentToast();
        return toast && toast->GetGameObject()->ActiveInHierarchy() ? std::string(toast->Message)
                                                                    : std::string();
    }
    static std::string L(const char* key) { return Localization::Extend::ToLocalize(key); }
    void Tap(engine::Component* c) { input_->Tap(TestInput::CenterOf(c->GetGameObject())); }
    void Tap(engine::GameObject* g) { input_->Tap(TestInput::CenterOf(g)); }

    // Declared first and therefore destroyed last, so the folder outlives the members that work
    // with files in it.
    TempDir dir_;
    std::filesystem::path data_;
    ScopedEnv env_;
    std::unique_ptr<TestEngine> engine_;
    std::unique_ptr<TestInput> input_;
    PopupManager* manager_ = nullptr;
    services::ServicePopups popups_;
    services::CloudStoreService cloud_;
    nlohmann::json savedSettings_;
    std::string savedDataPath_;
};

}  // namespace testing_support
