#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "core/input/TouchObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/rx/Subscription.h"

namespace engine {
class Collider;
class SpriteRenderer;
}  // namespace engine

// One poop spot of the home. Shown, a tap clears it (what that pays is the generator's); while the
// avoid-poops game shows over the room it is neither drawn nor touchable.
class Poop : public TouchObject {
public:
    Poop() = default;
    TIBBELOT_CLONEABLE(Poop)

    // What a tap does; it answers whether the tap cleared anything, and only a tap that did counts
    // for the daily mission.
    std::function<bool(Poop*)> _onClicked;
    void Init(std::function<bool(Poop*)> action) { _onClicked = std::move(action); }

    void Awake() override;
    void OnDestroy() override;
    void OnClick() override;
    void OnReleased() override {}

private:
    engine::Fresh<engine::Ref<engine::Collider>> _collider;
    engine::Fresh<engine::Ref<engine::SpriteRenderer>> _meshRenderer;
    engine::Fresh<engine::rx::Subscription> _showSubscription;
};

// Makes the poops of the home: one when Clearness falls to 50 or below and one more at each lower ten,
// six at most, on four bathroom and two living-room places drawn at each set-up. The count and the
// lowest ten reached are kept in the preferences, so poops stay across restarts until tapped.
class PoopGenerator : public engine::Component {
public:
    static constexpr const char* kPoopsGeneratedKey = "poopsGenerated";
    static constexpr const char* kLastGenerationIndexKey = "lastGenerationIndex";
    static constexpr int kMaxPoops = 6;
    static constexpr int kBathroomPlaces = 4;
    static constexpr int kLivingRoomPlaces = 2;
    static constexpr int kPoopStartClearness = 50;
    // The coin effect shows this whatever the table pays.
    static constexpr int kEffectCoins = 10;

    PoopGenerator() = default;
    TIBBELOT_CLONEABLE(PoopGenerator)

    std::vector<engine::Ref<Poop>> livingRoomPoopList;
    std::vector<engine::Ref<Poop>> bathRoomPoopList;
    std::vector<int> poopGenerationThresholds{0, 1, 2, 3, 4, 5, 6};
    int coinPerPoop = 10;
    float poopStatus = 100.f;

    void Awake() override;
    void OnDestroy() override;

    void Init();
    bool IsInit() const { return _isInit; }
    // The six places in use, drawn on first use.
    const std::vector<engine::Ref<Poop>>& poopList();
    void RefreshPoopList() { _poopList.reset(); }
    void DecrementPoopCount();
    int ShownPoopCount() const;
    // False when the poop was not shown (a second tap in the same frame): nothing is paid.
    bool OnClickPoop(Poop* poop);

    static int StoredPoopCount();
    static int LastGenerationIndex();
    // ceil(clearness / 10): 5 for 41..50, ..., 1 for 1..10, 0 for 0.
    static int ThresholdOf(float clearness);

private:
    void HideAllPoops();
    void InitPoopStatus();
    void InitializePoopList();
    void SubscribeEvents();
    void UnSubscribeEvents();
    void OnClearnessChanged(int value);
    void CheckPoopGeneration();
    void GeneratePoop();
    void OnEvolutionStart();
    void AllReset();
    static void StoreCount(int count);
    static void StoreIndex(int index);

    engine::Fresh<bool> _isInit = false;
    engine::Fresh<std::optional<std::vector<engine::Ref<Poop>>>> _poopList;
    engine::Fresh<engine::rx::Subscription> subscribeCareValue;
    engine::Fresh<bool> _evolutionHandlers = false;
};
