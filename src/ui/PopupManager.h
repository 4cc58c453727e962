#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "core/audio/UIAudioType.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "ui/PopupSlot.h"
#include "ui/Setting.h"
#include "ui/UIPopup.h"

class PopupYesNo;
class PopupInput;
class PopupLoading;
class Toast;
class PopupToast;
class LoadingAnimation;

namespace Data {
class LevelRewards;
}
namespace CollectiblesLand::Scripts::Item {
class CollectiblesLevel;
class CollectiblesItem;
}  // namespace CollectiblesLand::Scripts::Item

// The one service through which every popup opens. It owns the four popup layers (on its own canvas,
// which lives for the whole run, so popups also open in the title scene), makes each popup kind once
// under its layer and reuses it, keeps the stack of the shown popups and answers the back key.
class PopupManager : public core::Singleton<PopupManager> {
public:
    static constexpr std::string_view TypeName = "PopupManager";
    static constexpr int kSortingOrder = 500;
    static constexpr int kToastPoolSize = 5;
    // Below this sleepiness the mini games do not open.
    static constexpr int kMinSleepyToPlay = 50;

    using Layer = PopupLayer;

    struct OnlyOnePopupShowAction {
        std::function<void()> _action;
        std::string _key;
        bool _replaceIfExist = false;
        const std::function<void()>& GetAction() const { return _action; }
        bool ReplaceIfExist() const { return _replaceIfExist; }
    };
    std::vector<std::shared_ptr<OnlyOnePopupShowAction>> OnlyOnePopupShowActionStack;

    bool IsPlayingMiniGame = false;

    // ---- the stack ----
    void Push(UIPopup* popup);
    void Pop(UIPopup* popup);
    // Hides the top popup; false on an empty stack or when isBackAction and the top refuses the back key.
    bool Pop(bool isBackAction = false);
    int PopupStackCount() const;
    // Pops until the stack is empty, or until a popup's Hide keeps it on the stack.
    void CloseAll();
    template <class T>
    T* FindPopup() const {
        for (const auto& p : _popupStack)
            if (auto* t = dynamic_cast<T*>(p.Get())) return t;
        return nullptr;
    }
    template <class T>
    bool IsActivePopup() const {
        return FindPopup<T>() != nullptr;
    }
    UIPopup* TopPopup() const;
    bool IsActiveShop() const;
    void AddOnlyOnePopupShowAction(std::shared_ptr<OnlyOnePopupShowAction> showAction);

    // ---- the generic popups ----
    void ShowYesNo(const Setting& setting);
    void ShowYes(const Setting& setting) { ShowYesNo(setting); }
    void HideYesNo();
    void ShowInput(const Setting& setting);
    void ShowLoading(const Setting& setting);
    void CloseLoading();
    PopupYesNo* YesNoInstance() const;
    PopupLoading* LoadingInstance() const;
    PopupInput* InputInstance() const;
    // The evolution view's priced confirmation, made once on first use.
    PopupYesNo* EvolutionConfirm();

    // ---- the popups of this layer ----
    void ShowShop(int tab = -1);
    // The shop's food list jumps at once to that row; nothing before the shop was first opened.
    void ShopTabJumpToDataIndex(int index);
    void ShowEvolutionTree();
    void ShowSelectLanguage();

    // ---- the openers of popups other layers own (IServicePopups, IProgressionPopups, IMiniGamePopups,
    // IIsland); while an owner is not registered its openers show the coming-soon toast ----
    void ShowCharInfo(int tab = -1);
    void ShowOption();
    void ShowMiniGames();
    // The mini games open only for a pet awake enough (the sleepiness gate); otherwise the unable-play
    // popup offers a sleep skip and retries the same opener.
    void ShowGame();
    void ShowMatchingGame();
    void ShowPairingCards();
    void ShowFootballGame();
    // The gate. A retry after a sleep skip opens only in the home, and when the skip raised the player's
    // level while the level-up popup shows, only once that popup has closed (a scene change ends the wait).
    void ShowAvoidPoops(bool onSleepTimeSkipped = false, int prevLevel = 0);
    UIPopup* ShowUnablePlay(const Setting& setting);
    UIPopup* ShowMiniGameReward(const Setting& setting);
    UIPopup* ShowOfflineReward(const Setting& setting);
    UIPopup* ShowLevelUpEvent(int level, const Data::LevelRewards& levelRewards);
    void ShowPlayerLevel();
    void ShowDailyMission();
    void ShowCharCollection();
    UIPopup* ShowAttendanceCheck();
    void ShowGetFoodEvent(const std::vector<std::string>& foodIDs, const std::vector<int>& foodCounts);
    void ShowGemInducingPurchase(const std::string& content, int gemAmount,
                                 std::function<void()> onBuySucceed, std::function<void()> onClosed = {},
                                 bool hideOnClickDimmed = true);
    void ShowBugReport();
    void ShowScreenShot(const Setting& setting);
    void ShowSpot(CollectiblesLand::Scripts::Item::CollectiblesLevel* item, std::function<void()> onHide);
    void HideSpot();
    void ShowOpenItem();
    void ShowOpenItemList(const std::vector<CollectiblesLand::Scripts::Item::CollectiblesItem*>& items);
    void CloseOpenItemList();

    // What the player sees of a way whose owner has not registered yet: the coming-soon toast.
    static void ShowComingSoon();

    // ---- toasts ----
    Toast* ShowToast(const std::string& message, bool visibleDim = false,
                     UIAudioType audioType = UIAudioType::Toast, bool withParticle = false);
    Toast* CurrentToast() const;
    void SetCurrentToast(Toast* toast);
    const std::vector<engine::Ref<PopupToast>>& ToastPool() const { return toastPool; }

    // ---- the relay ----
    using RelayInfo = std::pair<std::string, std::function<UIPopup*()>>;
    void ShowRelayPopup(std::function<void()> onFinished, std::vector<RelayInfo> infos);

    engine::GameObject* LayerParent(Layer layer) const;
    // The cloud transition of a scene change, which lives with the popups for the whole run.
    LoadingAnimation* GetLoadingAnimation() const { return _loadingAnimation.Get(); }

    void Awake() override;

private:
    void OnStackCountChanged(int previous);
    void PurgeStack();
    PopupToast* TakeToast();
    PopupToast* MakeToast();
    engine::Task<> WaitForLevelUpThenAvoidPoops();

    std::vector<engine::Ref<UIPopup>> _popupStack;
    std::vector<engine::Ref<engine::GameObject>> _layers;
    // One slot per popup kind, under the layer its opener names.
    PopupSlot _yesNo{Layer::Layer3}, _input{Layer::Layer2}, _loading{Layer::Last};
    PopupSlot _shop{Layer::Layer1}, _evolutionTree{Layer::Layer1}, _evolutionConfirm{Layer::Layer1},
        _selectLanguage{Layer::Layer1};
    PopupSlot _option{Layer::Layer1}, _bugReport{Layer::Layer2}, _screenShot{Layer::Layer1};
    PopupSlot _charInfo{Layer::Layer1}, _offlineReward{Layer::Layer3}, _levelUpEvent{Layer::Layer1},
        _playerLevel{Layer::Layer1}, _dailyMission{Layer::Layer1}, _charCollection{Layer::Layer1},
        _attendanceCheck{Layer::Layer1}, _getFoodEvent{Layer::Layer1}, _gemInducingPurchase{Layer::Layer1};
    PopupSlot _miniGames{Layer::Layer1}, _cookieTower{Layer::Layer1}, _matchingGame{Layer::Layer1},
        _pairingCards{Layer::Layer1}, _footballGame{Layer::Layer1}, _avoidPoops{Layer::Layer1},
        _unablePlay{Layer::Layer2}, _miniGameReward{Layer::Layer2};
    PopupSlot _spot{Layer::Layer1}, _openItem{Layer::Layer1}, _openItemList{Layer::Layer1};
    std::vector<engine::Ref<PopupToast>> toastPool;
    engine::Ref<Toast> currentToast;
    engine::Ref<PopupToast> popupToast;
    engine::OwnedRoutine _avoidPoopsWait;  // a newer wait replaces it
    engine::Ref<LoadingAnimation> _loadingAnimation;
};
