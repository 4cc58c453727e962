/*
 * Fakes for three popup-owning services, so that UI code can be tested without the real popups.
 * Each registers itself under its interface when constructed and unregisters when destroyed; a
 * test just declares one, and it must outlive the code that looks it up. Openers append their
 * method name to `opened` in call order, and tests read that list. Where a popup is wanted, a
 * plain one is obtained through the slot's GetOrCreate and shown; the other openers leave the slot
 * alone and return null if they return anything.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/Services.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/IIsland.h"
#include "ui/IMiniGamePopups.h"
#include "ui/IProgressionPopups.h"
#include "ui/PopupSlot.h"
#include "ui/UIPopup.h"
#include "ui/UnablePlaySetting.h"

namespace ui_test {

// A plain popup made under a slot's layer, as an owner's popups are.
inline UIPopup* BuildPlainPopup(engine::GameObject* layer, const std::string& name) {
    auto* go = engine::GameObject::Create(name, layer);
    go->AddComponent<engine::RectTransform>();
    // Switched off before UIPopup is added, so the component joins an inactive object and nothing
    // is visible until an opener calls Show.
    go->SetActive(false);
    return go->AddComponent<UIPopup>();
}

// The mini-games layer, registered while it lives: each opener is noted by name and shows a plain popup
// in its slot; the unable-play popup keeps its retry.
class FakeMiniGamePopups : public ui::IMiniGamePopups {
public:
    FakeMiniGamePopups() { core::Services::Register<ui::IMiniGamePopups>(this); }
    ~FakeMiniGamePopups() override { core::Services::Unregister<ui::IMiniGamePopups>(this); }
    // Registration goes by address. A copy would not be registered itself, yet its destructor
    // would still call Unregister.
    FakeMiniGamePopups(const FakeMiniGamePopups&) = delete;
    FakeMiniGamePopups& operator=(const FakeMiniGamePopups&) = delete;

    std::vector<std::string> opened;
    // Taken from the latest UnablePlaySetting, so a test can run it in place of the player. Empty
    // until such a setting has come in.
    std::function<void()> retry;

    void ShowMiniGames(PopupSlot& slot) override { Open(slot, "ShowMiniGames"); }
    void ShowGame(PopupSlot& slot) override { Open(slot, "ShowGame"); }
    void ShowMatchingGame(PopupSlot& slot) override { Open(slot, "ShowMatchingGame"); }
    void ShowPairingCards(PopupSlot& slot) override { Open(slot, "ShowPairingCards"); }
    void ShowFootballGame(PopupSlot& slot) override { Open(slot, "ShowFootballGame"); }
    void ShowAvoidPoops(PopupSlot& slot) override { Open(slot, "ShowAvoidPoops"); }
    UIPopup* ShowUnablePlay(PopupSlot& slot, const Setting& setting) override {
        // The setting arrives as its base type. One of another type leaves the retry of an earlier
        // call in place, and the popup still opens.
        if (auto* unable = dynamic_cast<const UnablePlaySetting*>(&setting))
            retry = unable->OnSleepTimeSkipped;
        return Open(slot, "ShowUnablePlay");
    }
    UIPopup* ShowMiniGameReward(PopupSlot& slot, const Setting&) override {
        return Open(slot, "ShowMiniGameReward");
    }

private:
    // The name is used twice, as the log entry and as the name of the popup's object. It is logged
    // before the slot is asked, so the call counts even if the slot yields no popup.
    UIPopup* Open(PopupSlot& slot, const std::string& name) {
        opened.push_back(name);
        // The builder holds the name by reference, so it may run only inside this GetOrCreate call
        // and not later.
        UIPopup* popup =
            slot.GetOrCreate([&name](engine::GameObject* layer) { return BuildPlainPopup(layer, name); });
        if (popup) popup->Show();
        return popup;
    }
};

// The progression layer as far as the level-up popup: shown in its slot, everything else only noted.
class FakeProgressionPopups : public ui::IProgressionPopups {
public:
    FakeProgressionPopups() { core::Services::Register<ui::IProgressionPopups>(this); }
    ~FakeProgressionPopups() override { core::Services::Unregister<ui::IProgressionPopups>(this); }
    FakeProgressionPopups(const FakeProgressionPopups&) = delete;
    FakeProgressionPopups& operator=(const FakeProgressionPopups&) = delete;

    std::vector<std::string> opened;

    // The number and the rewards are dropped: a test can tell that the popup opened, but not what
    // it was given.
    UIPopup* ShowLevelUpEvent(PopupSlot& slot, int, const Data::LevelRewards&) override {
        opened.push_back("ShowLevelUpEvent");
        UIPopup* popup =
            slot.GetOrCreate([](engine::GameObject* layer) { return BuildPlainPopup(layer, "LevelUp"); });
        if (popup) popup->Show();
        return popup;
    }
    void ShowCharInfo(PopupSlot&, ui::CharInfoTabPage) override { opened.push_back("ShowCharInfo"); }
    // The slot stays as it was and the caller gets null, the same as from ShowAttendanceCheck.
    UIPopup* ShowOfflineReward(PopupSlot&, const Setting&) override {
        opened.push_back("ShowOfflineReward");
        return nullptr;
    }
    void ShowPlayerLevel(PopupSlot&) override { opened.push_back("ShowPlayerLevel"); }
    void ShowDailyMission(PopupSlot&) override { opened.push_back("ShowDailyMission"); }
    void ShowCharCollection(PopupSlot&) override { opened.push_back("ShowCharCollection"); }
    UIPopup* ShowAttendanceCheck(PopupSlot&) override {
        opened.push_back("ShowAttendanceCheck");
        return nullptr;
    }
    void ShowGetFoodEvent(PopupSlot&, const std::vector<std::string>&, const std::vector<int>&) override {
        opened.push_back("ShowGetFoodEvent");
    }
    void ShowGemInducingPurchase(PopupSlot&, const ui::GemInducingPurchase&) override {
        opened.push_back("ShowGemInducingPurchase");
    }
};

// The island with its scene, registered while it lives; its popups are only noted.
class FakeIsland : public ui::IIsland {
public:
    FakeIsland() { core::Services::Register<ui::IIsland>(this); }
    ~FakeIsland() override { core::Services::Unregister<ui::IIsland>(this); }
    FakeIsland(const FakeIsland&) = delete;
    FakeIsland& operator=(const FakeIsland&) = delete;

    std::vector<std::string> opened;

    // Fixed to true, so code that asks first goes on as if the island were there.
    bool HasIslandScene() override { return true; }
    // The callback is dropped without being run, so whatever the caller hangs on it does not
    // happen with this fake.
    void ShowSpot(PopupSlot&, CollectiblesLand::Scripts::Item::CollectiblesLevel*,
                  std::function<void()>) override {
        opened.push_back("ShowSpot");
    }
    void ShowOpenItem(PopupSlot&) override { opened.push_back("ShowOpenItem"); }
    void ShowOpenItemList(PopupSlot&,
                          const std::vector<CollectiblesLand::Scripts::Item::CollectiblesItem*>&) override {
        opened.push_back("ShowOpenItemList");
    }
};

}  // namespace ui_test
