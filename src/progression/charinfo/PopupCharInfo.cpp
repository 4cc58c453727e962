/*
 * Builds and drives a popup that shows the pet's picture, name, level and stats. Build creates the
 * object tree and stores references to the parts that change, and Init connects the close button.
 * While the popup is shown, a subscription to appearance changes swaps the picture through
 * SetCharacterObject and then the texts and chart through RefreshInfo. Drags on the stage reach
 * Turn by way of ModelRotator. Angle and light intensity are shared state, and ApplyModel is the
 * one place that turns them into the picture's scale and colour.
 */
#include "progression/charinfo/PopupCharInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/ExtendClass.h"
#include "core/Logger.h"
#include "core/data/CharacterCollection.h"
#include "core/data/CharacterData.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PolygonChart.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TabControl.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAnchor.h"
#include "progression/charinfo/StatChart.h"
#include "progression/rewards/RewardLook.h"
#include "ui/ButtonAnimator.h"
#include "ui/PopupLook.h"
#include "ui/UITextureLoader.h"

using namespace engine;
using namespace PopupLook;
using CustomLogger::Logger;

namespace CharInfoUI {

namespace {
constexpr glm::vec2 kPanelSize{940, 1500};
constexpr glm::vec2 kModelSize{520, 520};
constexpr int kChartSize = 400;
constexpr glm::vec2 kStatRowSize{380, 88};

// A dim light still lets the pet be seen: the tint runs from this floor to full at intensity 1.
constexpr float kDarkestTint = 0.55f;
}  // namespace

// Only the horizontal part of the drag counts: 40 pixels to the right turn the model by 20
// degrees. The reference is tested first, so a drag without a popup does nothing.
void ModelRotator::OnDrag(PointerEventData& e) {
    if (PopupCharInfo* p = popup.Get()) p->Turn(e.delta.x * PopupCharInfo::kTurnPerPixel);
}

// The result feeds the tint in ApplyModel, so the differences on screen are milder than the
// numbers suggest: 0.2 gives a tint of 0.64 and 1.0 gives 1. A type without its own case gets 0.6,
// which is also the member's initial value.
float PopupCharInfo::GetLightIntensity(CharacterType type) {
    switch (type) {
        case CharacterType::Cheese:
            return 0.7f;
        case CharacterType::Eggplant:
            return 1.0f;
        case CharacterType::Onion:
            return 0.5f;
        case CharacterType::Sparrow:
            return 0.5f;
        case CharacterType::Pigeon:
            return 0.5f;
        case CharacterType::Dove:
            return 0.5f;
        case CharacterType::Magpie:
            return 0.5f;
        case CharacterType::Catsamsaek:
            return 0.2f;
        case CharacterType::Acornrat:
            return 1.0f;
        case CharacterType::Catnoraeng:
            return 0.4f;
        case CharacterType::Puppy:
            return 0.6f;
        case CharacterType::Catsiamese:
            return 0.2f;
        default:
            return 0.6f;
    }
}

// The flag keeps a repeated call from adding a second listener, which would run Hide twice for one
// click.
void PopupCharInfo::Init() {
    if (_isInitialized) return;
    _isInitialized = true;
    if (Button* close = closeButton.Get()) close->onClick().AddListener(Delegate<void()>([this] { Hide(); }));
}

// The enum value is the tab's index in the control, so its numbers must follow the order in which
// Build adds the tabs.
void PopupCharInfo::SetTab(TabPage tab) {
    if (TabControl* tabs = tabController.Get()) tabs->Select(static_cast<int>(tab));
}

// The type is recorded before the picture is looked up, so CurrentCharacterType follows the
// request even when no picture is found. In that case the model object is hidden and the light and
// scale stay untouched.
void PopupCharInfo::SetCharacterObject(CharacterType type) {
    _currentType = type;
    Image* image = model.Get();
    auto* loader = UITextureLoader::Instance();
    auto sprite = loader ? loader->GetThumbnailSprite(type) : nullptr;
    if (!image) return;
    // Also switches the object back on after an earlier species without a picture had hidden it.
    image->GetGameObject()->SetActive(sprite != nullptr);
    if (!sprite) return;
    image->SetSprite(sprite);
    _lightIntensity = GetLightIntensity(type);
    ApplyModel();
}

// Adds to the angle and wraps it into one turn. fmod keeps the sign of its first operand, so a
// negative result needs one more turn: from 10, a turn of -30 gives -20 and ends at 340.
void PopupCharInfo::Turn(float degrees) {
    // An infinite or NaN step would make the angle NaN, and no later turn could bring it back.
    if (!std::isfinite(degrees)) return;
    _angle = std::fmod(_angle + degrees, 360.f);
    if (_angle < 0.f) _angle += 360.f;
    ApplyModel();
}

void PopupCharInfo::ResetRotation() {
    _angle = 0.f;
    ApplyModel();
}

// The flat picture turns as a card does: its width follows the cosine of the angle (the back shows
// mirrored), and the light tints it.
void PopupCharInfo::ApplyModel() {
    Image* image = model.Get();
    if (!image) return;
    // At 60 degrees the picture is half as wide, at 90 it is practically a line, and at 180 the
    // scale is -1, which mirrors it.
    const float c = std::cos(_angle * 3.14159265f / 180.f);
    image->GetGameObject()->GetTransform()->SetLocalScale({c, 1.f, 1.f});
    // An intensity of 0.5 gives 0.55 + 0.45 * 0.5 = 0.775. The clamp keeps the tint between 0.55
    // and 1 for intensities out of range.
    const float tint = kDarkestTint + (1.f - kDarkestTint) * std::clamp(_lightIntensity, 0.f, 1.f);
    image->SetColor(Color(tint, tint, tint, 1.f));
}

// The stats come from the current character's data, while the name and level follow the species
// passed in.
void PopupCharInfo::RefreshInfo(CharacterType look) {
    const Data::Stats& stats = Data::StaticData::Character().Stat;
    if (PolygonChart* c = chart.Get()) StatChart::Fill(*c, stats, kChartSize, kChartSize);
    const auto values = stats.ToStringDict();
    // Stops at the shorter of the two lists, so a differing number of rows and stats never reads
    // past either end.
    for (std::size_t i = 0; i < statTexts.size() && i < values.size(); ++i) {
        if (Text* name = statTexts[i].first.Get())
            name->SetText(Localization::Extend::ToLocalize(values[i].first));
        if (Text* value = statTexts[i].second.Get()) {
            // Casting a float outside the 32-bit integer range is undefined, and that range ends
            // at 2147483647, hence the bound of 2.0e9. For example, 12.9 shows as 12 and -3.7 as
            // -3.
            const float v = values[i].second;
            // Truncated toward zero; a value no integer holds shows as 0.
            const bool fits = std::isfinite(v) && std::fabs(v) < 2.0e9f;
            value->SetText(ExtendClass::ToNumber(fits ? static_cast<std::int32_t>(v) : 0));
        }
    }
    // The collection's entry doubles as the level. Without one the popup logs an error and still
    // shows level 1.
    int level = 1;
    if (auto count = Data::StaticData::CharacterCollection().IsCharacterUnlocked(look))
        level = *count;
    else
        Logger::LogError("the information popup shows a species that is not unlocked");
    if (Text* name = charNameText.Get())
        name->SetText(Localization::Extend::ToLocalize(CharacterTypeName(look)) + " Lv" +
                      std::to_string(level) + " ");
    // Each refresh turns the model back to the front, so a new species does not start at the angle
    // of the last one.
    ResetRotation();
}

void PopupCharInfo::OnShow() {
    // In the language of the moment.
    if (Text* label = infoTabLabel.Get())
        label->SetText(Localization::Extend::ToLocalize("char_info_tab_info"));
    // Picture first, then information: RefreshInfo ends by resetting the angle, which redraws the
    // new picture facing front.
    _disposable =
        Data::StaticData::Character().SubscribeAppearanceChanged([this](const Data::IAppearance& look) {
            SetCharacterObject(look.CType());
            RefreshInfo(look.CType());
        });
    // Selects a page only when none is selected, so a tab chosen earlier survives closing and
    // reopening.
    if (TabControl* tabs = tabController.Get(); tabs && tabs->SelectedIndex() < 0) tabs->Select(Info);
    UIPopup::OnShow();
}

// Ends the subscription made in OnShow, so appearance changes do not redraw a hidden popup.
void PopupCharInfo::OnHide() {
    _disposable.Dispose();
    UIPopup::OnHide();
}

namespace {

// Creates one empty text cell of a stat row. RefreshInfo writes the text later through the
// returned pointer.
Text* StatLabel(GameObject* row, const char* name, glm::vec2 centre, glm::vec2 size, TextAnchor anchor) {
    auto* go = Node(name, row);
    Centre(go->GetComponent<RectTransform>(), centre, size);
    Text* text = Label(go, "Label", "", 40, kBrown, false);
    text->SetAlignment(anchor);
    return text;
}

}  // namespace

// The texts are left empty here because they depend on the pet or the language; OnShow and
// RefreshInfo fill them.
UIPopup* PopupCharInfo::Build(GameObject* parent) {
    auto* root = RewardLook::PopupRoot(parent, Kind);
    auto* popup = root->AddComponent<PopupCharInfo>();
    auto* panel = RewardLook::TitledPanel(root, {0, -20}, kPanelSize, kTeal, "char_info_title", 700);
    auto* close = Node("CloseButton", panel);
    Centre(close->GetComponent<RectTransform>(), {430, 700}, {100, 100});
    CloseFace(close);
    close->AddComponent<ButtonAnimator>();
    popup->closeButton.Reset(close->AddComponent<Button>());

    // The model on its stage; the stage takes the drags that turn it.
    auto* stage = Node("ModelStage", panel);
    Centre(stage->GetComponent<RectTransform>(), {0, 330}, {860, 560});
    Box(stage, {860, 560}, 40, kCream, kPanelOutline, 4, false);
    stage->AddComponent<ModelRotator>()->popup.Reset(popup);
    auto* modelGo = Node("characterGroupParent", stage);
    Centre(modelGo->GetComponent<RectTransform>(), {0, 0}, kModelSize);
    auto* modelImage = modelGo->AddComponent<Image>();
    modelImage->SetPreserveAspect(true);
    // The picture lies on the stage and must let pointer events through, or it would take the
    // drags meant for the rotator.
    modelImage->SetRaycastTarget(false);
    popup->model.Reset(modelImage);

    auto* tabControl = panel->AddComponent<TabControl>();
    popup->tabController.Reset(tabControl);
    Text* tabLabel = nullptr;
    auto* infoTab = PillButton(panel, "InfoTab", {-300, -10}, {260, 90}, kTeal, &tabLabel, "");
    popup->infoTabLabel.Reset(tabLabel);

    // The information page: the species and level, the chart and one row per stat.
    auto* page = Node("InfoPage", panel);
    Centre(page->GetComponent<RectTransform>(), {0, -390}, {860, 700});
    auto* nameGo = Node("charNameText", page);
    Centre(nameGo->GetComponent<RectTransform>(), {0, 300}, {820, 80});
    popup->charNameText.Reset(Label(nameGo, "Label", "", 48, kBrown, false));
    // The rim: every stat at its maximum, under the pet's own polygon.
    auto* rimGo = Node("ChartRim", page);
    Centre(rimGo->GetComponent<RectTransform>(), {-210, -40}, {kChartSize, kChartSize});
    auto* rim = rimGo->AddComponent<PolygonChart>();
    rim->fillColor = kCream;
    rim->outlineColor = kPanelOutline;
    rim->SetRaycastTarget(false);
    // Six equal fractions give a regular hexagon. It does not depend on the pet, so it is drawn
    // once here and not again in RefreshInfo.
    rim->SetVertexCount(6);
    for (int i = 0; i < 6; ++i) rim->SetFraction(i, 1.f);
    rim->Redraw(kChartSize, kChartSize);
    auto* chartGo = Node("chart", page);
    // Same centre and size as the rim, so a stat at its maximum touches the rim's corner.
    Centre(chartGo->GetComponent<RectTransform>(), {-210, -40}, {kChartSize, kChartSize});
    auto* chart = chartGo->AddComponent<PolygonChart>();
    chart->fillColor = kTeal.WithAlpha(0.6f);
    chart->outlineColor = Darker(kTeal);
    chart->SetRaycastTarget(false);
    popup->chart.Reset(chart);
    for (int i = 0; i < 6; ++i) {
        auto* row = Node("Stat" + std::to_string(i), page);
        // Rows are 88 high with a gap of 4, so the centres step down by 92: 200, 108, 16, -76,
        // -168 and -260.
        Centre(row->GetComponent<RectTransform>(), {220, 200 - i * (kStatRowSize.y + 4)}, kStatRowSize);
        Pill(row, kStatRowSize, kCream, kPanelOutline, false)->SetRaycastTarget(false);
        Text* n = StatLabel(row, "nameText", {-50, 0}, {250, 80}, TextAnchor::MiddleLeft);
        Text* v = StatLabel(row, "valueText", {130, 0}, {100, 80}, TextAnchor::MiddleRight);
        // Appended in index order, since RefreshInfo matches row i with stat i.
        popup->statTexts.emplace_back(Ref<Text>(n), Ref<Text>(v));
    }
    // The first tab added gets index 0, the value of Info.
    tabControl->AddTab(infoTab->GetGameObject(), page);
    return popup;
}

}  // namespace CharInfoUI
