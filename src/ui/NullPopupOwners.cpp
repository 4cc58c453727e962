/*
 * Supplies the fallback objects behind the popup and island interfaces, for use until a real owner
 * registers. Openers go through ComingSoon, which logs the interface and method names and shows
 * the player a toast, so a tap still gets an answer. Openers that return a popup return null, and
 * the slots and settings passed in are left untouched.
 */
#include "core/Services.h"
#include "ui/IIsland.h"
#include "ui/IMiniGamePopups.h"
#include "ui/IProgressionPopups.h"
#include "ui/IServicePopups.h"
#include "ui/PopupManager.h"

namespace ui {

namespace {
// An opener of an owner that has not registered: logged once, and the coming-soon toast.
void ComingSoon(std::string_view owner, std::string_view opener) {
    // Both names are plain strings typed at each call, so a renamed method needs its string
    // changed as well.
    core::Services::LogMissing(owner, opener);
    PopupManager::ShowComingSoon();
}
}  // namespace

// ---- platform services ----

IServicePopups& IServicePopups::Null() {
    // Built at the first call and shared by later ones; the reference stays valid until the
    // program's static objects are destroyed.
    static NullServicePopups null;
    return null;
}
void NullServicePopups::ShowOption(PopupSlot&) {
    ComingSoon("IServicePopups", "ShowOption");
}
void NullServicePopups::ShowBugReport(PopupSlot&) {
    ComingSoon("IServicePopups", "ShowBugReport");
}
// The setting is ignored, so nothing in it is read or kept.
void NullServicePopups::ShowScreenShot(PopupSlot&, const Setting&) {
    ComingSoon("IServicePopups", "ShowScreenShot");
}

// ---- rewards and progression ----

IProgressionPopups& IProgressionPopups::Null() {
    static NullProgressionPopups null;
    return null;
}
void NullProgressionPopups::ShowCharInfo(PopupSlot&, CharInfoTabPage) {
    ComingSoon("IProgressionPopups", "ShowCharInfo");
}
UIPopup* NullProgressionPopups::ShowOfflineReward(PopupSlot&, const Setting&) {
    ComingSoon("IProgressionPopups", "ShowOfflineReward");
    // No popup was made, so a caller that wants to wait for it or set it up must test for null
    // first.
    return nullptr;
}
// The level and its rewards are only display input here: this fallback grants nothing.
UIPopup* NullProgressionPopups::ShowLevelUpEvent(PopupSlot&, int, const Data::LevelRewards&) {
    ComingSoon("IProgressionPopups", "ShowLevelUpEvent");
    return nullptr;
}
void NullProgressionPopups::ShowPlayerLevel(PopupSlot&) {
    ComingSoon("IProgressionPopups", "ShowPlayerLevel");
}
void NullProgressionPopups::ShowDailyMission(PopupSlot&) {
    ComingSoon("IProgressionPopups", "ShowDailyMission");
}
void NullProgressionPopups::ShowCharCollection(PopupSlot&) {
    ComingSoon("IProgressionPopups", "ShowCharCollection");
}
UIPopup* NullProgressionPopups::ShowAttendanceCheck(PopupSlot&) {
    ComingSoon("IProgressionPopups", "ShowAttendanceCheck");
    return nullptr;
}
// The food names and amounts are dropped without being compared or read.
void NullProgressionPopups::ShowGetFoodEvent(PopupSlot&, const std::vector<std::string>&,
                                             const std::vector<int>&) {
    ComingSoon("IProgressionPopups", "ShowGetFoodEvent");
}
void NullProgressionPopups::ShowGemInducingPurchase(PopupSlot&, const GemInducingPurchase&) {
    ComingSoon("IProgressionPopups", "ShowGemInducingPurchase");
}

// ---- mini games ----

IMiniGamePopups& IMiniGamePopups::Null() {
    // Each interface has its own static object, so the fallbacks share no state with one another.
    static NullMiniGamePopups null;
    return null;
}
void NullMiniGamePopups::ShowMiniGames(PopupSlot&) {
    ComingSoon("IMiniGamePopups", "ShowMiniGames");
}
void NullMiniGamePopups::ShowGame(PopupSlot&) {
    ComingSoon("IMiniGamePopups", "ShowGame");
}
void NullMiniGamePopups::ShowMatchingGame(PopupSlot&) {
    ComingSoon("IMiniGamePopups", "ShowMatchingGame");
}
void NullMiniGamePopups::ShowPairingCards(PopupSlot&) {
    ComingSoon("IMiniGamePopups", "ShowPairingCards");
}
void NullMiniGamePopups::ShowFootballGame(PopupSlot&) {
    ComingSoon("IMiniGamePopups", "ShowFootballGame");
}
void NullMiniGamePopups::ShowAvoidPoops(PopupSlot&) {
    ComingSoon("IMiniGamePopups", "ShowAvoidPoops");
}
// Null here means that no popup opened; it says nothing about whether the game may be played.
UIPopup* NullMiniGamePopups::ShowUnablePlay(PopupSlot&, const Setting&) {
    ComingSoon("IMiniGamePopups", "ShowUnablePlay");
    return nullptr;
}
UIPopup* NullMiniGamePopups::ShowMiniGameReward(PopupSlot&, const Setting&) {
    ComingSoon("IMiniGamePopups", "ShowMiniGameReward");
    return nullptr;
}

// ---- the island ----

IIsland& IIsland::Null() {
    static NullIsland null;
    return null;
}
// This is a question and not an opener, so it logs without the toast. Answering false tells
// callers there is no island scene to go to.
bool NullIsland::HasIslandScene() {
    core::Services::LogMissing("IIsland", "HasIslandScene");
    return false;
}
// The callback is dropped and not run, so no step that depends on it will follow from this call.
void NullIsland::ShowSpot(PopupSlot&, CollectiblesLand::Scripts::Item::CollectiblesLevel*,
                          std::function<void()>) {
    ComingSoon("IIsland", "ShowSpot");
}
void NullIsland::ShowOpenItem(PopupSlot&) {
    ComingSoon("IIsland", "ShowOpenItem");
}
void NullIsland::ShowOpenItemList(PopupSlot&,
                                  const std::vector<CollectiblesLand::Scripts::Item::CollectiblesItem*>&) {
    ComingSoon("IIsland", "ShowOpenItemList");
}

}  // namespace ui
