/*
 * Builds a hidden overlay with one text label the first time it is asked for, then hands out that
 * same console. While active, each Update compares the log's line count with the count last shown
 * and rewrites the label only when they differ.
 */
#include "platform/ui/DebugConsole.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

using namespace engine;

namespace ui {

namespace {
// Above popups, toasts and the fade screen: a console is only useful when nothing hides it.
constexpr int kSortingOrder = 30000;
}  // namespace

DebugConsole* DebugConsole::Instance(bool create) {
    // Empty again once the engine that held it is gone (each test run starts a new one).
    static Ref<DebugConsole> current;
    if (DebugConsole* console = current.Get()) return console;
    if (!create) return nullptr;
    UiBuilder builder("DebugConsole", kSortingOrder);
    GameObject* root = builder.Root();
    DontDestroyOnLoad(root);
    GameObject* panel = builder.Panel("Panel", {0, 560}, {1060, 760}, Color{0.05f, 0.06f, 0.1f, 0.78f}, 24,
                                      Color{1, 1, 1, 0.25f}, 2);
    // The panel sorts above the other canvases, so as a raycast target it would take the presses
    // meant for the UI beneath it.
    panel->GetComponent<Image>()->SetRaycastTarget(false);
    Text* text = builder.Label("Lines", "", {0, 560}, 22, Color{0.92f, 0.95f, 1, 1}, std::nullopt, 0, panel);
    auto* rt = text->GetGameObject()->GetComponent<RectTransform>();
    rt->SetSizeDelta({1020, 730});
    rt->SetAnchoredPosition({0, 0});
    // Text grows up from the bottom edge, which keeps the last line in place.
    text->SetAlignment(TextAnchor::LowerLeft);
    auto* console = root->AddComponent<DebugConsole>();
    console->text_ = text;
    // Starts hidden; SetVisible(true) is what brings it up.
    root->SetActive(false);
    current.Reset(console);
    return console;
}

void DebugConsole::SetVisible(bool visible) {
    GetGameObject()->SetActive(visible);
    // Fills the label at once instead of waiting for the next Update.
    if (visible) Refresh();
}

bool DebugConsole::IsVisible() const {
    return GetGameObject()->ActiveSelf();
}

const std::string& DebugConsole::ShownText() const {
    static const std::string empty;
    return text_ ? text_->GetText() : empty;
}

void DebugConsole::Update() {
    Refresh();
}

void DebugConsole::Refresh() {
    // The count starts at UINT64_MAX, so the first refresh runs even when the log has no lines.
    if (!text_ || Debug::LineCount() == shownCount_) return;
    shownCount_ = Debug::LineCount();
    std::string joined;
    for (const std::string& line : Debug::RecentLines(ShownLines)) {
        if (!joined.empty()) joined += '\n';
        joined += line;
    }
    text_->SetText(joined);
}

}  // namespace ui
