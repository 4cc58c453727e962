/*
 * Handles taps in the food stock panel: a tap feeds the pet, makes it refuse, or opens the shop at
 * the food. SetUp gives Clicked to the list controller, which hands it to the cells it fills. A
 * successful feed changes stock and stats during the tap, then FlyToPet starts a tween whose end
 * calls OnArrived for the pet's reaction. The helpers at the top find the shop row, a transform's
 * centre and the reaction that fits the pet's hunger.
 */
#include "ui/food/FoodInventory.h"

#include "core/Logger.h"
#include "core/RoutineRunner.h"
#include "core/audio/PlayUISound.h"
#include "core/data/CharacterData.h"
#include "core/data/DataTableLoader.h"
#include "core/data/StaticData.h"
#include "core/data/tables/FoodInfo.h"
#include "core/data/tables/ShopData.h"
#include "pet/CharacterManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Task.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Factory.h"
#include "platform/engine/tween/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Camera.h"
#include "ui/MainViews.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"
#include "ui/shop/ShopTab.h"

namespace {

// Returned by reference, so the update at the end of Clicked reaches the stored care data and not
// a copy.
CareData& Care() {
    return Data::StaticData::Character().CareData;
}

// The shop lists each food's coin and gem offers two to a row; this is the row of the food's first offer.
int ShopRowOf(const std::string& foodID, int fallbackIndex) {
    DataTableLoader* loader = DataTableLoader::Instance();
    const std::vector<ShopData>* rows = loader ? loader->GetData<ShopData>() : nullptr;
    int index = 0;
    if (rows)
        for (const ShopData& row : *rows) {
            // Rows of other types are passed over without counting, so index is a position among
            // the food offers, not in the whole table.
            if (row.shopType != "food") continue;
            // Integer division turns an offer's position into its row: a food whose first offer is
            // the sixth food row has index 5, and 5 / 2 gives row 2, the third one.
            if (Data::FoodData::WithoutGem(row.itemID) == foodID) return index / 2;
            ++index;
        }
    // Reached when the table is not loaded or has no such food; Clicked passes the cell's own list
    // index for this case.
    return fallbackIndex / 2;
}

// The average of two opposite corners does not depend on the pivot, whereas Position() is where
// the pivot lies. A null transform also fails the cast and ends as the origin.
glm::vec3 WorldCentre(engine::Transform* t) {
    if (auto* rt = dynamic_cast<engine::RectTransform*>(t)) {
        const auto corners = rt->GetWorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    return t ? t->Position() : glm::vec3(0.f);
}

// The popup manager is looked up after the wait, so one that went away in between is noticed. The
// row is a by-value parameter and stays valid across the suspension.
engine::Task<> JumpNextFrame(int row) {
    co_await engine::NextFrame();
    if (PopupManager* popups = PopupManager::Instance()) popups->ShopTabJumpToDataIndex(row);
}

// Runs when the picture lands, after Clicked has applied the meal, so the hunger tested here
// already includes it.
void PlayFullOrJump() {
    CharacterManager* pets = CharacterManager::HasInstance() ? CharacterManager::Instance() : nullptr;
    if (Care().GetCareValue(CareType::Hungry) < 100) {
        if (pets) {
            pets->StopAction();
            pets->PlayAction(CharacterActionType::Jump, true);
        }
        return;
    }
    if (pets) {
        pets->PlayCharacterSound(CharacterSoundType::MaxCareHungry, false);
        pets->PlayAnimation(CharacterAnimationState::MaxCareHungry);
    }
    // The colour has zero alpha, so the screen is not darkened while touches are blocked. This
    // step does not depend on there being a character manager.
    if (UIManager* manager = UIManager::Instance())
        manager->BlockScreenTouchForDuration(FoodInventory::kFullPetBlockSeconds, engine::Color{0, 0, 0, 0});
}

}  // namespace

void FoodInventory::OnEnable() {
    // Shown, the panel stands in front of the bar's other buttons.
    GetGameObject()->SetAsLastSibling();
}

void FoodInventory::Start() {
    SetUp();
}

// BuildFoodInventory calls this right after wiring and Start calls it again; the flag makes the
// second call do nothing. The controller has to be assigned before the first call, because the
// flag is set either way.
void FoodInventory::SetUp() {
    if (_setUp) return;
    _setUp = true;
    // This comes before the fill because each cell gets its copy of the callback while it is being
    // filled.
    if (foodItemController) foodItemController->SetClicked([this](InvenFoodItem* item) { Clicked(item); });
    SetFoodItems();
}

engine::rx::Subscription FoodInventory::Subscribe() {
    // Held by a reference that empties with the panel, so a subscription kept longer than the panel is
    // harmless.
    return Data::StaticData::Food().SubscribeFood(Data::FoodData::FoodListener(
        [self = engine::Ref<FoodInventory>(this)](const Data::FoodActionInfo& info) {
            if (self) self->OnFoodAction(info);
        }));
}

void FoodInventory::OnFoodAction(const Data::FoodActionInfo& info) {
    using Type = Data::FoodActionInfo::FoodActionType;
    if (info.ActionType == Type::Add || info.ActionType == Type::Subtract) SetFoodItems();
}

void FoodInventory::SetFoodItems() {
    if (!foodItemController) {
        CustomLogger::Logger::LogError(kNoControllerError, this);
        return;
    }
    foodItemController->LoadData();
}

// The checks run in a fixed order: empty stock, then appetite, then the subtraction. A full pet
// therefore does not keep the player from reaching the shop through an empty food.
void FoodInventory::Clicked(InvenFoodItem* item) {
    if (!item || !item->HasEntry()) return;
    // This count is the one written at the cell's last fill; whether a unit can really be taken is
    // decided by TrySubtractFood further down.
    if (item->count <= 0) {
        PopupManager* popups = PopupManager::Instance();
        if (!popups) return;
        popups->ShowShop(static_cast<int>(ShopTab::Food));
        // The shop lays its list out in its first frame; the jump waits for it.
        const int row = ShopRowOf(item->foodID, item->dataIndex);
        RoutineRunner::Launch([row] { return JumpNextFrame(row); });
        return;
    }
    // The comparison is strict: at exactly 90 the pet still eats, at 91 it refuses. The refusal
    // returns before the stock is touched.
    if (Care().GetCareValue(CareType::Hungry) > kRefuseAbove) {
        if (CharacterManager::HasInstance())
            if (CharacterManager* pets = CharacterManager::Instance()) {
                pets->StopAction();
                pets->PlayCharacterSound(CharacterSoundType::Refusal, false);
                pets->PlayAction(CharacterActionType::RotateHead, true);
            }
        return;
    }
    if (!Data::StaticData::Food().TrySubtractFood(item->foodID, 1, false)) return;
    // Copied because SetFoodItems below writes the cells again, their ids included, and the id is
    // still needed for the stats lookup.
    const std::string foodID = item->foodID;
    FlyToPet(item);
    // The feed counts at once; the picture only shows it reaching the pet.
    SetFoodItems();
    if (DataTableLoader* loader = DataTableLoader::Instance())
        if (const auto* rows = loader->GetData<FoodInfo>())
            for (const FoodInfo& row : *rows)
                if (row.key == foodID) {
                    Data::StaticData::Character().AddStats(row.ToStats());
                    break;
                }
    // This gain is the same for each food and comes on top of the row's stats. It is applied even
    // when the table is not loaded or has no row for the food.
    Care().UpdateAndSaveIfValueChanged(CareType::Hungry, kHungryGain);
}

// The picture normally hangs under the main UI root, else under the panel's parent, and under the
// panel itself as a last resort. Outside the panel it is not switched off together with it, which
// is why the update callback below watches the panel.
void FoodInventory::FlyToPet(InvenFoodItem* item) {
    MainUiRoot* mainRoot = GetComponentInParent<MainUiRoot>();
    engine::GameObject* root = mainRoot ? mainRoot->GetGameObject() : GetGameObject()->Parent();
    if (!root) root = GetGameObject();
    engine::Image* source = item->foodImage.Get();
    auto* go = engine::GameObject::Create(item->foodID, root);
    auto* rt = engine::RectTransform::Ensure(go);
    auto* image = go->AddComponent<engine::Image>();
    // The picture must not catch taps meant for the cells it passes over.
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);
    // Used when the cell has no image: a 128 by 128 picture that starts from the panel's centre.
    glm::vec2 size{128.f, 128.f};
    glm::vec3 from = WorldCentre(GetTransform());
    if (source) {
        image->SetSprite(source->GetSprite());
        if (auto* srt = engine::RectTransform::Of(source->GetGameObject())) size = srt->Rect().Size();
        from = WorldCentre(source->GetTransform());
    }
    rt->SetSizeDelta(size);
    rt->SetPosition(from);
    rt->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    rt->SetLocalScale(glm::vec3(1.f));

    // The pet's place on the canvas: its world position through the main camera to the screen, which is
    // the overlay canvas's own space.
    glm::vec3 target = rt->LocalPosition();
    CharacterManager* pets = CharacterManager::HasInstance() ? CharacterManager::Instance() : nullptr;
    engine::GameObject* pet = pets ? pets->CurrentCharacterObj() : nullptr;
    engine::Camera* camera = engine::Camera::main();
    if (pet && camera) {
        const glm::vec3 screen = camera->WorldToScreenPoint(pet->GetTransform()->Position());
        // The tween moves the picture by its local position, so the target has to be in the space
        // of its parent, root.
        target = root->GetTransform()->InverseTransformPoint({screen.x, screen.y, 0.f});
    }
    target.z = 0.f;
    target.y += kFlightRise;

    // Lowered again in OnKill alone and not in OnComplete, so a flight has a single place that
    // takes it off the count.
    ++_flights;
    engine::Ref<engine::GameObject> flying(go);
    engine::Ref<FoodInventory> self(this);
    auto move = engine::tween::To([rt] { return rt->LocalPosition(); },
                                  [rt](glm::vec3 p) { rt->SetLocalPosition(p); }, target, kFlightSeconds);
    // InBack first runs slightly backwards, so the scale rises a little above 1 before it drops to
    // 0.
    auto shrink =
        engine::tween::To([rt] { return rt->LocalScale(); }, [rt](glm::vec3 s) { rt->SetLocalScale(s); },
                          glm::vec3(0.f), kFlightSeconds)
            .SetEase(engine::tween::Ease::InBack);
    engine::tween::Sequence sequence;
    // Both parts start at time 0 and run side by side. The link ties the sequence to the picture's
    // life, on which the raw rt in the getters and setters depends.
    sequence.Insert(0.f, move).Insert(0.f, shrink).SetLink(*go);
    // Weak, because the update callback belongs to the tween it may have to stop; a strong pointer
    // there would let the tween keep itself alive.
    std::weak_ptr<engine::tween::detail::TweenCore> running = sequence.Core();
    sequence.OnUpdate([self, flying, running] {
        // The panel went away under the picture: it vanishes without a reaction.
        if (self && self->GetGameObject()->ActiveInHierarchy()) return;
        engine::tween::Tween(running.lock()).Kill();
        if (flying) engine::Destroy(flying.Get());
    });
    sequence.OnComplete([self, flying] {
        if (self) self->OnArrived();
        if (flying) engine::Destroy(flying.Get());
    });
    sequence.OnKill([self] {
        if (self) --self->_flights;
    });
}

// The face, particles and eating sound follow both the jump and the full reaction; the sound needs
// no character manager.
void FoodInventory::OnArrived() {
    PlayFullOrJump();
    if (CharacterManager::HasInstance())
        if (CharacterManager* pets = CharacterManager::Instance()) {
            pets->PlayFaceAction();
            pets->PlayParticle();
        }
    core::PlayUISound(UIAudioType::Eating);
}
