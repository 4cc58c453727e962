#pragma once
#include <glm/vec2.hpp>

#include "core/MoneyType.h"
#include "platform/engine/Task.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace core {

// What the core asks of the main in-game UI (UIManager).
class IMainUi {
public:
    virtual ~IMainUi() = default;
    // Shows or hides the top and bottom bars together.
    virtual void SetUIVisibility(bool visible) = 0;
    // The cloud cover and reveal around a scene change.
    virtual engine::Task<> LoadingCloudIn() = 0;
    virtual engine::Task<> LoadingCloudOut() = 0;
    // A gain of coins or gems flying from a point of the effect canvas to the top bar's counter
    // (or to target when given).
    virtual void PlayMoneyEffectInCanvas(glm::vec2 position, int amount, engine::GameObject* target,
                                         Data::MoneyType moneyType) = 0;
    // The home's camera that world taps cast their rays from; nullptr when there is none.
    virtual engine::Camera* MainCamera() = 0;
    virtual bool IsEvolutionViewOpened() = 0;

    // Without a main UI: nothing shows, the cloud cover ends at once, no camera, the view is closed.
    static IMainUi& Null();
};

class NullMainUi : public IMainUi {
public:
    void SetUIVisibility(bool visible) override;
    engine::Task<> LoadingCloudIn() override;
    engine::Task<> LoadingCloudOut() override;
    void PlayMoneyEffectInCanvas(glm::vec2 position, int amount, engine::GameObject* target,
                                 Data::MoneyType moneyType) override;
    engine::Camera* MainCamera() override;
    bool IsEvolutionViewOpened() override;
};

}  // namespace core
