#pragma once
#include <functional>

#include "platform/engine/Ref.h"
#include "ui/UIPopup.h"

namespace engine {
class GameObject;
}

// The four popup layers, drawn in this order: a popup of a later layer covers every popup of an earlier one.
enum class PopupLayer { Layer1 = 0, Layer2 = 1, Layer3 = 2, Last = 3 };

// The one instance of one popup kind: made under its layer the first time it is asked for, then kept
// for the rest of the run. PopupManager holds one per opener and hands it to the popup's owner, so each
// kind has its layer in one place and never a second instance.
class PopupSlot {
public:
    using Build = std::function<UIPopup*(engine::GameObject* layerParent)>;

    explicit PopupSlot(PopupLayer layer) : _layer(layer) {}
    PopupSlot(const PopupSlot&) = delete;
    PopupSlot& operator=(const PopupSlot&) = delete;

    PopupLayer Layer() const { return _layer; }
    // The instance; on the first call build makes it, inactive, under the layer. None without a popup
    // service or when build makes nothing (asked again, build is tried again).
    UIPopup* GetOrCreate(const Build& build);
    template <class T>
    T* GetOrCreate(const Build& build) {
        return dynamic_cast<T*>(GetOrCreate(build));
    }
    // The instance when it was made; none before.
    UIPopup* Get() const { return _instance.Get(); }
    template <class T>
    T* Get() const {
        return dynamic_cast<T*>(Get());
    }
    // Whether the instance exists and is active in the hierarchy.
    bool IsActive() const;

private:
    PopupLayer _layer;
    engine::Ref<UIPopup> _instance;
};
