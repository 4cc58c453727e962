#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "core/audio/UIAudioType.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "ui/Setting.h"
#include "ui/UIPopup.h"

class PopupYesNo;
class PopupInput;
class PopupLoading;
class Toast;
class PopupToast;
class LoadingAnimation;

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

    enum class Layer { Layer1 = 0, Layer2 = 1, Layer3 = 2, Last = 3 };

    // How one popup kind is made: its layer and a builder that creates it, inactive, under the layer.
    struct Template {
        Layer layer = Layer::Layer1;
        std::function<UIPopup*(engine::GameObject* parent)> build;
    };
    // The popup kinds every PopupManager can make; a layer adds its own before first use.
    static void RegisterTemplate(const std::string& kind, Template popupTemplate);
    static bool HasTemplate(const std::string& kind);

    // The openers of popups that other layers own (shop, missions, settings, mini games, ...): each owner
    // registers its opener under the opener's name; until it does, a call logs that the popup is not
    // available yet and opens nothing.
    struct OpenArgs {
        OpenArgs(int v = -1, const Setting* s = nullptr, std::function<void()> a = {})
            : value(v), setting(s), action(std::move(a)) {}
        int value;
        const Setting* setting;
        std::function<void()> action;
    };
    using Opener = std::function<UIPopup*(const OpenArgs&)>;
    static void RegisterOpener(const std::string& name, Opener opener);
    static void UnregisterOpener(const std::string& name);
    static bool HasOpener(const std::string& name);
    // Forgets registered templates and openers (tests).
    static void ResetRegistries();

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
    // The kind's instance, made on first use; none for a kind without a template.
    UIPopup* GetOrCreate(const std::string& kind);
    UIPopup* PopupInstance(const std::string& kind) const;

    // ---- the openers of popups other layers own ----
    void ShowCharInfo(int tab = -1);
    void ShowShop(int tab = -1);
    void ShopTabJumpToDataIndex(int index);
    void ShowOption();
    void ShowEvolutionTree();
    void ShowMiniGames();
    void ShowGame();
    void ShowMatchingGame();
    void ShowPairingCards();
    void ShowFootballGame();
    void ShowAvoidPoops(bool onSleepTimeSkipped = false, int prevLevel = 0);
    UIPopup* ShowUnablePlay(const Setting& setting);
    UIPopup* ShowMiniGameReward(const Setting& setting);
    UIPopup* ShowOfflineReward(const Setting& setting);
    void ShowPlayerLevel();
    void ShowDailyMission();
    void ShowCharCollection();
    UIPopup* ShowAttendanceCheck();
    void ShowSelectLanguage();
    void ShowBugReport();
    void ShowScreenShot(const Setting& setting);
    // The registered opener under name; logs "... is not available yet" and opens nothing without one.
    UIPopup* Open(const std::string& name, const OpenArgs& args = OpenArgs());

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
    std::map<std::string, engine::Ref<UIPopup>> _instances;
    std::vector<engine::Ref<PopupToast>> toastPool;
    engine::Ref<Toast> currentToast;
    engine::Ref<PopupToast> popupToast;
    engine::Task<> _avoidPoopsWait;
    engine::Ref<LoadingAnimation> _loadingAnimation;
};
