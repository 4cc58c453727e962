#include "ui/UIItem.h"

#include <optional>

#include "core/audio/PlayUISound.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ButtonAnimator.h"

namespace {

using Path = std::vector<size_t>;

// Sibling indices from root down to g; none when g is not root or below it.
std::optional<std::vector<size_t>> PathBelow(const engine::GameObject* root, const engine::GameObject* g) {
    std::vector<size_t> path;
    for (; g && g != root; g = g->Parent()) {
        if (!g->Parent()) return std::nullopt;
        path.insert(path.begin(), static_cast<size_t>(g->GetSiblingIndex()));
    }
    if (g != root) return std::nullopt;
    return path;
}

// Copies the entries of one dictionary: parts inside the original's tree are noted by path and resolved
// in the copy; the others are shared as they are.
template <class T, class ObjectOf>
void CopyEntries(const engine::GameObject* originalRoot, const std::map<std::string, engine::Ref<T>>& from,
                 std::map<std::string, engine::Ref<T>>& to, std::vector<std::pair<std::string, Path>>& paths,
                 ObjectOf objectOf) {
    for (const auto& [key, ref] : from) {
        const T* part = ref.Get();
        auto path = part ? PathBelow(originalRoot, objectOf(part)) : std::nullopt;
        if (path)
            paths.emplace_back(key, std::move(*path));
        else
            to.emplace(key, ref);
    }
}

}  // namespace

UIItem::UIItem(const UIItem& other)
    : Component(other),
      // Parts the original has not resolved yet are noted relative to its tree, which the copy mirrors.
      _copiedImages(other._copiedImages),
      _copiedTexts(other._copiedTexts),
      _copiedComps(other._copiedComps) {
    const engine::GameObject* root = other.GetGameObject();
    std::vector<std::pair<std::string, Path>> paths;
    auto note = [&paths](std::vector<CopiedPart>& into) {
        for (auto& [key, path] : paths) into.push_back(CopiedPart{key, std::move(path)});
        paths.clear();
    };
    CopyEntries(root, other.images, images, paths, [](const engine::Image* p) { return p->GetGameObject(); });
    note(_copiedImages);
    CopyEntries(root, other.texts, texts, paths, [](const engine::Text* p) { return p->GetGameObject(); });
    note(_copiedTexts);
    CopyEntries(root, other.comps, comps, paths, [](const engine::GameObject* p) { return p; });
    note(_copiedComps);
}

void UIItem::Awake() {
    ResolveCopiedParts();
}

engine::GameObject* UIItem::FindCopiedPart(const std::vector<size_t>& path) const {
    engine::GameObject* g = GetGameObject();
    for (size_t index : path) {
        if (!g || index >= g->ChildCount()) return nullptr;
        g = g->GetChild(index);
    }
    return g;
}

void UIItem::ResolveCopiedParts() {
    if (!GetGameObject()) return;
    for (const CopiedPart& p : _copiedImages)
        if (engine::GameObject* g = FindCopiedPart(p.path))
            images[p.key].Reset(g->GetComponent<engine::Image>());
    for (const CopiedPart& p : _copiedTexts)
        if (engine::GameObject* g = FindCopiedPart(p.path))
            texts[p.key].Reset(g->GetComponent<engine::Text>());
    for (const CopiedPart& p : _copiedComps)
        if (engine::GameObject* g = FindCopiedPart(p.path)) comps[p.key].Reset(g);
    _copiedImages.clear();
    _copiedTexts.clear();
    _copiedComps.clear();
}

engine::Image* UIItem::GetImage(const std::string& key) {
    ResolveCopiedParts();
    auto it = images.find(key);
    if (it == images.end() || !it->second) {
        CustomLogger::Logger::LogError("Images에 " + key + "가 없습니다.", this);
        return nullptr;
    }
    return it->second.Get();
}

engine::Text* UIItem::GetText(const std::string& key) {
    ResolveCopiedParts();
    auto it = texts.find(key);
    if (it == texts.end() || !it->second) {
        CustomLogger::Logger::LogError("Texts에 " + key + "가 없습니다.", this);
        return nullptr;
    }
    return it->second.Get();
}

engine::GameObject* UIItem::GetCompObject(const std::string& key) {
    ResolveCopiedParts();
    auto it = comps.find(key);
    if (it == comps.end() || !it->second) {
        CustomLogger::Logger::LogError("Comps에 " + key + "가 없습니다.", this);
        return nullptr;
    }
    return it->second.Get();
}

engine::Button* UIItem::CreateButton(UIAudioType clickSound) {
    engine::GameObject* g = GetGameObject();
    auto* button = g->GetComponent<engine::Button>();
    if (!button) button = g->AddComponent<engine::Button>();
    button->onClick().RemoveAllListeners();
    // The press animation shows the button's states, in place of the tint.
    if (!g->GetComponent<ButtonAnimator>()) g->AddComponent<ButtonAnimator>();
    button->SetTransition(engine::Selectable::Transition::None);
    // Interface sounds play at normal speed whatever the game's time scale.
    button->onClick().AddListener([clickSound] { core::PlayUISound(clickSound, false, false); });
    return button;
}

UIItem* UIItem::Clickable(engine::Delegate<void()> action, UIAudioType clickSound,
                          engine::rx::Observable<bool> interactableProperty) {
    engine::Button* button = CreateButton(clickSound);
    button->onClick().AddListener(action);
    engine::Ref<engine::Button> target(button);
    interactableProperty
        .Subscribe([target](const bool& interactable) {
            if (engine::Button* b = target.Get()) b->SetInteractable(interactable);
        })
        .AddTo(*this);
    return this;
}

void UIItem::SetInteractable(bool interactable) {
    if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(interactable);
}
