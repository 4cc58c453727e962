#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Delegate.h"
#include "platform/engine/Ref.h"

class UIPopup;

struct UIPopupRelayState {
    UIPopupRelayState(std::string key, std::function<UIPopup*()> showAction)
        : Key(std::move(key)), ShowAction(std::move(showAction)) {}
    std::string Key;
    std::function<UIPopup*()> ShowAction;
    bool IsComplete = false;
};

// Opens a fixed series of popups one after another, each after the previous one was hidden. It keeps
// itself alive through the listener it puts on the current popup.
class RelayPopup : public std::enable_shared_from_this<RelayPopup> {
public:
    explicit RelayPopup(const std::vector<std::pair<std::string, std::function<UIPopup*()>>>& infos);
    void Start(std::function<void()> onFinished = {});

private:
    void Next();
    bool ShowNext(UIPopup*& popup);
    void OnHide(UIPopup* popup);

    std::vector<UIPopupRelayState> _popupList;
    engine::Ref<UIPopup> _currentPopup;
    int _current = -1;
    std::function<void()> _onFinished;
    std::shared_ptr<RelayPopup> _self;  // alive while a popup of the relay is open and not destroyed
    engine::Delegate<void(UIPopup*)> _handler;
};
