#pragma once
#include <functional>
#include <string>

#include "core/input/TouchObject.h"
#include "platform/engine/Ref.h"

namespace engine {
class Transform;
}

namespace CollectiblesLand::Scripts::Item {

// A landmark on the island: a tap released on it presents it for a photograph. Its key names its
// photographs in the island record and is the localisation key of its name; key + "_talk" describes it.
class CollectiblesLevel : public TouchObject {
public:
    std::string key = "key";
    engine::Ref<engine::Transform> charSpot, cameraSpot, captureButtonSpot;

    std::string ScreenShotDesc() const { return key + "_talk"; }
    void SetOnClick(std::function<void(CollectiblesLevel*)> onClick) { _onClick = std::move(onClick); }
    // Every collider below the landmark, but not its own, so that taps reach the landmark as a whole.
    void SetEnabledAllChildrenColliders(bool enable);

protected:
    void OnClick() override {}
    void OnReleased() override {
        if (_onClick) _onClick(this);
    }

private:
    std::function<void(CollectiblesLevel*)> _onClick;
};

// One entry of the landmark list; its place in the list is its place in the announcement.
class CollectiblesItem {
public:
    bool enabled = true;
    std::string key = "key";
    std::string thumbnail;
    int openLevel = 0;
    engine::Ref<CollectiblesLevel> levelObject;
};

}  // namespace CollectiblesLand::Scripts::Item
