/*
 * Lets callers run without the real services by giving these interfaces an inert implementation.
 * Every override first logs its interface and method name through Services::LogMissing, then
 * returns a neutral answer such as false, null, an empty list or a failed result. The objects hold
 * no state, so sharing one per interface is enough, and the task-returning calls finish without
 * waiting for anything.
 */
#include "core/Services.h"
#include "core/services/IAds.h"
#include "core/services/ICloudStore.h"
#include "core/services/IDebugConsole.h"
#include "core/services/IMainUi.h"
#include "core/services/IPopupOpeners.h"
#include "core/services/IPopupRelay.h"
#include "core/services/IRewards.h"
#include "core/services/IRoomDecorator.h"
#include "core/services/ITutorial.h"

namespace core {

// ---- main UI ----

IMainUi& IMainUi::Null() {
    // The static is built on the first call and lives until the program exits, so the returned
    // reference stays valid; the other Null functions work the same way.
    static NullMainUi null;
    return null;
}
void NullMainUi::SetUIVisibility(bool) {
    Services::LogMissing("IMainUi", "SetUIVisibility");
}
engine::Task<> NullMainUi::LoadingCloudIn() {
    Services::LogMissing("IMainUi", "LoadingCloudIn");
    // With nothing to await, co_return is what makes this a coroutine, so a caller awaiting the
    // cloud cover simply goes on.
    co_return;
}
engine::Task<> NullMainUi::LoadingCloudOut() {
    Services::LogMissing("IMainUi", "LoadingCloudOut");
    co_return;
}
void NullMainUi::PlayMoneyEffectInCanvas(glm::vec2, int, engine::GameObject*, Data::MoneyType) {
    Services::LogMissing("IMainUi", "PlayMoneyEffectInCanvas");
}
engine::Camera* NullMainUi::MainCamera() {
    Services::LogMissing("IMainUi", "MainCamera");
    return nullptr;
}
bool NullMainUi::IsEvolutionViewOpened() {
    Services::LogMissing("IMainUi", "IsEvolutionViewOpened");
    return false;
}

// ---- popups ----

IPopupOpeners& IPopupOpeners::Null() {
    static NullPopupOpeners null;
    return null;
}
void NullPopupOpeners::ShowYesNo(const std::string&, std::function<void()>) {
    Services::LogMissing("IPopupOpeners", "ShowYesNo");
}

IPopupRelay& IPopupRelay::Null() {
    static NullPopupRelay null;
    return null;
}
// The completion callback is dropped along with the list, so a caller can't rely on it to continue
// its flow here.
void NullPopupRelay::ShowRelayPopup(std::vector<Entry>, std::function<void()>) {
    Services::LogMissing("IPopupRelay", "ShowRelayPopup");
}

// ---- tutorial ----

ITutorial& ITutorial::Null() {
    static NullTutorial null;
    return null;
}
bool NullTutorial::IsComplete(TBTutorial::Scripts::TutorialType) {
    Services::LogMissing("ITutorial", "IsComplete");
    return false;
}
void NullTutorial::StartTutorial(TBTutorial::Scripts::TutorialType) {
    Services::LogMissing("ITutorial", "StartTutorial");
}

// ---- cloud store ----

ICloudStore& ICloudStore::Null() {
    static NullCloudStore null;
    return null;
}
// Builds the failure shared by the four cloud calls below; fields not set here keep the defaults
// of ResultAPI.
zyvo::ResultAPI NullCloudStore::NotAvailable() {
    zyvo::ResultAPI result;
    result.codeName = "NotAvailable";
    result.message = "the cloud data store is not available";
    return result;
}
std::int64_t NullCloudStore::GetPlayerID() {
    Services::LogMissing("ICloudStore", "GetPlayerID");
    return -1;
}
engine::Task<std::optional<zyvo::ResultAPI>> NullCloudStore::SetGameData(std::map<std::string, std::string>) {
    Services::LogMissing("ICloudStore", "SetGameData");
    // The optional is filled with a failure rather than left empty, so the caller gets a reason.
    co_return NotAvailable();
}
engine::Task<CloudValueReply> NullCloudStore::GetMyGameData(std::string) {
    Services::LogMissing("ICloudStore", "GetMyGameData");
    // The value is nullopt rather than an empty text, which keeps "no answer" apart from an empty
    // document.
    co_return CloudValueReply{NotAvailable(), std::nullopt};
}
engine::Task<CloudMapReply> NullCloudStore::GetAllMyGameData() {
    Services::LogMissing("ICloudStore", "GetAllMyGameData");
    co_return CloudMapReply{NotAvailable(), std::nullopt};
}
engine::Task<CloudValueReply> NullCloudStore::GetUserData(std::string, std::int64_t) {
    Services::LogMissing("ICloudStore", "GetUserData");
    co_return CloudValueReply{NotAvailable(), std::nullopt};
}

// ---- rewards ----

IRewards& IRewards::Null() {
    static NullRewards null;
    return null;
}
std::vector<Data::LevelRewardItem> NullRewards::CreateLevelRewards(const std::string&) {
    Services::LogMissing("IRewards", "CreateLevelRewards");
    return {};
}
void NullRewards::Grant(const Data::LevelRewardItem&, int) {
    Services::LogMissing("IRewards", "Grant");
}

// ---- room decorator ----

IRoomDecorator& IRoomDecorator::Null() {
    static NullRoomDecorator null;
    return null;
}
bool NullRoomDecorator::IsDecorateMode() {
    Services::LogMissing("IRoomDecorator", "IsDecorateMode");
    return false;
}

// ---- debug console ----

IDebugConsole& IDebugConsole::Null() {
    static NullDebugConsole null;
    return null;
}
void NullDebugConsole::SetVisible(bool) {
    Services::LogMissing("IDebugConsole", "SetVisible");
}

}  // namespace core

// ---- ads ----

namespace core {

IAds& IAds::Null() {
    static NullAds null;
    return null;
}
engine::Task<bool> NullAds::ShowAd(AdPlacement) {
    Services::LogMissing("IAds", "ShowAd");
    // False means no reward, so a caller that pays out on this result grants nothing.
    co_return false;
}
void NullAds::SetAutoBannerControlEnabled(bool) {
    Services::LogMissing("IAds", "SetAutoBannerControlEnabled");
}

}  // namespace core
