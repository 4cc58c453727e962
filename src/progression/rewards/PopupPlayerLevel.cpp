/*
 * Builds one row per entry of the level table and keeps the popup in step with the player's data.
 * A subscription held while the component is enabled drives the level number and the gauge, while
 * OnShow renews the row labels, moves the portrait and scrolls to the present level. Init must run
 * after Build, since it collects the rows from the object tree; until then RowOfLevel gives -1 and
 * OnShow leaves portrait and scroll alone. Rows are found by position, which relies on the table
 * running in order from level 1.
 */
#include "progression/rewards/PopupPlayerLevel.h"

#include <algorithm>
#include <string>

#include "core/ExtendClass.h"
#include "core/Logger.h"
#include "core/data/CharacterData.h"
#include "core/data/DataTableLoader.h"
#include "core/data/LevelRewards.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "core/data/tables/PlayerLevelInfo.h"
#include "core/localization/Extend.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ShapeRaster.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "progression/rewards/AbstractReward.h"
#include "progression/rewards/RewardLook.h"
#include "ui/ButtonAnimator.h"
#include "ui/PopupLook.h"
#include "ui/PopupManager.h"
#include "ui/UITextureLoader.h"
#include "ui/widgets/ScrollViewSnapper.h"

using namespace engine;
using namespace PopupLook;

namespace {
constexpr glm::vec2 kPanelSize{940, 1500};
constexpr glm::vec2 kRowSize{820, 150};
constexpr float kRowGap = 16.f;
// Measured from the row's left edge at mid-height, where the portrait's anchor and pivot lie. The
// 124 wide disc covers 10 to 134, and the level label's box begins at 140.
constexpr glm::vec2 kPortraitAt{10.f, 0.f};
}  // namespace

// The test for a need of zero or less also keeps the division valid. 30 of 120 gives 0.25, and 150
// of 120 is held at 1.
float PopupPlayerLevel::GaugeFill(int exp, int needExp) {
    if (needExp <= 0) return 1.f;
    return std::clamp(static_cast<float>(exp) / static_cast<float>(needExp), 0.f, 1.f);
}

// Level 1 is row 0; in a list of 50 rows, level 60 gives row 49 and level 0 gives row 0. The empty
// list is answered first, because clamp needs an upper bound that is not below the lower one.
int PopupPlayerLevel::RowOfLevel(int level) const {
    if (_items.empty()) return -1;
    return std::clamp(level - 1, 0, static_cast<int>(_items.size()) - 1);
}

void PopupPlayerLevel::Init() {
    // A second run would add another close listener and another snapper object.
    if (_isInitialized) return;
    _isInitialized = true;
    if (Button* close = CloseButton.Get()) close->onClick().AddListener(Delegate<void()>([this] { Hide(); }));
    _items.clear();
    // The order in which the rows are found becomes their index, and so their level; Build adds
    // them in table order.
    for (auto* row : GetGameObject()->GetComponentsInChildren<PlayerLevelUIItem>(true))
        _items.emplace_back(row);
    // The snapper works on the grid and scroll view that Build stored, and OnShow uses it to bring
    // a row into view.
    auto* snapperGo = GameObject::Create("snapper", GetGameObject());
    auto* snapper = snapperGo->AddComponent<ScrollViewSnapper>();
    snapper->gridLayoutGroup = gridLayoutGroup;
    snapper->scrollView = scrollRect;
    _snapper.Reset(snapper);
    // The manager is looked up at the click rather than here, and a click without one does
    // nothing.
    if (UIItem* info = levelInfo.Get())
        info->Clickable(Delegate<void()>([] {
            if (auto* m = PopupManager::Instance()) m->ShowPlayerLevel();
        }));
}

void PopupPlayerLevel::OnShow() {
    const int level = Data::StaticData::Player().GetLevel();
    // One index serves both the portrait and the scrolling, so the two agree on the present level.
    const int row = RowOfLevel(level);
    // In the language of the moment.
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (PlayerLevelUIItem* item = _items[i].Get(); item && item->texts.count("level"))
            item->GetText("level")->SetText(
                Localization::Extend::ToLocalize("player_level_row", static_cast<int>(i) + 1));
    // The pet's appearance is read at each show, so a change since the last one appears here.
    // Without a loader the earlier picture stays.
    if (UIItem* portrait = character.Get()) {
        auto* loader = UITextureLoader::Instance();
        if (loader && portrait->images.count("thumbnail"))
            portrait->GetImage("thumbnail")
                ->SetSprite(
                    loader->GetThumbnailSprite(Data::StaticData::Character().GetAppearance().CType()));
        // The portrait becomes a child of the row and so scrolls with it. Its position is set
        // again after the move, relative to the new parent.
        if (row >= 0) {
            portrait->GetGameObject()->SetParent(_items[static_cast<std::size_t>(row)]->GetGameObject(),
                                                 false);
            if (auto* rt = portrait->GetGameObject()->GetComponent<RectTransform>())
                rt->SetAnchoredPosition(kPortraitAt);
        }
    }
    // The list is scrolled before the base class carries out its own part of showing.
    if (ScrollViewSnapper* snapper = _snapper.Get(); snapper && row >= 0) snapper->SnapToItem(row);
    UIPopup::OnShow();
}

void PopupPlayerLevel::OnEnable() {
    // The callback captures this popup, so the subscription is kept in a member that OnDisable can
    // dispose of.
    _disposable =
        Data::StaticData::Player().SubscribeLevelNExp([this](int level, int exp) { ApplyLevel(level, exp); });
}

void PopupPlayerLevel::OnDisable() {
    // Ends the updates while the popup is disabled; the next OnEnable subscribes anew.
    _disposable.Dispose();
}

// The subscription brings level and experience but not the experience needed, which is read from
// the player here. The number and the gauge are updated independently, so a display with only one
// of them still works.
void PopupPlayerLevel::ApplyLevel(int level, int exp) {
    const int need = Data::StaticData::Player().GetNeedExp();
    CustomLogger::Logger::Log("UIManager.Subscribes() - level: " + std::to_string(level) +
                              "\nexp: " + std::to_string(exp) + "\nmax exp: " + std::to_string(need));
    UIItem* info = levelInfo.Get();
    if (!info) return;
    if (info->texts.count("level")) info->GetText("level")->SetText(ExtendClass::ToNumber(level));
    if (info->images.count("gauge")) info->GetImage("gauge")->SetFillAmount(GaugeFill(exp, need));
}

namespace {

// A row: the level's number at the left, past the portrait's place, and its rewards at the right.
PlayerLevelUIItem* LevelRow(GameObject* content, int level, const Data::LevelRewards& rewards) {
    auto* go = Node("Level" + std::to_string(level), content);
    RectTransform::Ensure(go)->SetSizeDelta(kRowSize);
    // Odd levels are cream and even ones white, which sets neighbouring rows apart.
    Box(go, kRowSize, 36, level % 2 ? kCream : Color::White(), kPanelOutline, 4, false)
        ->SetRaycastTarget(false);
    auto* row = go->AddComponent<PlayerLevelUIItem>();
    auto* name = Node("level", go);
    Centre(name->GetComponent<RectTransform>(), {-120, 0}, {300, 90});
    // The text given here is the first one only; OnShow writes it again through the same "level"
    // key.
    row->texts["level"].Reset(
        Label(name, "Label", Localization::Extend::ToLocalize("player_level_row", level), 46, kBrown, false));
    // Rewards stand at x = 110, 230 and 350. The third picture ends at 382, inside the row's half
    // width of 410.
    float x = 110.f;
    int shown = 0;
    for (const auto& item : rewards.Rewards) {
        // Null rewards use up no place, and after three shown the rest of the list is passed over.
        if (!item.reward || shown == 3) continue;
        Picture(go, "reward" + std::to_string(shown), item.reward->Icon(), {x, 8}, {64, 64});
        auto* q = Node("quantity" + std::to_string(shown), go);
        Centre(q->GetComponent<RectTransform>(), {x, -46}, {110, 40});
        Label(q, "Label", ExtendClass::ToNumber(item.reward->Quantity()), 30, kBrown, false);
        x += 120.f;
        ++shown;
    }
    return row;
}

}  // namespace

UIPopup* PopupPlayerLevel::Build(GameObject* parent) {
    auto* root = RewardLook::PopupRoot(parent, Kind);
    auto* popup = root->AddComponent<PopupPlayerLevel>();
    auto* panel = RewardLook::TitledPanel(root, {0, -20}, kPanelSize, kPink, "player_level_title", 700);
    auto* close = Node("CloseButton", panel);
    Centre(close->GetComponent<RectTransform>(), {430, 700}, {100, 100});
    CloseFace(close);
    close->AddComponent<ButtonAnimator>();
    popup->CloseButton.Reset(close->AddComponent<Button>());

    // The present level and its gauge.
    auto* info = Node("LevelInfo", panel);
    Centre(info->GetComponent<RectTransform>(), {0, 530}, {820, 130});
    Pill(info, {820, 130}, kCream, Darker(kPink, 0.15f), false);
    info->AddComponent<ButtonAnimator>();
    auto* infoItem = info->AddComponent<UIItem>();
    auto* star = Node("Star", info);
    Centre(star->GetComponent<RectTransform>(), {-330, 0}, {110, 110});
    Circle(star, 110, kPink, Darker(kPink), false)->SetRaycastTarget(false);
    infoItem->texts["level"].Reset(Label(star, "level", "1", 52, Color::White(), true));
    auto* back = Node("GaugeBack", info);
    Centre(back->GetComponent<RectTransform>(), {60, 0}, {600, 48});
    Pill(back, {600, 48}, Color::FromHex(0xF3E7DA), Darker(kPink, 0.2f), false)->SetRaycastTarget(false);
    auto* fillGo = Node("gauge", back);
    Centre(fillGo->GetComponent<RectTransform>(), {0, 0}, {584, 34});
    ShapeStyle style;
    style.fill = kPink;
    style.fillBottom = Darker(kPink, 0.12f);
    auto* fill = fillGo->AddComponent<Image>();
    // The sprite is drawn at full length; the horizontal fill amount set by ApplyLevel decides how
    // much of it is seen.
    fill->SetSprite(ShapeRaster::Pill("gauge_player_level", 584, 34, style));
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetRaycastTarget(false);
    infoItem->images["gauge"].Reset(fill);
    popup->levelInfo.Reset(infoItem);

    // The list of levels.
    const glm::vec2 viewSize{860, 1160};
    auto* view = Node("ScrollView", panel);
    Centre(view->GetComponent<RectTransform>(), {0, -150}, viewSize);
    // The mask takes its shape from this image, while the setting below keeps the image itself
    // from being shown.
    view->AddComponent<Image>()->SetColor(Color::White().WithAlpha(0.01f));
    view->AddComponent<Mask>()->SetShowMaskGraphic(false);
    auto* scroll = view->AddComponent<ScrollRect>();
    auto* content = Node("Content", view);
    auto* contentRt = content->GetComponent<RectTransform>();
    // Anchor and pivot sit at the top centre, so the content grows downwards as rows are added and
    // level 1 stays at the top.
    contentRt->SetAnchorMin({0.5f, 1.f});
    contentRt->SetAnchorMax({0.5f, 1.f});
    contentRt->SetPivot({0.5f, 1.f});
    contentRt->SetSizeDelta({kRowSize.x, 0});
    contentRt->SetAnchoredPosition({0, 0});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->SetCellSize(kRowSize);
    grid->SetSpacing({0, kRowGap});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(1);
    // The height starts at 0 and follows the grid: ten rows need 10 * 150 + 9 * 16 = 1644.
    content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(contentRt);
    scroll->SetViewport(view->GetComponent<RectTransform>());
    scroll->SetHorizontal(false);
    popup->gridLayoutGroup.Reset(grid);
    popup->scrollRect.Reset(scroll);

    auto* loader = DataTableLoader::Instance();
    // Without a loader or a table the popup is still built, with an empty list.
    const auto* levels = loader ? loader->GetData<PlayerLevelInfo>() : nullptr;
    const auto& player = Data::StaticData::Player();
    GameObject* firstRow = nullptr;
    if (levels)
        for (const auto& row : *levels) {
            // The table's key is used as the level, for the label as well as for looking up the
            // rewards.
            PlayerLevelUIItem* item = LevelRow(content, row.key, player.GetLevelRewards(row.key));
            if (!firstRow) firstRow = item->GetGameObject();
        }

    // The pet's portrait, on a row (never a cell of the list), moved onto the present level's when the
    // list shows.
    auto* portrait = Node("Character", firstRow ? firstRow : content);
    auto* prt = portrait->GetComponent<RectTransform>();
    // Anchored to the left middle of its parent, so the same offset fits whichever row the
    // portrait is moved to.
    prt->SetAnchorMin({0.f, 0.5f});
    prt->SetAnchorMax({0.f, 0.5f});
    prt->SetPivot({0.f, 0.5f});
    prt->SetSizeDelta({124, 124});
    Circle(portrait, 124, Color::White(), Darker(kPink, 0.1f), true)->SetRaycastTarget(false);
    auto* portraitItem = portrait->AddComponent<UIItem>();
    // A placeholder picture, replaced through the "thumbnail" key when the popup shows.
    portraitItem->images["thumbnail"].Reset(Picture(portrait, "thumbnail", "question", {0, 0}, {104, 104}));
    popup->character.Reset(portraitItem);
    return popup;
}
