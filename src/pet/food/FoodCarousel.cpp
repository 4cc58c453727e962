/*
 * Builds one entry per coin-priced food of the shop and keeps up to three neighbours in view,
 * treating the list as a ring. currentIdx is the entry at the left anchor, and the centre and
 * right ones follow from it by offset; a shift changes it by one and starts a slide for each entry
 * that moves. Stock changes come in through the food listener and refresh the counts, and an added
 * food is also brought to the centre. The slides and the input handlers share isMoving: while it
 * is set, arrow clicks and shifts are dropped, not queued.
 */
#include "pet/food/FoodCarousel.h"

#include "core/Logger.h"
#include "core/Services.h"
#include "core/data/DataTableLoader.h"
#include "core/data/FoodData.h"
#include "core/data/StaticData.h"
#include "core/data/tables/ShopData.h"
#include "pet/CareActionUi.h"
#include "pet/HomeView.h"
#include "pet/food/FoodObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"
#include "platform/world/SpriteRenderer.h"

namespace {
constexpr const char* kFoodIdError = "FoodID 오류";

// The coin-priced food rows of the shop, in table order: one entry each.
std::vector<ShopData> CarouselRows() {
    // With no loader or no shop table the result is empty, and the carousel then has no entries.
    DataTableLoader* loader = DataTableLoader::Instance();
    const std::vector<ShopData>* rows = loader ? loader->GetData<ShopData>() : nullptr;
    std::vector<ShopData> foods;
    if (!rows) return foods;
    for (const ShopData& row : *rows)
        if (row.shopType == "food" && row.itemID.find("_gem") == std::string::npos) foods.push_back(row);
    return foods;
}

// Wraps an index into 0..n-1 for negative values too, where % alone keeps the sign: Mod(-1, 5) is
// (-1 + 5) % 5 = 4. For n <= 0 it gives 0, so callers must still check for an empty list.
int Mod(int v, int n) {
    return n <= 0 ? 0 : ((v % n) + n) % n;
}
}  // namespace

// ---- FoodItem ----

void FoodItem::Setup(const std::string& foodID, int count) {
    // The model is picked by the food's row in the food table, not by its place in the shop. An id
    // without a row or a model is logged and leaves the entry unchanged.
    const std::optional<int> row = Data::StaticData::Food().IndexOfFood(foodID);
    if (!row || *row < 0 || *row >= static_cast<int>(foodObjs.size()) ||
        !foodObjs[static_cast<size_t>(*row)]) {
        CustomLogger::Logger::LogError(kFoodIdError);
        return;
    }
    index = *row;
    FoodID = foodID;
    for (size_t i = 0; i < foodObjs.size(); ++i)
        if (foodObjs[i]) foodObjs[i]->SetActive(static_cast<int>(i) == index);
    currentFoodObj = foodObjs[static_cast<size_t>(index)];
    foodObject.Reset(currentFoodObj->GetComponent<FoodObject>());
    if (foodObject) foodObject->FoodID = foodID;
    // Comes last because SetCount works on the foodObject and currentFoodObj chosen just above.
    SetCount(count);
}

void FoodItem::SetCount(int count) {
    _count = count;
    if (countText) countText->SetText(std::to_string(count));
    // A count of zero or less swaps the count panel for the plus button, greys the model and
    // clears IsActiveAction, which FoodObject checks before it takes a unit from the stock.
    const bool empty = count <= 0;
    if (plusButton) plusButton->SetActive(empty);
    if (countPanel) countPanel->SetActive(!empty);
    if (foodObject) foodObject->IsActiveAction = !empty;
    if (currentFoodObj)
        if (auto* sr = currentFoodObj->GetComponent<engine::SpriteRenderer>())
            sr->SetColor(empty ? engine::Color{0.55f, 0.55f, 0.6f, 0.55f} : engine::Color::White());
}

void FoodPlusButton::OnClick() {
    core::Services::Get<pet::ICareActionUi>().ShowFoodShop();
}

void FoodArrow::OnClick() {
    if (!carousel) return;
    if (left)
        carousel->OnLeftArrowClick();
    else
        carousel->OnRightArrowClick();
}

// ---- FoodCarousel ----

void FoodCarousel::Start() {
    Initialize();
}

void FoodCarousel::OnDestroy() {
    _subscriptions.Dispose();
    for (auto& s : _slides) s.Reset();
}

void FoodCarousel::OnInitialize() {
    engine::GameObject* parent = foodContentTr ? foodContentTr->GetGameObject() : GetGameObject();
    auto& stock = Data::StaticData::Food();
    if (foodTemplate)
        for (const ShopData& row : CarouselRows()) {
            FoodItem* item = foodTemplate(parent);
            if (!item) continue;
            item->GetGameObject()->GetTransform()->SetPosition(glm::vec3(0.f));
            item->Setup(row.itemID, stock.GetCount(row.itemID));
            item->GetGameObject()->SetActive(false);
            foodItemList.emplace_back(item);
        }
    const int n = static_cast<int>(foodItemList.size());
    // currentIdx starts at 0, so entries 0, 1 and 2 take anchors 1, 2 and 3; a shorter list leaves
    // the later anchors empty.
    for (int k = 0; k < 3 && k < n; ++k) Place(foodItemList[static_cast<size_t>(k)].Get(), k + 1);
    // Subscribed only after the list is built, since the listener walks it.
    _subscriptions.Add(stock.SubscribeFood(_foodListener));
    _subscriptions.Add(core::Services::Get<pet::IHomeView>().CurrentWaypoint().Subscribe(
        [this](const IngameWaypoint& waypoint) { OnUpdateWayPoint(waypoint); }));
    if (stock.FoodKeys.size() == 1) CenterFood(stock.FoodKeys.front());
}

FoodItem* FoodCarousel::GetFoodItem(const std::string& foodId) const {
    for (const auto& item : foodItemList)
        if (item && item->FoodID == foodId) return item.Get();
    return nullptr;
}

FoodItem* FoodCarousel::ItemAt(int offset) const {
    const int n = static_cast<int>(foodItemList.size());
    if (n == 0) return nullptr;
    // ShiftLeft can leave currentIdx equal to n, so the sum is wrapped here. With fewer than three
    // entries two offsets can give the same entry.
    return foodItemList[static_cast<size_t>(Mod(currentIdx + offset, n))].Get();
}

void FoodCarousel::Place(FoodItem* item, int anchor) {
    if (!item || anchor < 0 || anchor >= static_cast<int>(foodPositions.size()) || !foodPositions[anchor])
        return;
    // Entries are hidden until they get an anchor, so placing one also shows it.
    item->GetGameObject()->SetActive(true);
    item->GetGameObject()->GetTransform()->SetPosition(
        foodPositions[static_cast<size_t>(anchor)]->Position());
}

void FoodCarousel::CenterFood(const std::string& foodId) {
    const int n = static_cast<int>(foodItemList.size());
    int i = -1;
    for (int k = 0; k < n; ++k)
        if (foodItemList[static_cast<size_t>(k)] && foodItemList[static_cast<size_t>(k)]->FoodID == foodId) {
            i = k;
            break;
        }
    if (i < 0) {
        CustomLogger::Logger::LogError(kFoodIdError);
        return;
    }
    // Slides under way stop where they are; the row is then laid out afresh around the food.
    for (auto& s : _slides) s.Reset();
    _slides.clear();
    // A slide stopped above can no longer clear the flag itself; left set, it would block the
    // arrows.
    isMoving = false;
    // With n = 5 and the food at 0, left is 4 and right is 1. With two foods both neighbours are
    // the same entry; the left test below comes first, so it goes to the left anchor and the right
    // one stays empty.
    const int left = Mod(i - 1, n), right = Mod(i + 1, n);
    currentIdx = left;
    for (int k = 0; k < n; ++k) {
        FoodItem* item = foodItemList[static_cast<size_t>(k)].Get();
        if (!item) continue;
        if (k == i)
            Place(item, 2);
        else if (k == left)
            Place(item, 1);
        else if (k == right)
            Place(item, 3);
        else
            item->GetGameObject()->SetActive(false);
    }
}

void FoodCarousel::RefreshCount() {
    auto& stock = Data::StaticData::Food();
    for (auto& item : foodItemList)
        if (item) item->SetCount(stock.GetCount(item->FoodID));
}

void FoodCarousel::OnFoodAction(const Data::FoodActionInfo& info) {
    // Counts are refreshed for every action, but only an added food moves the row; eating leaves
    // it where it is.
    RefreshCount();
    if (info.ActionType == Data::FoodActionInfo::FoodActionType::Add) CenterFood(info.FoodId);
}

void FoodCarousel::OnUpdateWayPoint(IngameWaypoint waypoint) {
    if (canvasObj) canvasObj->SetActive(waypoint == IngameWaypoint::Kitchen);
}

// The left arrow asks for the entry beyond the left edge, so the row itself moves right; the right
// arrow is the mirror of this.
void FoodCarousel::OnLeftArrowClick() {
    if (!isMoving) ShiftRight();
}
void FoodCarousel::OnRightArrowClick() {
    if (!isMoving) ShiftLeft();
}
void FoodCarousel::ShiftFoods(ShiftDirection direction) {
    if (isMoving) return;
    if (direction == ShiftDirection::Left)
        ShiftLeft();
    else
        ShiftRight();
}

void FoodCarousel::StartSlide(FoodItem* item, int anchor, bool deactivateAtEnd) {
    if (!item || anchor < 0 || anchor >= static_cast<int>(foodPositions.size())) return;
    const glm::vec3 target = foodPositions[static_cast<size_t>(anchor)]->Position();
    _slides.push_back(
        engine::OwnedRoutine::Start(this, [this, ref = engine::Ref<FoodItem>(item), target, deactivateAtEnd] {
            return MoveToPosition(ref, target, deactivateAtEnd);
        }));
}

void FoodCarousel::ShiftLeft() {
    const int n = static_cast<int>(foodItemList.size());
    // With fewer than four foods one entry would have to be in two places at once.
    if (n < 4) return;
    _slides.clear();
    // Brings an index that reached n on the previous shift back into the list before it is used
    // directly.
    currentIdx = Mod(currentIdx, n);
    StartSlide(foodItemList[static_cast<size_t>(currentIdx)].Get(), 0, true);
    currentIdx += 1;
    // Each entry is snapped to the anchor it leaves, then slid one to the left. From currentIdx 0
    // with n = 5, entry 0 goes out to anchor 0, entries 1 and 2 go to anchors 1 and 2, and entry 3
    // comes in from anchor 4 to 3.
    for (int j = 0; j < 3; ++j) {
        FoodItem* item = foodItemList[static_cast<size_t>(Mod(currentIdx + j, n))].Get();
        Place(item, j + 2);
        StartSlide(item, j + 1, false);
    }
}

void FoodCarousel::ShiftRight() {
    const int n = static_cast<int>(foodItemList.size());
    if (n < 4) return;
    _slides.clear();
    currentIdx -= 1;
    if (currentIdx < 0) currentIdx += n;
    const int a = static_cast<int>(foodPositions.size());
    // currentIdx has already stepped back, so the old right entry is now at offset 3. From 0 with
    // n = 5, currentIdx becomes 4 and entry (4 + 3) % 5 = 2 leaves to the right.
    StartSlide(foodItemList[static_cast<size_t>(Mod(currentIdx + 3, n))].Get(), a - 1, true);
    for (int j = 2; j >= 0; --j) {
        FoodItem* item = foodItemList[static_cast<size_t>(Mod(currentIdx + j, n))].Get();
        // With five anchors, offset j starts at anchor j and ends at j + 1, so the new left entry
        // comes in from anchor 0.
        Place(item, a - 5 + j);
        StartSlide(item, a - 4 + j, false);
    }
}

engine::Task<> FoodCarousel::MoveToPosition(engine::Ref<FoodItem> item, glm::vec3 target,
                                            bool deactivateAtEnd) {
    while (item) {
        engine::Transform* t = item->GetGameObject()->GetTransform();
        const glm::vec3 d = target - t->Position();
        // The distance is compared squared, so this means within 0.00001 units of the target.
        if (glm::dot(d, d) < 1e-10f) {
            isMoving = false;
            break;
        }
        isMoving = true;
        const float step = moveSpeed * engine::Time::deltaTime();
        const float remaining = glm::length(d);
        // A step that would overshoot lands exactly on the target, and the next pass then sees the
        // arrival. At speed 5 and a 0.02 s frame the step is 0.1, so a remaining 0.04 is closed at
        // once.
        t->SetPosition(step >= remaining ? target : t->Position() + d / remaining * step);
        co_await engine::NextFrame();
    }
    if (deactivateAtEnd && item) item->GetGameObject()->SetActive(false);
}
