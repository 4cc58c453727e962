/*
 * Runs popups in sequence: Next asks ShowNext to open the first entry not yet complete and listens
 * for its hide, and OnHide marks that entry complete and calls Next again. When ShowNext yields no
 * popup, the completion runs and the relay lets go of itself. The relay must be owned by a
 * shared_ptr before Start, because Next calls shared_from_this.
 */
#include "ui/RelayPopup.h"

#include "core/Logger.h"
#include "ui/UIPopup.h"

RelayPopup::RelayPopup(const std::vector<std::pair<std::string, std::function<UIPopup*()>>>& infos) {
    for (const auto& [key, show] : infos) _popupList.emplace_back(key, show);
}

void RelayPopup::Start(std::function<void()> onFinished) {
    _onFinished = std::move(onFinished);
    Next();
}

bool RelayPopup::ShowNext(UIPopup*& popup) {
    popup = nullptr;
    if (_popupList.empty()) return false;
    if (_current >= 0 && !_popupList[_current].IsComplete) return false;
    for (size_t i = 0; i < _popupList.size(); ++i) {
        if (_popupList[i].IsComplete) continue;
        popup = _popupList[i].ShowAction ? _popupList[i].ShowAction() : nullptr;
        _current = static_cast<int>(i);
        return true;
    }
    return false;
}

void RelayPopup::Next() {
    UIPopup* popup = nullptr;
    if (ShowNext(popup) && popup) {
        _currentPopup.Reset(popup);
        _self = shared_from_this();
        // The listeners on the popup hold the relay weakly; _self alone is the owning reference,
        // so resetting it can end the relay.
        std::weak_ptr<RelayPopup> weak = _self;
        engine::Delegate<void(UIPopup*)> handler([weak](UIPopup* p) {
            if (auto relay = weak.lock()) relay->OnHide(p);
        });
        _handler = handler;
        popup->onHideEvent.Add(handler);
        // A popup destroyed unhidden (the game ends with it open) ends the relay's wait with it.
        popup->AddOnDestroy([weak] {
            if (auto relay = weak.lock()) relay->_self.reset();
        });
        return;
    }
    _current = -1;
    _currentPopup.Reset();
    auto finished = std::move(_onFinished);
    _onFinished = nullptr;
    auto keep = std::move(_self);  // ends this relay once the completion has run
    if (finished) finished();
}

void RelayPopup::OnHide(UIPopup* popup) {
    // Next may give up _self after the last popup; this copy holds the relay until the method
    // returns.
    auto keep = _self;
    if (popup) popup->onHideEvent.Remove(_handler);
    if (_current < 0) {
        CustomLogger::Logger::LogError("sequence error");
        return;
    }
    _popupList[_current].IsComplete = true;
    Next();
}
