/*
 * Turns falls in Clearness into tappable poops and pays for clearing them. Two clamped numbers in
 * the preferences carry the state: how many poops are out, and the lowest ten that has already
 * been counted. Init rebuilds the room from them and then subscribes; from then on a Clearness
 * change runs CheckPoopGeneration, which turns on one place per newly reached ten while places are
 * free. A tap goes from Poop::OnClick through the handler the generator installed, which hides the
 * poop, lowers the count and adds the coins. An evolution hides the poops at its start and resets
 * both numbers at its end.
 */
#include "pet/Poop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ExtendClass.h"
#include "core/Logger.h"
#include "core/Services.h"
#include "core/audio/PlayUISound.h"
#include "core/data/CareData.h"
#include "core/data/CharacterData.h"
#include "core/data/MissionData.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "core/minigames/AvoidPoopsShow.h"
#include "pet/CareUi.h"
#include "pet/CharacterManager.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/world/Collider.h"
#include "platform/world/SpriteRenderer.h"

using engine::PlayerPrefs;

// ---- Poop ----

void Poop::Awake() {
    _collider.Reset(GetGameObject()->GetComponent<engine::Collider>());
    _meshRenderer.Reset(GetGameObject()->GetComponent<engine::SpriteRenderer>());
    _showSubscription = AvoidPoops::AvoidPoopsShow::IsShow().Subscribe([this](const bool& shown) {
        // The components are switched, not the object: the generator reads ActiveSelf to tell
        // whether a place is in use, so the game must leave that flag alone.
        if (engine::SpriteRenderer* r = _meshRenderer.Get()) r->SetEnabled(!shown);
        if (engine::Collider* c = _collider.Get()) c->SetEnabled(!shown);
    });
}

void Poop::OnDestroy() {
    // The callback captures this poop's raw pointer, so the subscription has to end with it.
    _showSubscription.Dispose();
    TouchObject::OnDestroy();
}

void Poop::OnClick() {
    if (_onClicked && !_onClicked(this)) return;
    Data::StaticData::MissionData().IncrementMissionProgressCount("DailyClearPoop", 1);
}

// ---- PoopGenerator ----

void PoopGenerator::Awake() {
    HideAllPoops();
}

void PoopGenerator::OnDestroy() {
    UnSubscribeEvents();
}

int PoopGenerator::StoredPoopCount() {
    return std::clamp(PlayerPrefs::GetInt(kPoopsGeneratedKey, 0), 0, kMaxPoops);
}
int PoopGenerator::LastGenerationIndex() {
    // A missing key reads as 6, no ten reached yet; a stored 4 means the tens down to 31..40 have
    // been counted.
    return std::clamp(PlayerPrefs::GetInt(kLastGenerationIndexKey, kMaxPoops), 0, kMaxPoops);
}
void PoopGenerator::StoreCount(int count) {
    PlayerPrefs::SetInt(kPoopsGeneratedKey, std::clamp(count, 0, kMaxPoops));
    PlayerPrefs::Save();
}
void PoopGenerator::StoreIndex(int index) {
    PlayerPrefs::SetInt(kLastGenerationIndexKey, std::clamp(index, 0, kMaxPoops));
    PlayerPrefs::Save();
}
int PoopGenerator::ThresholdOf(float clearness) {
    return static_cast<int>(std::ceil(clearness / 10.f));
}

void PoopGenerator::HideAllPoops() {
    for (auto* list : {&livingRoomPoopList, &bathRoomPoopList})
        for (auto& p : *list)
            if (Poop* poop = p.Get()) poop->GetGameObject()->SetActive(false);
}

const std::vector<engine::Ref<Poop>>& PoopGenerator::poopList() {
    if (!_poopList) {
        // Bathroom places go first, and both InitializePoopList and GeneratePoop fill from the
        // front, so the living room is reached after the bathroom. The draw is kept until
        // RefreshPoopList, so indexes stay stable between calls.
        std::vector<engine::Ref<Poop>> places =
            ExtendClass::GetRandomItems(bathRoomPoopList, kBathroomPlaces);
        for (auto& p : ExtendClass::GetRandomItems(livingRoomPoopList, kLivingRoomPlaces))
            places.push_back(p);
        _poopList = std::move(places);
    }
    return *_poopList;
}

int PoopGenerator::ShownPoopCount() const {
    if (!_poopList) return 0;
    return static_cast<int>(std::count_if(_poopList->begin(), _poopList->end(), [](const auto& p) {
        return p && p->GetGameObject()->ActiveSelf();
    }));
}

void PoopGenerator::DecrementPoopCount() {
    StoreCount(StoredPoopCount() - 1);
}

void PoopGenerator::Init() {
    if (_isInit) return;
    _isInit = true;
    // The order matters: the list is built from poopStatus and stores the ten reached, and the
    // subscription compares later values with that ten.
    InitPoopStatus();
    InitializePoopList();
    SubscribeEvents();
}

void PoopGenerator::InitPoopStatus() {
    poopStatus = static_cast<float>(Data::StaticData::Character().CareData.GetCareValue(CareType::Clearness));
}

void PoopGenerator::InitializePoopList() {
    // Covers the full lists, not just the drawn places, so a place used by an earlier draw does
    // not stay visible after a new one.
    HideAllPoops();
    const int lastIndex = LastGenerationIndex();
    int n = 0;
    if (poopStatus <= kPoopStartClearness) {
        // With 6 stored and Clearness at 35, current is 4 and n is 2: one poop for reaching 50,
        // one for reaching 40.
        const int current = ThresholdOf(poopStatus);
        // Never below zero: a rise while under 50 (a bath) must not take away poops nobody tapped.
        n = std::max(0, lastIndex - current);
        // The tens counted here are stored as reached, so the Clearness subscription that follows does
        // not make the same poops a second time.
        StoreIndex(std::min(lastIndex, current));
    }
    CustomLogger::Logger::Log("똥 생성: " + std::to_string(StoredPoopCount()) +
                              ", 활성화: " + std::to_string(n));
    StoreCount(StoredPoopCount() + n);
    // Read back because the store caps at six: 5 kept plus 2 new shows 6, not 7.
    const int count = StoredPoopCount();
    const auto& places = poopList();
    for (size_t i = 0; i < places.size(); ++i) {
        Poop* poop = places[i].Get();
        if (!poop) continue;
        poop->GetGameObject()->SetActive(static_cast<int>(i) < count);
        // Hidden places get the handler too, since GeneratePoop later only switches them on.
        poop->_onClicked = [this](Poop* p) { return OnClickPoop(p); };
    }
}

void PoopGenerator::SubscribeEvents() {
    try {
        coinPerPoop = ExtendClass::ToInt(ExtendClass::ToCommon("coin_per_poop"));
    } catch (const std::exception& e) {
        // A broken table entry keeps the default pay rather than stopping the home's start.
        CustomLogger::Logger::LogError(std::string("coin_per_poop: ") + e.what());
    }
    subscribeCareValue = Data::StaticData::Character().CareData.SubscribeCareValue(
        CareType::Clearness, [this](const int& value) { OnClearnessChanged(value); });
    if (CharacterManager* pets = CharacterManager::Instance()) {
        pets->onEvolutionStart.Add({this, &PoopGenerator::OnEvolutionStart});
        pets->onEvolutionFinished.Add({this, &PoopGenerator::AllReset});
        _evolutionHandlers = true;
    }
}

void PoopGenerator::UnSubscribeEvents() {
    subscribeCareValue.Dispose();
    if (_evolutionHandlers && CharacterManager::HasInstance())
        if (CharacterManager* pets = CharacterManager::Instance()) {
            pets->onEvolutionStart.Remove({this, &PoopGenerator::OnEvolutionStart});
            pets->onEvolutionFinished.Remove({this, &PoopGenerator::AllReset});
        }
    _evolutionHandlers = false;
}

void PoopGenerator::OnClearnessChanged(int value) {
    poopStatus = static_cast<float>(value);
    CheckPoopGeneration();
}

void PoopGenerator::CheckPoopGeneration() {
    if (poopStatus <= kPoopStartClearness) {
        const int current = ThresholdOf(poopStatus);
        int index = 0;
        // Finds the first table entry not below current. With the default table of 0 to 6 the
        // position equals the value, so Clearness 30 gives index 3.
        while (index < static_cast<int>(poopGenerationThresholds.size()) &&
               poopGenerationThresholds[index] < current)
            ++index;
        const int lastIndex = LastGenerationIndex();
        const int lastThreshold = lastIndex < static_cast<int>(poopGenerationThresholds.size())
                                      ? poopGenerationThresholds[lastIndex]
                                      : lastIndex;
        // Only a new low goes on. After reaching 30, a rise to 45 gives 5 against the stored 3,
        // and a fall back to 30 gives 3 again: neither makes a poop.
        if (current >= lastThreshold) return;
        // A drop can cross several tens at once: from a stored 6 straight to Clearness 30 makes 3
        // poops.
        const int k = lastIndex - index;
        StoreIndex(index);
        for (int i = 0; i < k; ++i) GeneratePoop();
        return;
    }
    // Above 50 the next fall generates again; the poops already there stay until tapped.
    if (LastGenerationIndex() != kMaxPoops) StoreIndex(kMaxPoops);
}

void PoopGenerator::GeneratePoop() {
    for (const auto& p : poopList()) {
        Poop* poop = p.Get();
        // Takes the first free place, so one cleared near the front is reused first. When every
        // place is taken the loop ends without raising the count.
        if (!poop || poop->GetGameObject()->ActiveSelf()) continue;
        poop->GetGameObject()->SetActive(true);
        StoreCount(StoredPoopCount() + 1);
        CustomLogger::Logger::Log("똥 생성: " + std::to_string(StoredPoopCount()) +
                                  ", 임계값: " + std::to_string(LastGenerationIndex()));
        return;
    }
}

bool PoopGenerator::OnClickPoop(Poop* poop) {
    // A second tap in the same frame reaches a poop already cleared: it pays nothing more.
    if (!poop || !poop->GetGameObject()->ActiveSelf()) return false;
    // Hidden before anything is paid, which is what makes the second tap fail the check above.
    poop->GetGameObject()->SetActive(false);
    // The stored ten stays as it is, so clearing a poop does not bring it back at the same
    // Clearness; that takes a rise above 50 or a reset.
    StoreCount(StoredPoopCount() - 1);
    const glm::vec3 at = poop->GetTransform()->Position();
    auto& ui = core::Services::Get<pet::ICareUi>();
    ui.PlayMoneyEffect(at, kEffectCoins, Data::MoneyType::Coin);
    ui.PlayPoopClearEffect(at);
    core::PlayUISound(UIAudioType::Coin);
    core::PlayUISound(UIAudioType::PoopClean);
    Data::StaticData::Player().AddCoin(coinPerPoop);
    return true;
}

void PoopGenerator::OnEvolutionStart() {
    // The stored count is left alone here. If the app closes before the evolution finishes, the
    // next Init shows these poops again.
    for (const auto& p : poopList())
        if (Poop* poop = p.Get()) poop->GetGameObject()->SetActive(false);
}

void PoopGenerator::AllReset() {
    // Both numbers are cleared before the rebuild, which adds to the count and measures from the
    // index. A pet that finishes evolving at Clearness 35 therefore starts with exactly 2 poops,
    // on freshly drawn places.
    StoreCount(0);
    StoreIndex(kMaxPoops);
    InitPoopStatus();
    RefreshPoopList();
    InitializePoopList();
}
