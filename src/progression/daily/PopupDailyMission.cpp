/*
 * Builds the daily mission list and keeps its rows in order. The first Setup makes one row per
 * mission through the factory that Build stored; each Setup then sorts the rows by state, places
 * them by hand and scrolls to the top. A row reports a claim through the callback it was given,
 * which sorts and places the rows again. The container's height is worked out from the number of
 * rows, so any change to missionItems has to be followed by LayOutRows.
 */
#include "progression/daily/PopupDailyMission.h"

#include <algorithm>

#include "core/data/DataTableLoader.h"
#include "core/data/tables/Mission.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "progression/daily/DailyLook.h"
#include "progression/daily/MissionItem.h"
#include "ui/ButtonAnimator.h"
#include "ui/PopupLook.h"

using namespace engine;
using Data::MissionState;

namespace {
constexpr glm::vec2 kPanelSize{980, 1600};
constexpr glm::vec2 kRowSize{880, 176};
// A row's height of 176 plus a gap of 16; change it together with kRowSize.
constexpr float kRowStep = 192.f;

// With anchors and pivot at the top centre, y counts down from the parent's top edge and a larger
// height grows downwards. LayOutRows relies on both, for the rows and for the content.
void TopAnchored(RectTransform* rt, glm::vec2 size) {
    rt->SetAnchorMin({0.5f, 1.f});
    rt->SetAnchorMax({0.5f, 1.f});
    rt->SetPivot({0.5f, 1.f});
    rt->SetSizeDelta(size);
}

// The reward beside a state: the currency's icon and the amount.
void RewardPair(GameObject* parent, glm::vec2 centre, const Color& textColor) {
    // The pair is set around the given centre, icon 44 to the left and amount 30 to the right: a
    // centre of x = 36 puts them at -8 and 66.
    PopupLook::Picture(parent, "MissionRewardIcon", "icon_coin", {centre.x - 44, centre.y}, {64, 64});
    auto* amount = PopupLook::Node("MissionRewardAmount", parent);
    PopupLook::Centre(amount->GetComponent<RectTransform>(), {centre.x + 30, centre.y}, {100, 56});
    PopupLook::Label(amount, "Label", "", 40, textColor, true);
}

// Unlike the attendance cell, the row is given no references to its parts here. They can only be
// reached through the hierarchy, so keep node names and nesting in step with the code that looks
// them up.
MissionItem* BuildRow(GameObject* container) {
    using namespace PopupLook;
    auto* go = Node("MissionItem", container);
    TopAnchored(go->GetComponent<RectTransform>(), kRowSize);
    auto* row = go->AddComponent<MissionItem>();
    auto* back = Node("MissionBackground", go);
    Stretch(back->GetComponent<RectTransform>());
    Box(back, kRowSize, 36, Color::White(), Darker(kOrange, 0.05f), 4, true)->SetRaycastTarget(false);

    auto* thumbBack = Node("ThumbBack", go);
    Centre(thumbBack->GetComponent<RectTransform>(), {-366, 0}, {136, 136});
    Circle(thumbBack, 136, Color::White(), kPanelOutline, false)->SetRaycastTarget(false);
    Picture(go, "MissionThumbnail", "default_sprite", {-366, 0}, {110, 110});

    DailyLook::Caption(go, "MissionDesc", "", {-64, 36}, {440, 76}, 36, kBrown);
    DailyLook::Gauge(go, "MissionProgressbar", {-64, -38}, {440, 46}, kPink);
    // The gauge is fetched by the name it was just given, so that the three count labels become
    // its children and are placed from its centre.
    auto* bar = go->Find("MissionProgressbar");
    auto* current = Node("CurrentProgressCount", bar);
    Centre(current->GetComponent<RectTransform>(), {-46, 0}, {90, 40});
    Label(current, "Label", "0", 30, Color::White(), true);
    auto* slash = Node("Slash", bar);
    Centre(slash->GetComponent<RectTransform>(), {0, 0}, {30, 40});
    Label(slash, "Label", "/", 30, Color::White(), true);
    auto* goal = Node("GoalProgressCount", bar);
    Centre(goal->GetComponent<RectTransform>(), {46, 0}, {90, 40});
    Label(goal, "Label", "0", 30, Color::White(), true);

    // The state on the right; its button claims.
    auto* state = Node("MissionState", go);
    Centre(state->GetComponent<RectTransform>(), {318, 0}, {220, 140});
    // The state pills below have their raycasts off, so this invisible image is the surface that
    // takes the press for the button, whichever state is shown.
    state->AddComponent<Image>()->SetColor(Color::Clear());
    state->AddComponent<ButtonAnimator>();
    state->AddComponent<Button>();

    // Progress, Full and Rewarded fill the same rectangle, each with its own reward pair, so they
    // are meant to be shown one at a time. Inside Full, Default and Ad overlap in the same way.
    auto* progress = Node("Progress", state);
    Stretch(progress->GetComponent<RectTransform>());
    Pill(progress, {220, 110}, Color::FromHex(0xEFE6DC), kPanelOutline, false)->SetRaycastTarget(false);
    RewardPair(progress, {0, 0}, Color::White());

    auto* full = Node("Full", state);
    Stretch(full->GetComponent<RectTransform>());
    Pill(full, {220, 120}, kOrange, Darker(kOrange), true)->SetRaycastTarget(false);
    auto* plain = Node("Default", full);
    Stretch(plain->GetComponent<RectTransform>());
    RewardPair(plain, {0, 18}, Color::White());
    auto* adIcon = Node("AdIcon", plain);
    Centre(adIcon->GetComponent<RectTransform>(), {-80, 40}, {50, 50});
    DailyLook::Caption(full, "Text", "mission_claim", {0, -30}, {190, 46}, 32, Color::White(), true);
    auto* ad = Node("Ad", full);
    Stretch(ad->GetComponent<RectTransform>());
    Picture(ad, "AdMark", "icon_ad", {-70, 0}, {60, 60});
    RewardPair(ad, {36, 0}, Color::White());

    auto* rewarded = Node("Rewarded", state);
    Stretch(rewarded->GetComponent<RectTransform>());
    Pill(rewarded, {220, 110}, Color::FromHex(0xD7ECE3), Darker(kTeal, 0.1f), false)->SetRaycastTarget(false);
    RewardPair(rewarded, {10, 0}, Color::White());
    Picture(rewarded, "Check", "icon_check", {-80, 30}, {60, 60});
    return row;
}
}  // namespace

int PopupDailyMission::GetStateWeight(MissionState state) {
    switch (state) {
        case MissionState::Full:
            return 1;
        case MissionState::Progress:
            return 2;
        case MissionState::Rewarded:
            return 3;
    }
    // Reached only by a value outside the three states; its weight of 0 would sort it ahead of the
    // claimable rows.
    return 0;
}

void PopupDailyMission::Setup() {
    if (!isInitialize) {
        isInitialize = true;
        DataTableLoader* loader = DataTableLoader::Instance();
        const std::vector<Mission>* rows = loader ? loader->GetData<Mission>() : nullptr;
        // Without the table, the container or the factory no rows are made, and the ordering below
        // works on an empty list.
        if (rows && missionContainer && missionItemPrefab)
            for (const Mission& mission : *rows) {
                MissionItem* item = missionItemPrefab(missionContainer.Get());
                if (!item) continue;
                item->Setup(mission, [this](const std::string& type) { OnGetReward(type); });
                missionItems.emplace_back(item);
            }
    }
    ReorderMissions();
    // 1 is the top of the list. It is set after the reordering because that is where the content
    // gets its height.
    if (missionScrollRect) missionScrollRect->SetVerticalNormalizedPosition(1.f);
}

void PopupDailyMission::ReorderMissions() {
    // Dead references go first: the comparison and LayOutRows use the items without a null check.
    std::erase_if(missionItems, [](const Ref<MissionItem>& r) { return !r; });
    // Sorting starts at the second row, and the size check keeps begin() + 1 valid for an empty
    // list. States Progress, Rewarded, Full, Progress after the first row become Full, Progress,
    // Progress, Rewarded. Rows of equal state keep their present order, so a row just claimed
    // lands ahead of those claimed earlier.
    if (missionItems.size() > 1)
        std::stable_sort(missionItems.begin() + 1, missionItems.end(),
                         [](const Ref<MissionItem>& a, const Ref<MissionItem>& b) {
                             return GetStateWeight(a->GetMissionState()) <
                                    GetStateWeight(b->GetMissionState());
                         });
    LayOutRows();
}

// Three rows get y = -8, -200 and -392; y ends at -584, which makes the content 592 high. The last
// row's bottom is at 568, leaving 24 below it. With no rows the height is 16.
void PopupDailyMission::LayOutRows() {
    float y = -8.f;
    for (std::size_t i = 0; i < missionItems.size(); ++i) {
        MissionItem* item = missionItems[i].Get();
        item->GetGameObject()->SetSiblingIndex(static_cast<int>(i));
        item->GetGameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0, y});
        y -= kRowStep;
    }
    if (missionContainer)
        if (auto* rt = missionContainer->GetComponent<RectTransform>())
            rt->SetSizeDelta({kRowSize.x, -y + 8.f});
}

// The order comes from the rows' states and not from the type passed in, so a row must have
// changed its state before it calls this.
void PopupDailyMission::OnGetReward(const std::string&) {
    ReorderMissions();
}

UIPopup* PopupDailyMission::Build(GameObject* parent) {
    GameObject* root = DailyLook::PopupRoot(parent, Kind);
    auto* popup = root->AddComponent<PopupDailyMission>();
    GameObject* panel = DailyLook::Panel(root, kPanelSize, PopupLook::kOrange, "mission_title");
    DailyLook::CloseButton(panel, kPanelSize)->onClick().AddListener([popup] { popup->Hide(); });

    auto* view = PopupLook::Node("Scroll", panel);
    PopupLook::Centre(view->GetComponent<RectTransform>(), {0, -90}, {920, 1360});
    // The mask takes its shape from a graphic on its own node, so this almost clear image has to
    // stay even though it is not drawn.
    view->AddComponent<Image>()->SetColor(Color::White().WithAlpha(0.01f));
    view->AddComponent<Mask>()->SetShowMaskGraphic(false);
    auto* scroll = view->AddComponent<ScrollRect>();
    auto* content = PopupLook::Node("Content", view);
    auto* contentRt = content->GetComponent<RectTransform>();
    // The height is 0 only until LayOutRows sets it from the rows.
    TopAnchored(contentRt, {kRowSize.x, 0});
    contentRt->SetAnchoredPosition({0, 0});
    scroll->SetContent(contentRt);
    scroll->SetViewport(view->GetComponent<RectTransform>());
    scroll->SetHorizontal(false);
    popup->missionScrollRect.Reset(scroll);
    popup->missionContainer.Reset(content);
    // Must be set before the first Setup, the only one that makes rows.
    popup->missionItemPrefab = &BuildRow;
    return popup;
}
