#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

namespace core {

// The popup service's relay: it opens each popup of a list after the previous one has closed.
class IPopupRelay {
public:
    // A popup's name and the function that opens it and returns it.
    using Entry = std::pair<std::string, std::function<engine::GameObject*()>>;

    virtual ~IPopupRelay() = default;
    // onComplete (may be empty) runs after the last popup has closed.
    virtual void ShowRelayPopup(std::vector<Entry> popups, std::function<void()> onComplete) = 0;

    // Without the popup service nothing opens.
    static IPopupRelay& Null();
};

class NullPopupRelay : public IPopupRelay {
public:
    void ShowRelayPopup(std::vector<Entry> popups, std::function<void()> onComplete) override;
};

}  // namespace core
