/*
 * Finds the enabled top-level canvases, sorts them for drawing and lays out their trees, once
 * RegisterLayoutPhase has hooked this into the engine's layout phase. The scale comes from the
 * topmost canvas, so nested ones share it, and DriveRect uses it to fit a canvas's rect to the
 * screen.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Canvas::Awake() {
    RectTransform::Ensure(GetGameObject());
}

bool Canvas::IsRootCanvas() const {
    GameObject* g = GetGameObject();
    for (GameObject* p = g ? g->Parent() : nullptr; p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

const Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    GameObject* g = GetGameObject();
    for (GameObject* p = g ? g->Parent() : nullptr; p; p = p->Parent())
        if (Canvas* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    // The recursion goes one step at most, because the root's own RootCanvas is itself.
    if (root != this) return root->ScaleFactor();
    if (renderMode_ == engine::RenderMode::ScreenSpaceOverlay)
        if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsEnabled())
            return scaler->ScaleFactor();
    return scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
    // Zero, negative and NaN factors all become 1, which keeps RootSize and DriveRect from
    // dividing by a zero set here.
    scaleFactor_ = factor > 0 ? factor : 1.f;
    LayoutInputs::Changed();
}

glm::vec2 Canvas::RootSize() const {
    return glm::vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())) /
           ScaleFactor();
}

void Canvas::DriveRect(RectTransform& rt) const {
    const float s = ScaleFactor();
    const glm::vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    rt.anchorMin_ = rt.anchorMax_ = glm::vec2(0.f);
    rt.pivot_ = glm::vec2(0.5f);
    rt.sizeDelta_ = screen / s;
    // An overlay canvas ignores the transforms above it: its world space is the screen.
    Transform* parent = rt.Parent();
    // Dividing by the parent's world scale cancels it: with s 2 under a parent scaled 0.5, the
    // local scale is 4, which gives 2 in the world again. The floor of 1e-6 avoids a division by
    // zero.
    glm::vec3 parentScale = parent ? glm::max(parent->LossyScale(), glm::vec3(1e-6f)) : glm::vec3(1.f);
    rt.SetLocalScale(glm::vec3(s, s, 1.f) / parentScale);
    rt.SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    rt.SetPosition(glm::vec3(screen * 0.5f, 0.f));
    // Read back after SetPosition, since under a moved or scaled parent the local position differs
    // from the screen centre.
    rt.anchoredPosition_ = glm::vec2(rt.LocalPosition());
    rt.placedLocal_ = rt.LocalPosition();
    rt.placed_ = true;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    auto walk = [&out](auto& self, GameObject* g) -> void {
        if (g->IsDestroyed() || !g->ActiveSelf()) return;
        if (Canvas* c = g->GetComponent<Canvas>()) {
            if (c->IsEnabled()) out.push_back(c);
            // Stopping here also keeps nested canvases out of the list.
            return;  // a disabled canvas hides its tree
        }
        for (size_t i = 0; i < g->ChildCount(); ++i) self(self, g->GetChild(i));
    };
    for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::PersistentScene()}) {
        if (!s) continue;
        for (size_t i = 0; i < s->RootCount(); ++i) walk(walk, s->GetRoot(i));
    }
    // The sort is stable, so equal orders keep the walk's order, with the active scene before the
    // persistent one.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder_ < b->sortingOrder_; });
    return out;
}

int Canvas::RegisterLayoutPhase() {
    Engine* engine = Engine::Current();
    return engine ? engine->AddPhaseHook(FramePhase::Layout, [] { LayoutAll(); }) : 0;
}

void Canvas::LayoutAll() {
    for (Canvas* c : RootCanvasesInDrawOrder())
        if (RectTransform* rt = RectTransform::Of(c->GetGameObject())) rt->LayoutTree();
}

}  // namespace engine
